// The score reader: what notes a score means, how long it lasts, and that a
// broken score is reported with its file and line.
#include "platform/audio/score.h"
#include "platform/audio/synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

namespace {

audio::Score parse(const std::string& text) {
    audio::Score sc;
    std::string err;
    EXPECT_TRUE(audio::parse_score(text, "t.song", sc, err)) << err;
    return sc;
}

std::vector<float> pitches(const audio::Score& sc) {
    std::vector<float> v;
    for (const auto& e : audio::events_of(sc)) v.push_back(e.midi);
    return v;
}

// C major, octave 4: degree 1 is C4 (MIDI 60).
const std::string kHead =
    "tempo 120\n"
    "key C major\n"
    "instrument lead square octave=4\n";

TEST(ScoreNotes, DegreesChordTonesAndChords) {
    // Over the chord on 5 (G B D): ^1 sits near the tonic (G3), * plays the
    // triad from there; ' and , move octaves, # and b by a semitone.
    auto sc = parse(kHead +
                    "pattern p\n"
                    "  lead 1 3 5 ^1 ^3 * 1' 1, #4 b7 . .\n"
                    "section s beats=3\n"
                    "  chords 5\n"
                    "  m p\n"
                    "arrange s\n");
    std::vector<float> want = {60, 64, 67, 55, 59, 55, 59, 62, 72, 48, 66, 70};
    auto got = pitches(sc);
    std::sort(want.begin(), want.end());
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, want);
}

TEST(ScoreNotes, ChordsFollowTheProgressionAndSectionsShift) {
    // Two one-beat chords (1 then 4m), the pattern's ^1 on each beat; the
    // second section is shifted up a tone and its lane transposed by a step.
    auto sc = parse(kHead +
                    "grid 1\n"
                    "pattern p\n"
                    "  lead ^1 ^3\n"
                    "pattern q\n"
                    "  lead 1 2\n"
                    "section a beats=2\n"
                    "  chords 1:1 4m:1\n"
                    "  m p\n"
                    "section b beats=2 shift=2\n"
                    "  m q+1\n"
                    "arrange a b\n");
    // a: C on the C chord, then the minor third of F minor (Ab); b: D, E + 2.
    EXPECT_EQ(pitches(sc), (std::vector<float>{60, 68, 64, 66}));
}

TEST(ScoreNotes, MinorScaleAndKeyName) {
    auto sc = parse("key F# minor\ninstrument b saw octave=2\npattern p\n  b 1 3 6 8\n"
                    "section s beats=1\n  x p\narrange s\n");
    EXPECT_EQ(pitches(sc), (std::vector<float>{42, 45, 50, 54}));
}

TEST(ScoreTiming, HoldsSwingLaneRepeatsAndSilence) {
    auto sc = parse("tempo 60\nswing 0.5\ninstrument k kick\ninstrument l sine\n"
                    "pattern hit\n  k x x - .\n"
                    "pattern n\n  l 1 - - .\n"
                    "section s bars=3\n  d hit*2 _\n  m n\n"
                    "arrange s\n");
    // 60 BPM, 4 steps a beat: a step is 0.25 s and odd steps come half a
    // step late. The lane plays hit, hit, a bar of silence, and starts over
    // until the section's 48 steps are full.
    std::vector<double> kick_starts, kick_gates;
    int tones = 0;
    for (const auto& e : audio::events_of(sc)) {
        if (e.instrument == 0) {
            kick_starts.push_back(e.start);
            kick_gates.push_back(e.gate);
        } else {
            ++tones;
            EXPECT_DOUBLE_EQ(e.gate, 0.75);
        }
    }
    EXPECT_EQ(kick_starts, (std::vector<double>{0.0, 0.375, 1.0, 1.375, 6.0, 6.375, 7.0, 7.375}));
    EXPECT_EQ(kick_gates, (std::vector<double>{0.25, 0.5, 0.25, 0.5, 0.25, 0.5, 0.25, 0.5}));
    EXPECT_EQ(tones, 12);  // one a beat, the one-beat pattern cycling
}

TEST(ScoreTiming, SecondsCountTheArrangementAndTail) {
    auto sc = parse("tempo 150\nbar 3\ntail 1.5\ninstrument a sine\n"
                    "section x bars=2\nsection y beats=5\narrange x y x\n");
    EXPECT_DOUBLE_EQ(sc.seconds(), (6 + 5 + 6) * 60.0 / 150.0 + 1.5);
    auto lp = parse("tempo 150\nloop\ntail 1.5\ninstrument a sine\nsection x bars=2\narrange x\n");
    EXPECT_DOUBLE_EQ(lp.seconds(), 8 * 60.0 / 150.0);  // a loop has no tail
}

