// The levels (objects/levels.h) and their practice rooms as they ship, each
// played with its recorded winning run (tests/data/inputs/NIVEL_NN.solution):
// won, fair, on its song's beat, never inside a block; and the levels
// together: every scroll-group type placed, every form played, difficulty
// rising to level 10.
#include "tools/levelkit.h"

#include "objects/common.h"
#include "objects/levels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using levelkit::kFps;

std::string level_room(int n) { return game::level(n).rooms.level; }

struct Room {
    int level;
    bool practice;
    std::string name() const {
        const game::Level& l = game::level(level);
        return practice ? l.rooms.practice : l.rooms.level;
    }
};

void PrintTo(const Room& r, std::ostream* os) { *os << r.name(); }

levelkit::Level load(const std::string& room) {
    std::string err;
    auto lv = levelkit::load_level(room, err);
    EXPECT_TRUE(lv.has_value()) << err;
    return lv.value_or(levelkit::Level{});
}

eng::InputScript solution(int level) {
    const std::string path = std::string(TEST_DATA_DIR) + "/inputs/" + level_room(level) + ".solution";
    eng::InputScript s;
    std::string err;
    EXPECT_TRUE(levelkit::read_script(path, s, err)) << err;
    return s;
}

class Levels : public testing::TestWithParam<Room> {};

TEST_P(Levels, IsWonByItsSolutionWithinOneToTwoMinutes) {
    const Room r = GetParam();
    const levelkit::Run run = levelkit::play(load(r.name()), solution(r.level));
    ASSERT_TRUE(run.won) << (run.death_frame ? "dies in frame " + std::to_string(run.death_frame) + " as " +
                                                   run.death_form + " at level x " +
                                                   std::to_string(static_cast<int>(run.death_level_x))
                                             : std::string("neither wins nor dies"));
    // A practice end pays, but does not mark the level completed.
    EXPECT_EQ(run.completed_frame != 0, !r.practice);
    EXPECT_GE(run.seconds(), 60);
    EXPECT_LE(run.seconds(), 120);
}

TEST_P(Levels, DoingNothingDiesAfterAQuietOpeningAndTheNextAttemptStartsSoon) {
    const Room r = GetParam();
    levelkit::Sim sim(load(r.name()));
    static const game::TypeId marker = game::T("O_MUERTE_01");
    int death = 0;
    for (int f = 1; f <= 40 * kFps && death == 0; ++f) {
        sim.w->frame();
        if (sim.w->count(marker) > 0) death = f;
    }
    ASSERT_NE(death, 0) << "a cube that never jumps is still alive after 40 seconds";
    EXPECT_GT(death, 4 * kFps) << "the first seconds should be free of obstacles";
    int again = 0;
    for (int f = 1; f <= 2 * kFps && again == 0; ++f) {
        sim.w->frame();
        if (sim.w->count(marker) == 0 && sim.w->count(game::T("NORMAL")) == 1) again = f;
    }
    EXPECT_NE(again, 0) << "no new attempt within two seconds of the death";
}

// A view turned a quarter shows about two thirds of what an upright one
// shows ahead, so the level never runs faster than triple speed while it is.
TEST_P(Levels, TheViewTurnsAQuarterOnlyAtTripleSpeedOrSlower) {
    const Room r = GetParam();
    const levelkit::Run run = levelkit::play(load(r.name()), solution(r.level));
    ASSERT_TRUE(run.won);
    EXPECT_LE(run.top_speed_turned, 31);
}

TEST_P(Levels, TheWinningRunNeverLeavesTheAvatarInsideAGroundPiece) {
    const Room r = GetParam();
    const levelkit::Run run = levelkit::play(load(r.name()), solution(r.level));
    ASSERT_TRUE(run.won);
    for (const levelkit::Overlap& o : run.overlaps) {
        ADD_FAILURE() << "frame " << o.frame << ": " << o.form << " inside " << o.piece << " by " << o.depth_x
                      << " x " << o.depth_y << " px";
    }
}

