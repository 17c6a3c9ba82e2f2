// The four cubes: jumps, pads, landing, hazards and the silent remover. What
// the shared groups and every type's handlers must be is in registry_test.cpp.
#include "tests/game/harness.h"

#include "objects/common.h"
#include "objects/player/form_rules.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

namespace form = game::form;

using eng::Button;
using eng::Key;

using test::ground_row;
using test::place;
using test::room;

struct JumpCase {
    const char* cube;
    int size;                     // sprite side
    bool on_ceiling;              // the upside-down cubes jump off a ceiling
    std::vector<double> moves;    // per frame, positive is the way it jumps
};

// Jump from rest, frame by frame.
const JumpCase kJumps[] = {
    {"NORMAL", 60, false, {25, 21.5, 18, 14.5, 11, 7.5, 4, 0.5}},
    {"ROBOT_VERSION_3", 32, false, {35, 28, 21, 14, 7}},
    {"ANTI_NORMAL", 60, true, {17.5, 15, 12.5, 10, 7.5, 5, 2.5}},
    {"object289", 32, true, {33, 26, 19, 12, 5}},
};

class CubeJump : public ::testing::TestWithParam<JumpCase> {};
void PrintTo(const JumpCase& c, std::ostream* os) { *os << c.cube; }

TEST_P(CubeJump, FromRestRisesFrameByFrameUnderItsPullToTheTopOfTheArc) {
    const JumpCase& c = GetParam();
    // Floor top at 576, or ceiling bottom at 64.
    const double rest_y = c.on_ceiling ? 64 : 576 - c.size;
    test::Sim sim(room(ground_row(c.on_ceiling ? 0 : 576) + place(c.cube, 320, rest_y)));
    sim.frames(3);  // settle
    eng::Instance* cube = sim.one(c.cube);
    ASSERT_NE(cube, nullptr);
    ASSERT_DOUBLE_EQ(cube->y(), rest_y);

    const double sign = c.on_ceiling ? 1 : -1;
    sim.press(Key::Up);
    double total = 0;
    for (size_t i = 0; i < c.moves.size(); ++i) {
        const double before = cube->y();
        sim.frame();
        if (i == 0) sim.release(Key::Up);
        EXPECT_DOUBLE_EQ((cube->y() - before) * sign, c.moves[i]) << c.cube << " frame " << i + 1;
        total += c.moves[i];
    }
    EXPECT_DOUBLE_EQ((cube->y() - rest_y) * sign, total);
    // The top of the arc: from here it comes back.
    const double before = cube->y();
    sim.frame();
    EXPECT_LE((cube->y() - before) * sign, 0) << c.cube;
}

INSTANTIATE_TEST_SUITE_P(Cubes, CubeJump, ::testing::ValuesIn(kJumps),
                         [](const auto& info) { return std::string(info.param.cube); });

TEST(Cube, HoldingBothInputsJumpsAsOne) {
    test::Sim sim(room(ground_row(576) + place("NORMAL", 320, 516)));
    sim.frames(2);
    sim.press(Key::Up);
    sim.press(Button::Left);
    sim.frame();
    EXPECT_DOUBLE_EQ(sim.one("NORMAL")->y(), 516 - 25);
}

TEST(Cube, HeldInTheAirDoesNothingThenJumpsOnLanding) {
    test::Sim sim(room(ground_row(576) + place("NORMAL", 320, 516)));
    sim.frames(2);
    sim.press(Key::Up);  // and keep holding
    sim.frame();
    eng::Instance* cube = sim.one("NORMAL");
    // Up and down under the pull alone: 3.5 more each frame until it lands.
    // From 516 the arc falls back onto the ground exactly (a 5 px last gap).
    double vs = cube->vspeed();
    int frames = 0;
    for (; frames < 40; ++frames) {
        sim.frame();
        if (cube->vspeed() == 0) break;
        EXPECT_DOUBLE_EQ(cube->vspeed(), std::min(vs + 3.5, 23.5)) << "frame " << frames;
        vs = cube->vspeed();
    }
    ASSERT_LT(frames, 40);
    EXPECT_DOUBLE_EQ(cube->y(), 516);
    // Touching the ground with the action still held: it jumps at once.
    sim.frame();
    EXPECT_DOUBLE_EQ(cube->y(), 516 - 25);
}

