// Levels 2 to 4, 6, 7, 9 and 10 as they ship: each recorded run gets to the level's end
// alive, also two frames early or late; a player who does nothing dies
// after a quiet opening; each level lasts a minute to a minute and a half.
#include "level_run.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using level::kFps;

struct LevelCase {
    const char* room;
    std::vector<std::string> forms;  // the forms handed out, in order (level::base_forms)
};

void PrintTo(const LevelCase& c, std::ostream* os) { *os << c.room; }

class Levels : public testing::TestWithParam<LevelCase> {};

TEST_P(Levels, TheRecordedRunReachesTheEndAliveThroughEveryForm) {
    const LevelCase& c = GetParam();
    const level::Outcome run = level::play(c.room, level::solution(c.room), level::Until::LevelEnd);
    ASSERT_EQ(run.death_frame, 0) << "the recorded run dies in frame " << run.death_frame;
    ASSERT_NE(run.cleared_frame, 0) << "obstacles still ahead after " << level::kMaxFrames << " frames";
    EXPECT_NE(run.completed_frame, 0) << "the level's end never took the cube";
    EXPECT_EQ(level::base_forms(run.forms), c.forms);
    EXPECT_GE(run.cleared_frame, 60 * kFps);
    EXPECT_LE(run.cleared_frame, 90 * kFps);
}

TEST_P(Levels, TheRecordedRunSurvivesComingTwoFramesEarlyOrLate) {
    const LevelCase& c = GetParam();
    for (int by : {-2, 2}) {
        SCOPED_TRACE(by);
        const level::Outcome run =
            level::play(c.room, level::shifted(level::solution(c.room), by), level::Until::LevelEnd);
        EXPECT_EQ(run.death_frame, 0) << "dies in frame " << run.death_frame;
        EXPECT_NE(run.completed_frame, 0) << "the level's end never took the cube";
    }
}

TEST_P(Levels, DoingNothingDiesAfterTheQuietOpening) {
    const level::Outcome run = level::play(GetParam().room, {}, level::Until::Landed, 30 * kFps);
    ASSERT_NE(run.death_frame, 0) << "a cube that never jumps is still alive after 30 seconds";
    EXPECT_GT(run.death_frame, 4 * kFps) << "the first seconds should be free of obstacles";
}

TEST_P(Levels, TheLevelAndItsPracticeRoomAreInTheRoomList) {
    const auto& rooms = game::rooms();
    for (const std::string& name : {std::string(GetParam().room), std::string(GetParam().room) + "_P"}) {
        EXPECT_TRUE(std::any_of(rooms.begin(), rooms.end(), [&](const eng::RoomDef& r) { return r.name == name; }))
            << name;
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, Levels,
                         testing::Values(
                             // cube, ship, cube, wave, cube
                             LevelCase{"NIVEL_02", {"NORMAL", "object298", "NORMAL", "object25", "NORMAL"}},
                             // cube, gravity ball, mini cube, gravity switcher, cube
                             LevelCase{"NIVEL_03", {"NORMAL", "GRAVITY_READY_1", "ROBOT_VERSION_3", "object295", "NORMAL"}},
                             // cube, upside down by the flip orb, back by the
                             // flip-jump orb, upside down after the first hang,
                             // back after the second, the two hold forms, cube
                             LevelCase{"NIVEL_04", {"NORMAL", "ANTI_NORMAL", "NORMAL", "ANTI_NORMAL", "NORMAL",
                                                    "object148", "object297", "NORMAL"}},
                             // cube, wave, cube, steep wave, cube, steepest wave,
                             // cube, wave at double speed, cube
                             LevelCase{"NIVEL_06", {"NORMAL", "object25", "NORMAL", "object168", "NORMAL", "object291",
                                                    "NORMAL", "object25", "NORMAL"}},
                             // cube, ship, cube, upside-down ship, cube, gravity
                             // ball, gravity switcher, cube
                             LevelCase{"NIVEL_07", {"NORMAL", "object298", "NORMAL", "object299", "NORMAL",
                                                    "GRAVITY_READY_1", "NORMAL", "object295", "NORMAL"}},
                             // cube, ship, saucer, wave, gravity ball, cube
                             LevelCase{"NIVEL_09", {"NORMAL", "object298", "object48", "object25", "GRAVITY_READY_1",
                                                    "NORMAL"}},
                             // cube, ship, wave, saucer, gravity ball, cube
                             LevelCase{"NIVEL_10", {"NORMAL", "object298", "object25", "object48", "GRAVITY_READY_1",
                                                    "NORMAL"}}),
                         [](const testing::TestParamInfo<LevelCase>& i) { return std::string(i.param.room); });

} // namespace