TEST(ScoreTiming, CommentsAndBarSeparatorsAreNotSteps) {
    auto sc = parse("# a comment\ninstrument a sine  # trailing comment\n"
                    "pattern p\n  a 1 . | #4 . # 4 more ignored\nsection s beats=1\n  m p\narrange s\n");
    EXPECT_EQ(sc.patterns[0].steps, 4);
    EXPECT_EQ(pitches(sc), (std::vector<float>{60, 66}));
}

TEST(ScoreTiming, ATrackCarriesOnWhenItsInstrumentIsNamedAgain) {
    auto sc = parse(kHead +
                    "instrument k kick\n"
                    "pattern p\n"
                    "  lead 1 - - 2\n"
                    "  lead - . 3 -\n"
                    "  k    x . . . x . . .\n"
                    "section s beats=2\n  m p\narrange s\n");
    ASSERT_EQ(sc.patterns[0].steps, 8);
    ASSERT_EQ(sc.patterns[0].tracks.size(), 2u);
    const auto& n = sc.patterns[0].tracks[0].notes;
    ASSERT_EQ(n.size(), 3u);
    EXPECT_EQ(n[1].step, 3);
    EXPECT_EQ(n[1].length, 2);  // the hold runs over the line break
    EXPECT_EQ(n[2].step, 6);
}

struct BadCase {
    const char* text;
    int line;
    const char* says;
};

TEST(ScoreErrors, NameTheFileAndLine) {
    const BadCase cases[] = {
        {"tempo fast\n", 1, "tempo wants a number"},
        {"tempo 900\n", 1, "outside"},
        {"key H major\n", 1, "note name"},
        {"key C bluesy\n", 1, "unknown scale"},
        {"instrument a kazoo\n", 1, "unknown instrument kind"},
        {"instrument a sine\ninstrument a saw\n", 2, "defined twice"},
        {"instrument a sine wobble=3\n", 1, "unknown instrument setting"},
        {"instrument a sine\n  vol=9\n", 2, "vol 9 is outside"},
        {"instrument a sine octave=4.5\n", 1, "whole number"},
        {"  lead 1 2\n", 1, "outside an instrument"},
        {"instrument a sine\npattern p\n  b 1 2\n", 3, "unknown instrument 'b'"},
        {"instrument a sine\ninstrument k kick\npattern p\n  a 1 2 3\n  k x x\n", 5, "has 2 steps"},
        {"instrument a sine\npattern p\n  a - 1\n", 3, "holds no note"},
        {"instrument a sine\npattern p\n  a 1 . - 2\n", 3, "holds no note"},
        {"instrument a sine\npattern p\n  a 1 q 2\n", 3, "a note is"},
        {"instrument k kick\npattern p\n  k x 1\n", 3, "a drum step"},
        {"instrument a sine\nsection s\n", 2, "needs bars=N"},
        {"instrument a sine\nsection s bars=2\n  chords 1 9\n", 3, "a chord is"},
        {"instrument a sine\nsection s bars=2\n  chords 1:0.3\n", 3, "step grid"},
        {"instrument a sine\nsection s bars=1\n  m nothing\narrange s\n", 3, "unknown pattern"},
        {"instrument a sine\npattern p\n  a 1\nsection s bars=1\n  m p\n  m p\n", 6, "appears twice"},
        {"instrument a sine\nsection s bars=1\narrange s\narrange t\n", 4, "unknown section 't'"},
        {"instrument a sine\nsection s bars=1\n", 2, "no 'arrange'"},
        {"tempo 120\n", 1, "no instruments"},
        {"instrument a sine\nwhatever 3\n", 2, "unknown line"},
        {"loop 3\n", 1, "takes 0 values"},
    };
    for (const BadCase& c : cases) {
        audio::Score sc;
        std::string err;
        EXPECT_FALSE(audio::parse_score(c.text, "songs/X.song", sc, err)) << c.text;
        std::string where = "songs/X.song:" + std::to_string(c.line) + ": ";
        EXPECT_EQ(err.rfind(where, 0), 0u) << "wanted " << where << " for:\n" << c.text << "got: " << err;
        EXPECT_NE(err.find(c.says), std::string::npos) << "wanted '" << c.says << "' in: " << err;
    }
}

TEST(ScoreErrors, MissingFileAndWrongName) {
    audio::Score sc;
    std::string err;
    EXPECT_FALSE(audio::load_score(TEST_DATA_DIR "/audio", "NOT_THERE", sc, err));
    EXPECT_NE(err.find("NOT_THERE.song"), std::string::npos) << err;

    auto dir = std::filesystem::temp_directory_path() / "score_test_wrong_name";
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "WRONG.song") << "# misnamed\nsound OTHER\ninstrument a sine\nsection s bars=1\narrange s\n";
    EXPECT_FALSE(audio::load_score(dir.string(), "WRONG", sc, err));
    EXPECT_NE(err.find("WRONG.song:2: "), std::string::npos) << err;
    EXPECT_NE(err.find("calls itself 'OTHER'"), std::string::npos) << err;
    std::filesystem::remove_all(dir);
}

} // namespace