TEST_P(Levels, IsInTheRoomList) {
    const auto& rooms = game::rooms();
    const std::string name = GetParam().name();
    EXPECT_TRUE(std::any_of(rooms.begin(), rooms.end(), [&](const eng::RoomDef& d) { return d.name == name; }));
}

std::vector<Room> all_rooms() {
    std::vector<Room> v;
    for (int n = 1; n <= game::kLevelCount; ++n) {
        v.push_back({n, false});
        v.push_back({n, true});
    }
    return v;
}

INSTANTIATE_TEST_SUITE_P(Levels, Levels, testing::ValuesIn(all_rooms()),
                         [](const testing::TestParamInfo<Room>& i) { return i.param.name(); });

// What only the level rooms are held to: their own song's beat and the
// tolerance of every press.
class LevelRuns : public testing::TestWithParam<int> {};

TEST_P(LevelRuns, MostPressesFallOnTheSongsEighths) {
    const int n = GetParam();
    levelkit::CheckOptions opt;
    opt.tolerance = false;
    const levelkit::Check c = levelkit::check(load(level_room(n)), solution(n), opt);
    ASSERT_TRUE(c.song.known()) << "the level starts no song with a score";
    ASSERT_TRUE(c.run.won);
    EXPECT_GE(c.on_beat_share(), 0.70) << c.on_beat << " of " << c.presses.size() << " presses on the beat of "
                                       << c.song.name;
}

// Form changes, speed changes, themes, background changes, rotations and the
// flash happen on the song's eighths: each reaches the avatar (its left edge
// at the avatar's x) or first touches it within a frame of one.
TEST_P(LevelRuns, TriggersReachTheAvatarOnTheSongsEighths) {
    const int n = GetParam();
    const levelkit::Level lv = load(level_room(n));
    const levelkit::Song song = levelkit::level_song(lv);
    ASSERT_TRUE(song.known());
    const std::set<std::string> kinds{"portal", "speed", "flash", "theme", "background", "rotator"};
    for (const levelkit::Arrival& a : levelkit::arrivals(lv, song)) {
        if (!kinds.count(a.kind)) continue;
        EXPECT_TRUE(std::fabs(a.beat.offset) <= 1 || std::fabs(a.touch_beat.offset) <= 1)
            << a.type << " at x " << a.x << " reaches the avatar in frame " << a.frame << " ("
            << a.beat.offset << " from an eighth) and touches it in frame " << a.touch << " ("
            << a.touch_beat.offset << ")";
    }
}

// A press moved alone still wins two frames either way in levels 1-3, and a
// frame either way in every later level: no press needs an exact frame.
TEST_P(LevelRuns, EveryPressMovedAloneStillWins) {
    const int n = GetParam();
    levelkit::CheckOptions opt;
    opt.reach = n <= 3 ? 2 : 1;
    const levelkit::Check c = levelkit::check(load(level_room(n)), solution(n), opt);
    ASSERT_TRUE(c.run.won);
    for (const levelkit::Tolerance& t : c.presses) {
        EXPECT_TRUE(t.early >= opt.reach && t.late >= opt.reach)
            << "the press in frame " << t.frame << " wins moved only " << t.early << " early and " << t.late
            << " late";
    }
}

// A person is off on every press at once: with every press and its release
// each moved by up to a frame on their own, most runs still win, fewer as
// the levels get harder.
TEST_P(LevelRuns, AHandOffByAFrameOnEveryPressStillWinsMostRuns) {
#ifdef GAME_SANITIZE
    // Every build plays the same frames, and the plain builds measure the
    // shares; here the hundreds of whole runs would only cost minutes. The
    // jitter itself runs under the sanitizers in the level kit's tests.
    GTEST_SKIP() << "measured in the plain builds";
#endif
    const int n = GetParam();
    const double least = n <= 3 ? 0.95 : n <= 7 ? 0.75 : 0.50;
    levelkit::JitterOptions opt;
    opt.apart = true;
    opt.trials = 100;
    opt.seed = 1;
    const levelkit::Jitter j = levelkit::jitter(load(level_room(n)), solution(n), opt);
    std::map<int, int> culprits;  // the last press off before a death -> runs
    for (const levelkit::Jitter::Loss& l : j.lost) ++culprits[l.culprit.frame];
    testing::Message blame;
    for (const auto& [frame, runs] : culprits) blame << " " << frame << " (" << runs << ")";
    EXPECT_GE(j.won_share(), least) << j.won << " of " << j.trials
                                    << " won; the last press off before a death, in frame (runs):" << blame;
}

