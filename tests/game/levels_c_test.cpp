// The hardest levels as they ship: each recorded run gets to the level's end
// alive, also two frames early or late; a player who does nothing dies after
// a quiet opening; each level lasts a minute to a minute and a half; the
// practice room plays the same level and ends it as practice.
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

class LevelsC : public testing::TestWithParam<LevelCase> {};

TEST_P(LevelsC, TheRecordedRunReachesTheEndAliveThroughEveryForm) {
    const LevelCase& c = GetParam();
    const level::Outcome run = level::play(c.room, level::solution(c.room), level::Until::LevelEnd);
    ASSERT_EQ(run.death_frame, 0) << "the recorded run dies in frame " << run.death_frame;
    ASSERT_NE(run.cleared_frame, 0) << "obstacles still ahead after " << level::kMaxFrames << " frames";
    EXPECT_NE(run.completed_frame, 0) << "the level's end never took the cube";
    EXPECT_EQ(level::base_forms(run.forms), c.forms);
    EXPECT_GE(run.cleared_frame, 60 * kFps);
    EXPECT_LE(run.cleared_frame, 90 * kFps);
}

TEST_P(LevelsC, TheRecordedRunSurvivesComingTwoFramesEarlyOrLate) {
    const LevelCase& c = GetParam();
    for (int by : {-2, 2}) {
        SCOPED_TRACE(by);
        const level::Outcome run =
            level::play(c.room, level::shifted(level::solution(c.room), by), level::Until::LevelEnd);
        EXPECT_EQ(run.death_frame, 0) << "dies in frame " << run.death_frame;
        EXPECT_NE(run.completed_frame, 0) << "the level's end never took the cube";
    }
}

TEST_P(LevelsC, DoingNothingDiesAfterTheQuietOpening) {
    const level::Outcome run = level::play(GetParam().room, {}, level::Until::Landed, 30 * kFps);
    ASSERT_NE(run.death_frame, 0) << "a cube that never jumps is still alive after 30 seconds";
    EXPECT_GT(run.death_frame, 4 * kFps) << "the first seconds should be free of obstacles";
}

// The practice room shares the level's layout, so the same run gets through
// it; its end takes the cube without marking the level completed.
TEST_P(LevelsC, ThePracticeRoomPlaysTheSameLevelAndEndsItAsPractice) {
    const LevelCase& c = GetParam();
    const std::string practice = std::string(c.room) + "_P";
    const level::Outcome run = level::play(practice, level::solution(c.room), level::Until::LevelEnd);
    ASSERT_EQ(run.death_frame, 0) << "the recorded run dies in the practice room in frame " << run.death_frame;
    EXPECT_EQ(level::base_forms(run.forms), c.forms);
    EXPECT_EQ(run.form_at_end, "") << "the practice end never took the cube";
    EXPECT_EQ(run.completed_frame, 0) << "a practice run marked the level completed";
}

TEST_P(LevelsC, TheLevelAndItsPracticeRoomAreInTheRoomList) {
    const auto& rooms = game::rooms();
    for (const std::string& name : {std::string(GetParam().room), std::string(GetParam().room) + "_P"}) {
        EXPECT_TRUE(std::any_of(rooms.begin(), rooms.end(), [&](const eng::RoomDef& r) { return r.name == name; }))
            << name;
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelsC,
                         testing::Values(
                             // cube, ship at triple speed, cube, eyes, cube,
                             // ship at quadruple speed, cube
                             LevelCase{"NIVEL_08", {"NORMAL", "object298", "NORMAL", "eyes_0001", "NORMAL",
                                                    "object298", "NORMAL"}}),
                         [](const testing::TestParamInfo<LevelCase>& i) { return std::string(i.param.room); });

} // namespace