struct PadCase {
    const char* cube;
    const char* pad;
    double set;      // vertical speed the pad sets
    double next_dy;  // move in the frame after: capped, then the pull added
};

const PadCase kPads[] = {
    {"NORMAL", game::name::kJumpPad, -34, -30.5},
    {"NORMAL", game::name::kStrongPad, -50, -46.5},
    {"NORMAL", game::name::kReversePad, 34, 23.5},          // cut to 20
    {"ANTI_NORMAL", game::name::kJumpPad, 30, 17.5},        // cut to 20
    {"ANTI_NORMAL", game::name::kStrongPad, 50, 17.5},      // cut to 20
    {"ANTI_NORMAL", game::name::kReversePad, -30, -32.5},
    {"ROBOT_VERSION_3", game::name::kJumpPad, -45, -38},
    {"ROBOT_VERSION_3", game::name::kStrongPad, -75, -68},
    {"ROBOT_VERSION_3", game::name::kReversePad, 45, 47},   // cut to 40
    {"object289", game::name::kJumpPad, -45, -52},
    {"object289", game::name::kStrongPad, -75, -82},
    {"object289", game::name::kReversePad, 45, 33},         // cut to 40
};

class CubePad : public ::testing::TestWithParam<PadCase> {};
void PrintTo(const PadCase& c, std::ostream* os) { *os << c.cube << " on " << c.pad; }

TEST_P(CubePad, SetsItsSpeedWhichTheNextStepCaps) {
    const PadCase& c = GetParam();
    // Cube in mid air with the pad's strip (the bottom 16 px of its cell)
    // across the cube's top, still overlapping after the first frame.
    test::Sim sim(room(place(c.cube, 320, 300) + place(c.pad, 318, 252)));
    sim.frame();
    eng::Instance* cube = sim.one(c.cube);
    ASSERT_NE(cube, nullptr);
    EXPECT_DOUBLE_EQ(cube->vspeed(), c.set);
    const double before = cube->y();
    sim.frame();
    EXPECT_DOUBLE_EQ(cube->y() - before, c.next_dy);
}

INSTANTIATE_TEST_SUITE_P(Cubes, CubePad, ::testing::ValuesIn(kPads), [](const auto& info) {
    return std::string(info.param.cube) + "_" + info.param.pad;
});

struct ShortCase {
    const char* cube;
    double size, cap;
    double gap_before;  // bottom's distance above the floor before the frame
    double gap_after;   // where the 12 pixels leave it
};

const ShortCase kShort[] = {
    {"NORMAL", 60, 20, 23, 11},            // falling 23.5: put back, then 12 down
    {"NORMAL", 60, 20, 6, 0},              // close enough to touch
    {"ROBOT_VERSION_3", 32, 40, 46, 34},   // falling 47
};

TEST(Cube, LandingAtFullSpeedMayStopShortThenSettles) {
    for (const ShortCase& c : kShort) {
        SCOPED_TRACE(c.cube);
        test::Sim sim(room(ground_row(576) + place(c.cube, 320, 100)));
        eng::Instance* cube = sim.one(c.cube);
        cube->set_y(576 - c.size - c.gap_before);
        cube->set_vspeed(c.cap);
        sim.frame();
        EXPECT_DOUBLE_EQ(cube->vspeed(), 0);
        EXPECT_DOUBLE_EQ(576 - c.size - cube->y(), c.gap_after);
        if (c.gap_after > 1) {
            // Short of the ground it cannot jump; it falls on and settles.
            sim.press(Key::Up);
            sim.frame();
            EXPECT_GT(cube->y(), 576 - c.size - c.gap_after);
            sim.release(Key::Up);
        }
        sim.frames(10);
        EXPECT_GE(cube->y(), 576 - c.size - 1);
        EXPECT_LE(cube->y(), 576 - c.size);
        EXPECT_DOUBLE_EQ(cube->vspeed(), 0);
    }
}

TEST(Cube, UpsideDownCubeOnAFloorStaysWithoutGravityAndCannotJump) {
    test::Sim sim(room(ground_row(576) + place("ANTI_NORMAL", 320, 516)));
    sim.frame();
    eng::Instance* cube = sim.one("ANTI_NORMAL");
    EXPECT_DOUBLE_EQ(cube->gravity(), 0);
    sim.press(Key::Up);
    sim.frames(3);
    EXPECT_DOUBLE_EQ(cube->y(), 516);
}

