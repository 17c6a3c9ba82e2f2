// Music objects: what each stops and plays at room start, that a level song
// starts over at every attempt, and that the menu and practice loops run on.
// The headless services keep a sound playing for its real length in frames.
#include "tests/game/harness.h"

#include "objects/sounds.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

using test::room;

std::set<int> stops(const std::vector<std::string>& ev) {
    std::set<int> out;
    const std::string head = R"({"sound":"stop","number":)";
    for (const std::string& e : ev)
        if (e.rfind(head, 0) == 0) out.insert(std::stoi(e.substr(head.size())));
    return out;
}

std::vector<std::string> plays(const std::vector<std::string>& ev) {
    std::vector<std::string> out;
    for (const std::string& e : ev)
        if (e.rfind(R"({"sound":"play")", 0) == 0) out.push_back(e);
    return out;
}

std::string play(const std::string& name, bool loop) {
    return R"({"sound":"play","name":")" + name + R"(","loop":)" + (loop ? "true" : "false") + "}";
}

namespace sound = game::sound;

// The numbered sounds that the headless services report as playing.
std::set<int> playing(test::Sim& sim) {
    std::set<int> out;
    for (int n = 0; n <= sound::kLastNumbered; ++n)
        if (sim.svc.sound_playing(n)) out.insert(n);
    return out;
}

int length_of(const std::string& sound) {
    for (const auto& s : game::sounds())
        if (s.name == sound) return s.frames;
    return 0;
}

const std::set<int> kAllNumbered = [] {
    std::set<int> all;
    for (int n = 0; n <= sound::kLastNumbered; ++n) all.insert(n);
    return all;
}();

struct SongCase {
    const char* object;
    const char* song;
    int number;
    std::set<int> stopped;
};

// Each level's song object stops the menu loop, its own song and the death;
// a hushed level stops every numbered sound.
const std::vector<SongCase> kSongs = [] {
    std::vector<SongCase> v;
    for (const game::Level& l : game::kLevels) {
        const int number = l.number - 1;
        v.push_back({l.song.player, l.song.score, number,
                     l.song.hushed ? kAllNumbered : std::set<int>{sound::kMenuLoop, number, sound::kDeath}});
    }
    return v;
}();

TEST(LevelSong, EachStopsItsSetThenPlaysItsSongOnceAtEveryAttempt) {
    for (const SongCase& c : kSongs) {
        SCOPED_TRACE(c.object);
        test::Sim sim(room("LEVEL", std::string(c.object) + " 0 0\n"));
        const auto& start = sim.w->frame_events();
        EXPECT_EQ(stops(start), c.stopped);
        ASSERT_EQ(plays(start), std::vector<std::string>{play(c.song, false)});
        // The stops come before the play.
        EXPECT_EQ(start.back(), play(c.song, false));
        EXPECT_EQ(playing(sim), std::set<int>{c.number});

        // A restart (what a death at the normal wall does) starts it again.
        sim.frames(30);
        sim.w->room_restart();
        const auto& again = sim.frame();
        EXPECT_EQ(stops(again), c.stopped);
        EXPECT_EQ(plays(again), std::vector<std::string>{play(c.song, false)});
    }
}

TEST(LevelSong, RunsOutAndIsNotRepeatedUntilTheNextAttempt) {
    const int len = length_of("LULLABY_01");
    ASSERT_GT(len, 30 * 30) << "the song's length comes from its score";
    test::Sim sim(room("LEVEL", "CANCION_01 0 0\n"));
    sim.frames(len - 2);
    EXPECT_TRUE(sim.svc.sound_playing(0));
    sim.frames(4);
    EXPECT_FALSE(sim.svc.sound_playing(0));
    sim.frames(60);
    EXPECT_FALSE(sim.svc.sound_playing(0)) << "the level runs on in silence";
    sim.w->room_restart();
    sim.frame();
    EXPECT_TRUE(sim.svc.sound_playing(0));
}

// Entering a level room with sounds already going: each song object leaves
// what is not in its stop set.
TEST(LevelSong, LeavesOtherSoundsAloneExceptLevelSix) {
    struct Case {
        const char* object;
        std::set<int> after;
    };
    const Case cases[] = {
        {"CANCION_02", {1, 3, sound::kPracticeLoop}},  // another level's song and the practice loop play on
        {"CANCION_04", {3, sound::kPracticeLoop}},
        {"CANCION_06", {5}},         // level 6 wants its song alone
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.object);
        test::Sim sim(room("MENU", "INTRO_SONG_XD 0 0\n"), {room("LEVEL", std::string(c.object) + " 0 0\n")});
        sim.w->sound_play("MONODY_04");
        sim.w->sound_play("PRACTICA", true);
        sim.w->sound_play("MUERTE_01");
        EXPECT_EQ(playing(sim), (std::set<int>{3, sound::kDeath, sound::kMenuLoop, sound::kPracticeLoop}));
        sim.w->room_goto("LEVEL");
        sim.frame();
        EXPECT_EQ(playing(sim), c.after);
    }
}

