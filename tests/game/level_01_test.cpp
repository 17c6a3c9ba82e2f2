// The first level as it ships: the recorded run gets through it alive, a
// player who does nothing dies, and the run still works a little off the beat.
#include "level_run.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using level::kFps;
using level::kMaxFrames;

TEST(Level01, TheRecordedRunFinishesAliveThroughEverySection) {
    const level::Outcome run = level::play("NIVEL_01", level::solution("NIVEL_01"));
    ASSERT_EQ(run.death_frame, 0) << "the recorded run dies in frame " << run.death_frame;
    ASSERT_NE(run.cleared_frame, 0) << "obstacles still ahead after " << kMaxFrames << " frames";
    EXPECT_NE(run.landed_frame, 0) << "the cube never came back to the ground";
    EXPECT_EQ(run.form_at_end, "NORMAL");
    // Cube, upside down on the ceiling, cube, saucer, cube.
    const std::vector<std::string> expect{"NORMAL", "ANTI_NORMAL", "NORMAL", "object48", "NORMAL"};
    EXPECT_EQ(run.forms, expect);
    // A first level of a minute to a minute and a half.
    EXPECT_GE(run.cleared_frame, 60 * kFps);
    EXPECT_LE(run.cleared_frame, 90 * kFps);
}

TEST(Level01, TheRecordedRunSurvivesComingTwoFramesEarlyOrLate) {
    for (int by : {-2, 2}) {
        SCOPED_TRACE(by);
        const level::Outcome run = level::play("NIVEL_01", level::shifted(level::solution("NIVEL_01"), by));
        EXPECT_EQ(run.death_frame, 0) << "dies in frame " << run.death_frame;
        EXPECT_EQ(run.form_at_end, "NORMAL");
    }
}

TEST(Level01, DoingNothingDiesAfterTheQuietOpeningAndRestartsSoon) {
    level::LevelSim sim("NIVEL_01");
    int death = 0;
    for (int f = 1; f <= 20 * kFps && death == 0; ++f) {
        sim.frame();
        if (sim.count(game::form::kDeathMarker) > 0) death = f;
    }
    ASSERT_NE(death, 0) << "a cube that never jumps is still alive after 20 seconds";
    EXPECT_EQ(sim.count("NORMAL"), 0);
    EXPECT_GT(death, 5 * kFps) << "the first five seconds should be free of obstacles";
    // The restart wall is close: the next attempt starts within a second.
    int restarted = 0;
    for (int f = 1; f <= kFps && restarted == 0; ++f) {
        sim.frame();
        if (sim.w->lives == 1) restarted = f;
    }
    EXPECT_NE(restarted, 0);
    EXPECT_EQ(sim.count("NORMAL"), 1);
}

TEST(Level01, IsInTheRoomList) {
    const auto& rooms = game::rooms();
    EXPECT_TRUE(std::any_of(rooms.begin(), rooms.end(), [](const eng::RoomDef& r) { return r.name == "NIVEL_01"; }));
}

} // namespace