TEST(Cube, RisingIntoAGroundPieceStopsAgainstIt) {
    // A ceiling with its bottom at 440 over a cube jumping from 516 (to 491,
    // 469.5, 451.5, then into the ceiling): it stops against it and falls.
    test::Sim sim(room(ground_row(576) + ground_row(376) + place("NORMAL", 320, 516)));
    sim.frames(2);
    sim.press(Key::Up);
    sim.frame();
    sim.release(Key::Up);
    eng::Instance* cube = sim.one("NORMAL");
    sim.frames(3);
    EXPECT_GE(cube->y(), 440);
    EXPECT_LT(cube->y(), 441);
    EXPECT_DOUBLE_EQ(cube->vspeed(), 0);
    sim.frames(15);
    EXPECT_GE(cube->y(), 515);
    EXPECT_LE(cube->y(), 516);
}

TEST(Cube, UpsideDownCubeRisingIntoACeilingStaysThere) {
    test::Sim sim(room(ground_row(0) + place("ANTI_NORMAL", 320, 300)));
    sim.frames(20);
    eng::Instance* cube = sim.one("ANTI_NORMAL");
    EXPECT_GE(cube->y(), 64);
    EXPECT_LT(cube->y(), 65);
    EXPECT_DOUBLE_EQ(cube->vspeed(), 0);
    EXPECT_DOUBLE_EQ(cube->gravity(), -2.5);  // its pull stays on against a ceiling
}

TEST(Cube, GroundScrollingInFromTheSideNeitherKillsNorPushes) {
    // A one-cell step ahead of the cube, at its height.
    test::Sim sim(room(ground_row(576) + place("O_PON_TODO", 400, 512) + place("NORMAL", 320, 516)));
    for (int i = 0; i < 12; ++i) {
        sim.frame();
        eng::Instance* cube = sim.one("NORMAL");
        ASSERT_NE(cube, nullptr);
        EXPECT_DOUBLE_EQ(cube->x(), 320);
        EXPECT_LE(cube->y(), 516);
    }
    EXPECT_EQ(sim.count("O_MUERTE_01"), 0);
}

TEST(Cube, NormalCubeFromARoomAsksForAnAdvertOnePerStart) {
    test::Sim sim(room(place("NORMAL", 320, 300)));
    EXPECT_EQ(sim.svc.adverts_loaded, 1);
    EXPECT_EQ(sim.w->globals.get("interLoading"), 1);
    // One made by a form change asks nothing.
    eng::Instance* anti = nullptr;
    const eng::Id id = sim.w->create(game::T("ANTI_NORMAL"), 320, 100);
    anti = sim.w->get(id);
    ASSERT_NE(anti, nullptr);
    sim.w->change_type(id, game::T("NORMAL"));
    sim.frame();
    EXPECT_EQ(sim.svc.adverts_loaded, 1);
    sim.w->room_restart();
    sim.frame();
    EXPECT_EQ(sim.svc.adverts_loaded, 2);
}

TEST(Cube, TrailsFollowTheFullSizeCubesOnly) {
    struct Row { const char* cube; const char* trail; };
    for (Row r : {Row{"NORMAL", "object285"}, Row{"ANTI_NORMAL", "RASTRO_ANTI_NORMAL"},
                  Row{"ROBOT_VERSION_3", nullptr}, Row{"object289", nullptr}}) {
        SCOPED_TRACE(r.cube);
        test::Sim sim(room(place(r.cube, 320, 300)));
        sim.frames(3);
        if (r.trail == nullptr) {
            EXPECT_EQ(sim.w->all_instances().size(), 1u);
            continue;
        }
        auto trails = sim.all(r.trail);
        ASSERT_EQ(trails.size(), 3u);
        // Made at the cube in its step, then moved left 15 by each motion.
        EXPECT_DOUBLE_EQ(trails[2]->x(), 320 - 15);
        EXPECT_DOUBLE_EQ(trails[2]->speed(), 15);
        EXPECT_DOUBLE_EQ(trails[2]->direction(), 180);
        EXPECT_DOUBLE_EQ(trails[0]->x(), 320 - 45);
    }
}

