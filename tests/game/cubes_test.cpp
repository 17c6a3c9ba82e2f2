// The four cubes: jumps, pads, landing, hazards, the silent remover, and the
// lists every family shares (scroll group, trigger forms).
#include "tests/game/harness.h"

#include "objects/common.h"
#include "objects/player/form_rules.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

namespace form = game::form;

using eng::Button;
using eng::Key;

std::string room(const std::string& body) { return "room T\nsize 1280 720\nbackground 0 0\n" + body; }

std::string place(const std::string& type, double x, double y) {
    return type + " " + std::to_string(x) + " " + std::to_string(y) + "\n";
}

// A row of ground pieces wide enough to stay under x 320 for 150 frames.
std::string ground_row(int y) {
    std::string s;
    for (int x = 0; x <= 1280 + 2300; x += 64) s += place("O_PISO_01", x, y);
    return s;
}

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
    // No wall in this room: the trails would otherwise pile up for good.
    test::Sim sim(room(ground_row(576) + place("NORMAL", 320, 516)));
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
    EXPECT_EQ(sim.count("O_MUERTE_01"), 0);
    EXPECT_TRUE(sim.w->effects().empty());
    EXPECT_DOUBLE_EQ(sim.all("O_PISO_01")[0]->speed(), 15);
    EXPECT_EQ(sim.w->lives, 0);
}

std::set<std::string> names_in(const std::vector<eng::TypeId>& group) {
    std::set<std::string> out;
    for (eng::TypeId t : group) out.insert(game::registry().name(t));
    return out;
}

const std::set<std::string> kGroundPieces = {
    "O_PISO_01", "O_PON_TODO", "O_PMM", "O_PON_ARRIBA", "O_PON_ARRIBA_IZQ", "O_PON_ARRIBA_DERECHA", "O_PON_ABAJO",
    "O_PON_ABAJO_IZQ", "O_PON_ABAJO_DER", "O_PON_IZQ_DER_ABA", "O_PON_IZQ_DER_ARRI", "O_PON_HOR", "O_PON_VER",
    "O_PON_IZQ", "O_PON_DER", "O_PON_CENTRO", "O_PMG", "O_PMC", "O_PISO_INVISIBLE",
};

const std::set<std::string> kHazards = {
    "O_PICO_RARO", "O_PICO_GIGANTE", "O_PICO_PEQUE", "O_PICO_02", "O_SANGRE_NEGRA", "O_PICO_05",
    "O_DARK_PACMAN", "object123", "O_NEBULUS_ROJO", "O_NEBULUS_LILA", "O_NEBULUS_AZUL", "object188",
    "O_NEBULUS_VERDE", "PACMAN_DISPARO", "PAFANTASMA_VOLADOR",
};