struct LoopCase {
    const char* object;
    const char* loop;
    int number;
};
const LoopCase kLoops[] = {
    {"PRACTICA_SONG_CX", "PRACTICA", sound::kPracticeLoop},
    {"INTRO_SONG_XD", "INTRO", sound::kMenuLoop},
};

TEST(MusicLoop, StopsAllButItsLoopAndStartsTheLoopOnlyWhenSilent) {
    for (const LoopCase& c : kLoops) {
        SCOPED_TRACE(c.object);
        const std::string body = std::string(c.object) + " 0 0\n";
        test::Sim sim(room("A", body), {room("B", body)});
        const auto& start = sim.w->frame_events();
        std::set<int> others = kAllNumbered;
        others.erase(c.number);
        EXPECT_EQ(stops(start), others);
        EXPECT_EQ(plays(start), std::vector<std::string>{play(c.loop, true)});

        // Looped: still playing long after any song would have ended.
        sim.frames(4000);
        EXPECT_TRUE(sim.svc.sound_playing(c.number));

        // Restarting the room or entering another with the same object
        // leaves the loop running: no new play.
        sim.w->room_restart();
        EXPECT_TRUE(plays(sim.frame()).empty());
        sim.w->room_goto("B");
        EXPECT_TRUE(plays(sim.frame()).empty());
        EXPECT_TRUE(sim.svc.sound_playing(c.number));

        // Stopped by someone else, the next room start starts it again.
        sim.w->sound_stop(c.number);
        sim.w->room_restart();
        EXPECT_EQ(plays(sim.frame()), std::vector<std::string>{play(c.loop, true)});
    }
}

TEST(MusicLoop, MenuAndPracticeLoopsCutEachOther) {
    test::Sim sim(room("MENU", "INTRO_SONG_XD 0 0\n"), {room("PRACTICE", "PRACTICA_SONG_CX 0 0\n")});
    EXPECT_EQ(playing(sim), std::set<int>{sound::kMenuLoop});
    sim.w->room_goto("PRACTICE");
    sim.frame();
    EXPECT_EQ(playing(sim), std::set<int>{sound::kPracticeLoop});
    sim.w->room_goto("MENU");
    sim.frame();
    EXPECT_EQ(playing(sim), std::set<int>{sound::kMenuLoop});
}

TEST(MusicLoop, PracticeSilencesTheDeathSoundInItsNextStep) {
    test::Sim sim(room("PRACTICE", "PRACTICA_SONG_CX 0 0\n"));
    sim.frame();
    EXPECT_TRUE(stops(sim.frame()).empty()) << "nothing to stop while the death sound is silent";
    sim.w->sound_play("MUERTE_01");
    ASSERT_TRUE(sim.svc.sound_playing(sound::kDeath));
    EXPECT_EQ(stops(sim.frame()), std::set<int>{sound::kDeath});
    EXPECT_FALSE(sim.svc.sound_playing(sound::kDeath));
    EXPECT_TRUE(sim.svc.sound_playing(sound::kPracticeLoop));
}

TEST(MusicLoop, PracticeDeathIsSilentWithinAFrame) {
    // A cube dies on a spike in the first frame: the marker plays the death
    // sound in the collision phase; the practice object's next step stops it.
    std::string body = "PRACTICA_SONG_CX 0 0\nNORMAL 320 516\nO_PICO_RARO 360 512\n";
    for (int x = 0; x <= 1280; x += 64) body += "O_PISO_01 " + std::to_string(x) + " 576\n";
    test::Sim sim(room("PRACTICE", body));
    sim.frame();
    ASSERT_EQ(sim.count("O_MUERTE_01"), 1);
    EXPECT_TRUE(sim.svc.sound_playing(sound::kDeath));
    sim.frame();
    EXPECT_FALSE(sim.svc.sound_playing(sound::kDeath));
    EXPECT_TRUE(sim.svc.sound_playing(sound::kPracticeLoop)) << "the marker stops the level songs and the death only";
}

TEST(MenuMusic, ControlReleasedEndsTheGameNotThePress) {
    test::Sim sim(room("MENU", "INTRO_SONG_XD 0 0\n"));
    sim.press(eng::Key::Control);
    sim.frame();
    sim.frames(3);
    EXPECT_FALSE(sim.w->ended());
    sim.release(eng::Key::Control);
    sim.frame();
    EXPECT_TRUE(sim.w->ended());
}

} // namespace
