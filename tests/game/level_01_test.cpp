// The first level as it ships: the recorded run gets through it alive, a
// player who does nothing dies, and the run still works a little off the beat.
#include "harness.h"

#include "objects/common.h"
#include "objects/player/form_rules.h"
#include "platform/core/input_script.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kFps = 30;
// Far more than the level lasts; a run that is still going here is stuck.
constexpr int kMaxFrames = 4000;
constexpr double kCubeLeft = 320;

std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::string level_text() {
    std::string text = slurp(game::asset_dir() + "/rooms/NIVEL_01.room");
    EXPECT_FALSE(text.empty()) << "assets/rooms/NIVEL_01.room cannot be read";
    return text;
}

eng::InputScript solution() {
    const std::string path = std::string(TEST_DATA_DIR) + "/inputs/NIVEL_01.solution";
    const std::string text = slurp(path);
    EXPECT_FALSE(text.empty()) << path << " cannot be read";
    eng::InputScript script;
    std::string err;
    EXPECT_TRUE(eng::parse_input_script(text, path, script, err)) << err;
    return script;
}

eng::InputScript shifted(const eng::InputScript& script, int by) {
    eng::InputScript out;
    for (const auto& [frame, events] : script) out[frame + by] = events;
    return out;
}

// Everything the player has to get past or use: hazards, pads, orbs.
const std::vector<game::TypeId>& obstacles() {
    static const std::vector<game::TypeId> ids = [] {
        std::vector<game::TypeId> v = game::form::standard_death_set();
        for (const char* n : {game::form::kJumpPad, game::form::kStrongPad, game::form::kReversePad,
                              "O_DOBLE_01", "O_DOBLE_02", "O_DOBLE_03", "O_DOBLE_04", "O_DOBLE_05"}) {
            v.push_back(game::T(n));
        }
        return v;
    }();
    return ids;
}

bool obstacle_ahead(eng::World& w) {
    for (game::TypeId t : obstacles()) {
        for (eng::Id id : w.instances_of(t)) {
            if (const eng::Instance* in = w.get(id); in && in->x() + 64 > kCubeLeft) return true;
        }
    }
    return false;
}

// The live player form's type name; "" when there is none.
std::string player_form(test::Sim& sim) {
    std::string found;
    for (const char* n : game::trigger_form_names()) {
        const int k = sim.count(n);
        if (k == 0) continue;
        EXPECT_TRUE(found.empty() && k == 1) << "more than one player form";
        found = n;
    }
    return found;
}

struct Outcome {
    int death_frame = 0;        // 0: no death marker ever appeared
    int cleared_frame = 0;      // first frame with every obstacle behind the cube
    int landed_frame = 0;       // after that, the cube back on the ground
    std::vector<std::string> forms;  // the player's forms in the order taken
    std::string form_at_end;
};

// Plays the level with `script` until every obstacle has gone past the cube
// and the cube is back on the ground (or until the first death).
Outcome play(const eng::InputScript& script) {
    test::Sim sim(level_text());
    Outcome run;
    static const game::TypeId kMarker = game::T(game::form::kDeathMarker);
    for (int f = 1; f <= kMaxFrames; ++f) {
        if (auto it = script.find(static_cast<uint64_t>(f)); it != script.end()) {
            sim.queued.insert(sim.queued.end(), it->second.begin(), it->second.end());
        }
        sim.frame();
        if (sim.w->count(kMarker) > 0) {
            run.death_frame = f;
            return run;
        }
        const std::string form = player_form(sim);
        if (!form.empty() && (run.forms.empty() || run.forms.back() != form)) run.forms.push_back(form);
        if (run.cleared_frame == 0 && !obstacle_ahead(*sim.w)) run.cleared_frame = f;
        if (run.cleared_frame != 0 && form == "NORMAL") {
            const eng::Instance* cube = sim.one("NORMAL");
            if (cube->vspeed() == 0 && cube->y() > 500) {  // landed after the last jump
                run.landed_frame = f;
                break;
            }
        }
    }
    run.form_at_end = player_form(sim);
    return run;
}

TEST(Level01, TheRecordedRunFinishesAliveThroughEverySection) {
    const Outcome run = play(solution());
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
        const Outcome run = play(shifted(solution(), by));
        EXPECT_EQ(run.death_frame, 0) << "dies in frame " << run.death_frame;
        EXPECT_EQ(run.form_at_end, "NORMAL");
    }
}

TEST(Level01, DoingNothingDiesAfterTheQuietOpeningAndRestartsSoon) {
    test::Sim sim(level_text());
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