// The tolerance check stands on branches from in-memory saves: a branch
// taken half-way with the recorded input must replay the run exactly.
TEST_P(LevelRuns, ABranchFromAnInMemorySaveReplaysTheRun) {
    const int n = GetParam();
    const levelkit::Level lv = load(level_room(n));
    const eng::InputScript s = solution(n);
    const levelkit::Trail whole = levelkit::trail(lv, s);
    ASSERT_TRUE(whole.run.won);
    const int from = static_cast<int>(whole.states.size()) / 2;
    const levelkit::Trail half = levelkit::trail(lv, s, from);
    ASSERT_EQ(half.states.size(), whole.states.size() - static_cast<size_t>(from));
    for (size_t i = 0; i < half.states.size(); ++i) {
        ASSERT_EQ(half.states[i], whole.states[static_cast<size_t>(from) + i]) << "frame " << from + 1 + i;
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelRuns, testing::Range(1, game::kLevelCount + 1),
                         [](const testing::TestParamInfo<int>& i) { return level_room(i.param); });

TEST(AllLevels, EveryScrollGroupTypeStandsInSomeLevelOrPracticeRoom) {
    std::set<game::TypeId> placed;
    for (const game::Level& l : game::kLevels) {
        for (const std::string room : {l.rooms.level, l.rooms.practice}) {
            const levelkit::Level lv = load(room);
            for (const eng::Placement& p : lv.room().placements) placed.insert(p.type);
        }
    }
    std::string missing;
    for (const std::string& name : game::scroll_group_names()) {
        if (!placed.count(game::T(name.c_str()))) missing += " " + name;
    }
    EXPECT_EQ(missing, "") << "placed in no level";
}

TEST(AllLevels, EveryFormIsPlayedBySomeWinningRun) {
    std::set<std::string> played;
    for (int n = 1; n <= game::kLevelCount; ++n) {
        const levelkit::Run run = levelkit::play(load(level_room(n)), solution(n));
        played.insert(run.forms.begin(), run.forms.end());
    }
    std::vector<std::string> wanted = game::trigger_form_names();
    wanted.push_back("object165");  // the side lanes of the guitar, pressed
    wanted.push_back("object167");
    std::string missing;
    for (const std::string& f : wanted) {
        if (!played.count(f)) missing += " " + f;
    }
    EXPECT_EQ(missing, "") << "played in no winning run";
}

// Levels 9 and 10 have the top speed, the densest input and the most form
// changes; level 10 leads level 9 in all three.
TEST(AllLevels, DifficultyRisesToLevelTen) {
    std::map<int, levelkit::TableRow> row;
    for (int n = 1; n <= game::kLevelCount; ++n) {
        levelkit::CheckOptions opt;
        opt.tolerance = false;
        const levelkit::Check c = levelkit::check(load(level_room(n)), solution(n), opt);
        ASSERT_TRUE(c.run.won) << level_room(n);
        row[n].top_speed = c.run.top_speed;
        row[n].presses_per_minute = c.presses_per_minute();
        row[n].form_changes = levelkit::form_changes(c.run.forms);
    }
    for (int hard : {9, 10}) {
        for (int n = 1; n <= 8; ++n) {
            SCOPED_TRACE(level_room(hard) + " against " + level_room(n));
            EXPECT_GE(row[hard].top_speed, row[n].top_speed);
            EXPECT_GT(row[hard].presses_per_minute, row[n].presses_per_minute);
            EXPECT_GT(row[hard].form_changes, row[n].form_changes);
        }
    }
    EXPECT_GE(row[10].top_speed, row[9].top_speed);
    EXPECT_GT(row[10].presses_per_minute, row[9].presses_per_minute);
    EXPECT_GT(row[10].form_changes, row[9].form_changes);
}

} // namespace
