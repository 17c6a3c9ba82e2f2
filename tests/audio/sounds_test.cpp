// The game's own sounds, rendered from assets/songs: lengths, levels, seamless
// loops, and renders that come out the same every time and on any thread.
#include "objects/sounds.h"
#include "platform/audio/bank.h"
#include "platform/audio/catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ostream>
#include <set>
#include <mutex>
#include <thread>
#include <chrono>
#include <string>

namespace game::sound {
// Names in test listings rather than bytes.
void PrintTo(const Entry& s, std::ostream* os) { *os << s.name << " (" << s.number << ")"; }
} // namespace game::sound

namespace {

std::string songs_dir() {
    if (const char* env = std::getenv("GAME_ASSETS"); env && *env) return std::string(env) + "/songs";
    return std::string(TEST_DATA_DIR) + "/../../assets/songs";
}

struct Range {
    double lo, hi;  // seconds
};

Range range_of(const game::sound::Entry& s) {
    std::string n = s.name;
    if (s.number >= 0 && s.number <= game::sound::kLastLevelSong) return {60, 120};  // level songs
    if (n == "MUERTE_01") return {0.3, 1.5};                 // death: short
    if (n == "TRIUNFO_EL_MAL_XD") return {2, 4};             // victory fanfare
    if (n == "MONEDA_PACMAN") return {0.05, 0.5};            // coin blip
    return {15, 90};                                         // the menu and practice loops
}

double rms(const audio::Pcm& p) {
    double sum = 0;
    for (int16_t s : p.samples) sum += static_cast<double>(s) * s;
    return std::sqrt(sum / static_cast<double>(p.samples.size())) / 32768.0;
}

class GameSound : public ::testing::TestWithParam<game::sound::Entry> {};

TEST_P(GameSound, RendersAtItsStatedLengthAndLevel) {
    const game::sound::Entry entry = GetParam();
    audio::Pcm pcm;
    std::string err;
    ASSERT_TRUE(audio::render_sound(songs_dir(), entry.name, pcm, err)) << err;
    ASSERT_GT(pcm.frames(), 0);

    const int frames = audio::sound_length_frames(songs_dir(), entry.name);
    EXPECT_NEAR(pcm.seconds() * 30.0, frames, 1.0) << "the length the game is told";
    const Range r = range_of(entry);
    EXPECT_GE(pcm.seconds(), r.lo);
    EXPECT_LE(pcm.seconds(), r.hi);

    EXPECT_GT(rms(pcm), 0.05) << "too quiet, or silent";
    int peak = 0;
    for (int16_t s : pcm.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    EXPECT_LT(peak, 32767) << "clipped";
    audio::Score sc;
    ASSERT_TRUE(audio::load_score(songs_dir(), entry.name, sc, err)) << err;
    const double want = std::pow(10.0, sc.level_db / 20.0) * 32767.0;
    EXPECT_NEAR(peak, want, want * 0.01 + 2) << "the peak sits at the score's level";

    const bool is_loop = std::string(entry.name) == "INTRO" || std::string(entry.name) == "PRACTICA";
    EXPECT_EQ(pcm.loop, is_loop);
    if (!is_loop) {
        // One-shot sounds fade to silence rather than stop on a click.
        for (int c = 0; c < 2; ++c) EXPECT_LE(std::abs(pcm.samples[pcm.samples.size() - 2 + c]), 64);
    }
}

std::string name_of(const ::testing::TestParamInfo<game::sound::Entry>& i) { return i.param.name; }

INSTANTIATE_TEST_SUITE_P(All, GameSound, ::testing::ValuesIn(game::sound::all()), name_of);

// Largest jump between neighbouring samples that 99% of the sound stays
// under, and the jump from its last sample back to its first, per channel.
struct Seam {
    int typical[2];
    int seam[2];
};

Seam seam_of(const std::vector<int16_t>& s) {
    Seam out{};
    const long n = static_cast<long>(s.size() / 2);
    for (int c = 0; c < 2; ++c) {
        std::vector<int> steps;
        steps.reserve(static_cast<size_t>(n));
        for (long i = 1; i < n; ++i)
            steps.push_back(std::abs(s[static_cast<size_t>(2 * i + c)] - s[static_cast<size_t>(2 * (i - 1) + c)]));
        auto at = steps.begin() + static_cast<long>(steps.size() * 99 / 100);
        std::nth_element(steps.begin(), at, steps.end());
        out.typical[c] = *at;
        out.seam[c] = std::abs(s[static_cast<size_t>(c)] - s[static_cast<size_t>(2 * (n - 1) + c)]);
    }
    return out;
}

class LoopSound : public ::testing::TestWithParam<const char*> {};

TEST_P(LoopSound, JoinsWithoutAClick) {
    audio::Pcm pcm;
    std::string err;
    ASSERT_TRUE(audio::render_sound(songs_dir(), GetParam(), pcm, err)) << err;
    ASSERT_TRUE(pcm.loop);
    Seam s = seam_of(pcm.samples);
    for (int c = 0; c < 2; ++c)
        EXPECT_LE(s.seam[c], s.typical[c]) << "channel " << c << ": seam " << s.seam[c] << ", 99% of steps under "
                                           << s.typical[c];
}

std::string loop_name(const ::testing::TestParamInfo<const char*>& i) { return i.param; }

INSTANTIATE_TEST_SUITE_P(Menu, LoopSound, ::testing::Values("INTRO", "PRACTICA"), loop_name);

TEST(LoopRender, TailsPastTheEndWrapIntoTheStart) {
    // A chord held to the very end with a long release and echo: played once
    // it would stop dead on the last sample; as a loop its ring must carry
    // on into the start.
    const std::string text =
        "tempo 120\nloop\n"
        "instrument pad triangle octave=4 release=1.5 echo=0.5 fb=0.5 wet=0.5 rev=0.5\n"
        "instrument k kick\n"
        "pattern p\n  pad . . . . | . . . . | * - - - | - - - -\n  k x . . . | . . . . | . . . . | . . . .\n"
        "section s beats=4\n  all p\narrange s\n";
    audio::Score sc;
    std::string err;
    ASSERT_TRUE(audio::parse_score(text, "ring.song", sc, err)) << err;
    std::vector<float> mix;
    std::vector<int16_t> looped, once;
    ASSERT_TRUE(audio::render_score(sc, audio::kSampleRate, mix));
    audio::to_pcm16(mix, looped);
    sc.loop = false;
    sc.fade = 0;
    ASSERT_TRUE(audio::render_score(sc, audio::kSampleRate, mix));
    audio::to_pcm16(mix, once);

    Seam a = seam_of(looped), b = seam_of(once);
    for (int c = 0; c < 2; ++c) {
        EXPECT_LE(a.seam[c], a.typical[c]) << "looped, channel " << c;
        EXPECT_GT(b.seam[c], 3 * b.typical[c]) << "played once the same score does click, channel " << c;
    }
}

TEST(GameSounds, CatalogueHasEveryNumberOnce) {
    std::set<int> numbers;
    std::set<std::string> names;
    for (const auto& s : game::sound::all()) {
        names.insert(s.name);
        if (s.number >= 0) {
            EXPECT_TRUE(numbers.insert(s.number).second) << s.name;
        }
    }
    std::set<int> all_numbers;
    for (int n = 0; n <= game::sound::kLastNumbered; ++n) all_numbers.insert(n);
    EXPECT_EQ(numbers, all_numbers);
    EXPECT_EQ(names.size(), game::sound::all().size()) << "every sound has a name of its own";
}

TEST(GameSounds, LevelSongsDifferInTempoAndKey) {
    std::set<double> tempos;
    std::set<std::pair<int, std::array<int, 7>>> keys;
    for (const auto& s : game::sound::all()) {
        if (s.number < 0 || s.number > 9) continue;
        audio::Score sc;
        std::string err;
        ASSERT_TRUE(audio::load_score(songs_dir(), s.name, sc, err)) << err;
        EXPECT_TRUE(tempos.insert(sc.tempo).second) << s.name << " shares its tempo";
        EXPECT_TRUE(keys.insert({sc.tonic, sc.scale}).second) << s.name << " shares its key";
        EXPECT_GE(sc.tempo, 110);
        EXPECT_LE(sc.tempo, 160);
        EXPECT_GE(sc.sections.size(), 4u) << s.name << " wants sections";
    }
}

TEST(GameSounds, RenderIsTheSameEveryTime) {
    for (const char* name : {"MONEDA_PACMAN", "PRACTICA"}) {
        audio::Pcm a, b;
        std::string err;
        ASSERT_TRUE(audio::render_sound(songs_dir(), name, a, err)) << err;
        ASSERT_TRUE(audio::render_sound(songs_dir(), name, b, err)) << err;
        EXPECT_TRUE(a.samples == b.samples) << name;
    }
}

TEST(SoundBank, BackgroundRendersMatchDirectOnes) {
    const std::vector<std::string> names = {"MONEDA_PACMAN", "MUERTE_01", "TRIUNFO_EL_MAL_XD", "INTRO"};
    audio::SoundBank bank(songs_dir());
    bank.start(names, 3);
    bank.wait_all();
    for (const auto& n : names) {
        audio::Pcm direct;
        std::string err;
        ASSERT_TRUE(audio::render_sound(songs_dir(), n, direct, err)) << err;
        auto got = bank.get(n);
        ASSERT_TRUE(got) << n << ": " << bank.error(n);
        EXPECT_TRUE(got->samples == direct.samples) << n;
        EXPECT_GT(bank.render_ms(n), 0.0);
    }
}

// A song is given out once its first second is written, before its render
// is done, and told of then; what it ends as is the direct render to the
// bit, also when it is made again with the level found the first time.
TEST(SoundBank, ASongCanBePlayedWhileItIsWritten) {
    const std::string song = "NOVA_02";
    audio::Pcm direct;
    std::string err;
    ASSERT_TRUE(audio::render_sound(songs_dir(), song, direct, err)) << err;
    std::mutex mu;
    std::vector<long> told;   // what was written each time the bank said it was ready
    audio::SoundBank* bank_ptr = nullptr;
    audio::SoundBank bank(songs_dir());
    bank_ptr = &bank;
    bank.start({}, 1, [&](const std::string& n) {
        std::lock_guard<std::mutex> lock(mu);
        if (n == song) told.push_back(bank_ptr->rendered(n));
    });
    for (const char* round : {"measured", "level known"}) {
        SCOPED_TRACE(round);
        {
            std::lock_guard<std::mutex> lock(mu);
            told.clear();
        }
        bank.forget(song);
        auto got = bank.wait(song);
        ASSERT_TRUE(got);
        EXPECT_TRUE(got->samples == direct.samples);
        // The bank tells of the end right after it settles.
        for (int i = 0; i < 500; ++i) {
            {
                std::lock_guard<std::mutex> lock(mu);
                if (!told.empty() && told.back() == direct.frames()) break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        std::lock_guard<std::mutex> lock(mu);
        ASSERT_GE(told.size(), 2u) << "once playable, once done";
        EXPECT_GE(told[0], audio::SoundBank::kPlayableFrames);
        EXPECT_LT(told[0], direct.frames()) << "given out only when done";
        EXPECT_EQ(told.back(), direct.frames());
        // In between, every few seconds written.
        const long tells = (direct.frames() - told[0]) / audio::SoundBank::kTellEvery;
        EXPECT_NEAR(double(told.size()), double(tells + 2), 1.0);
    }
}

TEST(SoundBank, WaitRendersWhatWasNeverQueued) {
    audio::SoundBank bank(songs_dir());
    EXPECT_FALSE(bank.get("MONEDA_PACMAN"));
    auto p = bank.wait("MONEDA_PACMAN");  // not started: renders on the caller's thread
    ASSERT_TRUE(p);
    EXPECT_GT(p->frames(), 0);
    EXPECT_TRUE(bank.settled("MONEDA_PACMAN"));
}

TEST(SoundBank, BrokenOrMissingScoresFailWithTheirMessage) {
    audio::SoundBank bank(TEST_DATA_DIR "/audio");
    bank.start({"NOT_THERE", "BEEP"}, 2);
    EXPECT_FALSE(bank.wait("NOT_THERE"));
    EXPECT_NE(bank.error("NOT_THERE").find("NOT_THERE.song"), std::string::npos);
    EXPECT_TRUE(bank.wait("BEEP"));
    bank.stop();
    EXPECT_FALSE(bank.wait("NEVER_ASKED"));  // after stop, waiting returns at once
}

} // namespace

namespace {

// A sound made a block at a time must be the whole mix's sound to the bit:
// level songs (one with echo on a bus, one glued), the glued death sound, a
// loop (made whole) and a short test score.
class BlockRender : public ::testing::TestWithParam<std::pair<std::string, std::string>> {};

TEST_P(BlockRender, MatchesTheWholeMix) {
    const std::string dir = std::string(GetParam().first) == "game" ? songs_dir() : std::string(TEST_DATA_DIR) + "/audio";
    audio::Score sc;
    std::string err;
    ASSERT_TRUE(audio::load_score(dir, GetParam().second, sc, err)) << err;
    std::vector<float> mix;
    std::vector<int16_t> whole, blocks;
    ASSERT_TRUE(audio::render_score(sc, audio::kSampleRate, mix));
    audio::to_pcm16(mix, whole);
    ASSERT_TRUE(audio::render_score_pcm16(sc, audio::kSampleRate, blocks));
    ASSERT_EQ(whole.size(), blocks.size());
    size_t differ = 0, first = whole.size();
    for (size_t i = 0; i < whole.size(); ++i)
        if (whole[i] != blocks[i]) {
            ++differ;
            first = std::min(first, i);
        }
    EXPECT_EQ(differ, 0u) << "first at sample " << first / 2;
}

INSTANTIATE_TEST_SUITE_P(Sounds, BlockRender,
                         ::testing::Values(std::pair{"game", "NOVA_02"}, std::pair{"game", "ZUVEK_BITSH_10"},
                                           std::pair{"game", "MUERTE_01"}, std::pair{"game", "PRACTICA"},
                                           std::pair{"test", "LONG"}),
                         [](const auto& i) { return std::string(i.param.second); });

}  // namespace