TEST(Cube, TrailsFarToTheLeftRemoveThemselves) {
    // No wall in this room: the trails would otherwise pile up for good. The
    // ground reaches far enough to stay under the cube for all 200 frames.
    test::Sim sim(room(ground_row(576, "O_PISO_01", 1280 + 2300) + place("NORMAL", 320, 516)));
    sim.frames(200);
    const int trails = sim.count("object285");
    EXPECT_GT(trails, 80);
    EXPECT_LT(trails, 100);
    for (eng::Instance* t : sim.all("object285")) EXPECT_GE(t->x(), form::kFarLeft - 15);
}

// Places a scroll-group type so that the middle of its mask lies on (cx, cy)
// after the first frame's motion.
std::string centred_on(const char* type, double cx, double cy) {
    const eng::Registry& reg = game::registry();
    const eng::SpriteDef& m = reg.sprite(reg.mask_of(game::T(type)));
    return place(type, cx - (m.mask_left + m.mask_right) / 2 + 15, cy - (m.mask_top + m.mask_bottom) / 2);
}

int side_of(const char* cube) {
    const eng::Registry& reg = game::registry();
    return reg.sprite(reg.mask_of(game::T(cube))).width;
}

struct HazardCase {
    const char* cube;
    const char* hazard;
    bool dies;
};

TEST(Cube, DeathSets) {
    std::vector<HazardCase> cases;
    for (const char* cube : {"NORMAL", "ANTI_NORMAL", "ROBOT_VERSION_3", "object289"}) {
        for (const char* h : {"O_PICO_RARO", "O_PICO_GIGANTE", "O_PICO_PEQUE", "O_PICO_02",
                              "O_SANGRE_NEGRA", "O_PICO_05", "O_DARK_PACMAN", "object123",
                              "O_NEBULUS_ROJO", "O_NEBULUS_LILA", "O_NEBULUS_AZUL", "object188"}) {
            const bool passes = std::string(cube) == "NORMAL" && std::string(h) == "O_NEBULUS_AZUL";
            cases.push_back({cube, h, !passes});
        }
        // Scenery and pads never kill.
        cases.push_back({cube, "PICO_NEGRO", false});
        cases.push_back({cube, "O_SALTO_01", false});
    }
    for (const HazardCase& c : cases) {
        SCOPED_TRACE(std::string(c.cube) + " on " + c.hazard);
        const double half = side_of(c.cube) / 2.0;
        test::Sim sim(room(place(c.cube, 320, 300) + centred_on(c.hazard, 320 + half, 300 + half)));
        sim.frame();
        EXPECT_EQ(sim.count(c.cube), c.dies ? 0 : 1);
        EXPECT_EQ(sim.count("O_MUERTE_01"), c.dies ? 1 : 0);
    }
}

TEST(Cube, DeathEffectIsTheCubesOwn) {
    struct Row { const char* cube; eng::Effect::Size size; int32_t colour; };
    for (Row r : {Row{"NORMAL", eng::Effect::Large, 11148408}, Row{"ANTI_NORMAL", eng::Effect::Large, 11148408},
                  Row{"ROBOT_VERSION_3", eng::Effect::Medium, 255}, Row{"object289", eng::Effect::Medium, 255}}) {
        SCOPED_TRACE(r.cube);
        const double half = side_of(r.cube) / 2.0;
        test::Sim sim(room(place(r.cube, 320, 300) + centred_on("O_NEBULUS_ROJO", 320 + half, 300 + half)));
        sim.frame();
        ASSERT_EQ(sim.w->effects().size(), 1u);
        const eng::Effect& e = sim.w->effects()[0];
        EXPECT_EQ(e.size, r.size);
        EXPECT_EQ(e.colour, r.colour);
        // Where the cube was, not where the marker is.
        EXPECT_DOUBLE_EQ(e.x, 320);
        EXPECT_NE(e.y, 0);
    }
}

TEST(Cube, SilentRemoverLeavesNoMarkerAndTheLevelRunsOn) {
    test::Sim sim(room(ground_row(576) + place("NORMAL", 320, 516) + place("death_sufle", 330, 512)));
    sim.frame();
    EXPECT_EQ(sim.count("NORMAL"), 0);
    test::expect_no_death(sim);
    EXPECT_DOUBLE_EQ(sim.all("O_PISO_01")[0]->speed(), 15);
    EXPECT_EQ(sim.w->lives, 0);
}

} // namespace