TEST(Groups, ScrollGroupIsTheHundredAndTwentyTypesAndEachStartsLeftAt15) {
    const auto& g = game::scroll_group();
    ASSERT_EQ(g.size(), 120u);
    std::set<std::string> want = {
        // speed portals and the flash trigger
        "VEL_DESPACIO", "VEL_NORMAL", "VEL_X2", "VEL_X3", "VEL_X4", "VEL_X5",
        // backgrounds, themes, view rotators
        "COLOR_ALEATORIO", "CAMBIAR_WISES", "CAMBIAR_ROJO_BG", "CAMBIAR_AZUL_BG", "CAMBIAR_MORADO_BG",
        "CAMBIAR_ROSA_BG", "CAMBIAR_VERDE_BG", "CAMBIAR_RAYAS", "CAMBIAR_NEGRO_BG", "TEMA_MORADO", "TEMA_NEGRO",
        "TEMA_VERDE", "TEMA_ROJISO", "TEMA_AMARILLO", "TEMA_LILA", "TEMA_AZUL", "TEMA_ROSA", "grade90", "grade180",
        "grade270", "grade360",
        // guitar note
        "object159",
        // form-change portals
        "C_NORMAL", "C_ANTINORMAL", "C_NORMAL_PEQUE", "C_ANTINORMAL_PEQUE", "C_UFO_NORMAL", "C_UFO_ANTINORMAL",
        "C_UFO_PEQUE", "C_UFO_ANTIPEQUE", "O_FLECHITA", "O_ANTIFLECHA", "object170", "object184",
        "O_BOLA_GRAVITY", "object185", "object149", "object186", "NAVE_ALREVES_XD", "NAVE_NORMAL",
        // section starts and ends
        "INICIO_GUITAR", "FINAL_GUITAR", "C_EYES", "INICIO_TELEP_1", "FINAL_TELEP",
        // hazards with behaviour, remover, coin cube, checkpoint
        "O_NEBULUS_VERDE", "O_WESIS_CUADRADO_VER", "PAFANTASMA_VOLADOR", "death_sufle", "CUBO",
        "NIVEL_COMPLETO",
        // orbs, the teleport switch
        "O_DOBLE_01", "O_DOBLE_02", "O_DOBLE_03", "O_DOBLE_04", "O_DOBLE_05", "change_teleport",
        // scenery and pads
        "BLOQUES", "CORAZON_", "CORAZON_GRANDE", "ESTRELLA", "FLECHA_GRANDE", "FLECHA_PEQUE", "ILUSION",
        "LLAMAS_01", "LUZ_01", "LUZ_02", "LUZ_03", "LUZ_04", "LUZ_05", "PENTAGONO", "PICO_NEGRO", "PICO_TROLL",
        "PISO", "PISO_LADO", "PISO_ORILLA", "TRIANGULO", "UN_PUNTO", "WESIS_01", "WESIS_02", "O_SALTO_01",
        "object197", "OSALTOBAJO_01",
    };
    // the plain hazards and the ground pieces
    for (const std::string& n : kHazards)
        if (n != "PACMAN_DISPARO") want.insert(n);
    want.insert(kGroundPieces.begin(), kGroundPieces.end());
    EXPECT_EQ(names_in(g), want);

    test::Sim sim(room(""));
    for (eng::TypeId t : g) {
        SCOPED_TRACE(game::registry().name(t));
        EXPECT_TRUE(game::registry().def(t).defined);
        const eng::Id id = sim.w->create(t, 2000, 300);
        eng::Instance* in = sim.w->get(id);
        ASSERT_NE(in, nullptr);
        EXPECT_DOUBLE_EQ(in->speed(), 15);
        EXPECT_DOUBLE_EQ(in->direction(), 180);
    }
    game::set_scroll_motion(*sim.w, 180, 22);
    for (eng::Id id : sim.w->all_instances()) EXPECT_DOUBLE_EQ(sim.w->get(id)->speed(), 22);
}

TEST(Groups, TriggerFormsAreThePlayerFormsTheMiddleLaneTheEyesAndTheVisibleTwin) {
    const auto& g = game::trigger_forms();
    EXPECT_EQ(g.size(), 27u);
    const std::set<std::string> want = {
        // the 22 player forms
        "NORMAL", "ANTI_NORMAL", "ROBOT_VERSION_3", "object289", "object48", "object300", "object290",
        "nave_locasss", "object25", "object228", "object168", "object291", "GRAVITY_READY_1", "GRAVITY_READY_2",
        "object295", "object292", "object148", "object294", "object297", "object296", "object298", "object299",
        // middle guitar lane idle and pressed, the eyes forms, the visible twin
        "object164", "object166", "eyes_0001", "object180", "TELEP",
    };
    EXPECT_EQ(names_in(g), want);
    for (eng::TypeId t : game::scroll_group()) {
        EXPECT_EQ(std::count(g.begin(), g.end(), t), 0) << game::registry().name(t);
    }
}

TEST(Groups, HazardsAndGroundPieces) {
    EXPECT_EQ(form::hazards().size(), 15u);
    EXPECT_EQ(names_in(form::hazards()), kHazards);
    EXPECT_EQ(form::ground_pieces().size(), 19u);
    EXPECT_EQ(names_in(form::ground_pieces()), kGroundPieces);
    for (eng::TypeId t : form::ground_pieces()) {
        EXPECT_TRUE(game::registry().def(t).solid) << game::registry().name(t);
    }
    // Nothing else in the scroll group is solid.
    int solid = 0;
    for (eng::TypeId t : game::scroll_group()) solid += game::registry().def(t).solid ? 1 : 0;
    EXPECT_EQ(solid, 19);
}

// Which handlers each type has, and that it has no others: a stray begin
// step, end step, alarm, pressed or released handler would change the
// frame order the forms rely on.
TEST(Handlers, EachTypeHasItsListedEventsAndNoOthers) {
    using eng::Ev;
    const Ev held_up = eng::key_held(Key::Up), held_left = eng::mouse_held(Button::Left);
    const Ev up_released = eng::key_released(Key::Up), left_released = eng::mouse_released(Button::Left);
    struct Row {
        std::vector<std::string> types;
        std::vector<Ev> events;
    };
    std::vector<Row> rows = {
        {{"NORMAL"}, {Ev::Create, Ev::Step, held_up, held_left}},
        {{"ANTI_NORMAL", "ROBOT_VERSION_3", "object289"}, {Ev::Step, held_up, held_left}},
        {{"PERSONAJE_NEW", "ANTIPEROSNAJE_NEW"}, {Ev::BeginStep, Ev::Step, up_released, left_released}},
        {{"MINI_NORMAL__NEW", "MINI_ANTI_NORMAL_NEW"}, {Ev::BeginStep, up_released, left_released}},
        {{"O_MUERTE_01"}, {Ev::Create, Ev::Step}},
        // Trails and shots only drop themselves far off to the left.
        {{"object285", "RASTRO_ANTI_NORMAL", "RASTRO_COLGADO", "PACMAN_DISPARO"}, {Ev::EndStep}},
        {{"O_DOBLE_01", "O_DOBLE_02", "O_DOBLE_03", "O_DOBLE_05", "PAFANTASMA_VOLADOR"}, {Ev::Create, Ev::Step}},
        {{"O_DOBLE_04", "object187", "O_NEBULUS_VERDE", "O_WESIS_CUADRADO_VER"}, {Ev::Create}},
        {{"PARADO_PACMAN_VOLADOR_QUE_DISPARA_XD", "PACMAN_ABAJO"}, {Ev::Step, up_released, left_released}},
        {{"object293"}, {Ev::Step}},
        {{"reinicio"},
         {eng::key_held(Key::Delete), eng::key_held(Key::Control), eng::key_released(Key::Escape),
          eng::key_released(Key::Backspace)}},
        {{"REINCIO_D_EPRACVTICA"}, {eng::key_held(Key::Delete), eng::key_held(Key::Control)}},
        {{"object238"},
         {eng::key_held(Key::Delete), eng::key_held(Key::Control), eng::key_held(Key::Backspace)}},
        {{"gloobal_variabl"}, {eng::key_released(Key::Delete)}},
    };
    // The plain level objects: a create handler and nothing else.
    Row plain{{}, {Ev::Create}};
    const eng::Registry& reg = game::registry();
    for (const auto* list : {&form::ground_pieces(), &form::hazards()}) {
        for (eng::TypeId t : *list) {
            if (t == game::T("O_NEBULUS_VERDE") || t == game::T(game::name::kPacmanShot) ||
                t == game::T("PAFANTASMA_VOLADOR"))
                continue;  // they move on their own, listed above
            plain.types.push_back(reg.name(t));
        }
    }
    for (const char* n : {game::name::kJumpPad, game::name::kStrongPad, game::name::kReversePad, "PICO_NEGRO", "PISO", "BLOQUES"})
        plain.types.push_back(n);
    rows.push_back(plain);

    for (const Row& r : rows) {
        for (const std::string& type : r.types) {
            SCOPED_TRACE(type);
            const eng::TypeDef& d = reg.def(game::T(type.c_str()));
            EXPECT_TRUE(d.defined);
            std::set<int> have, want;
            for (int e = 0; e < eng::kEventCount; ++e)
                if (d.on[static_cast<size_t>(e)]) have.insert(e);
            for (Ev e : r.events) want.insert(static_cast<int>(e));
            EXPECT_EQ(have, want);
        }
    }
}

} // namespace
