// The teleport section: the start's odd case, the end against every kind of
// toucher, the swap on every press, what harms each twin, the exits that the switch
// wakes, and a whole section run.
#include "tests/game/section_room.h"

#include "objects/common.h"
#include "objects/player/form_rules.h"

#include <ostream>
#include <string>
#include <vector>

namespace {

using eng::Button;
using eng::Key;
using flying::centred;
using test::place;
using test::room;
namespace form = game::form;

using test::name_of;

// The twins' two spots, away from where the touching happens.
using section::kLowX;
using section::kLowY;
using section::kTopX;
using section::kTopY;
std::string placeholders() { return section::placeholders(section::kTeleport); }
std::string pair() { return place("TELEP", kTopX, kTopY) + place("TELEP_INVISIBLOE", kLowX, kLowY); }

// What stands at a spot.
std::string at(test::Sim& sim, double x, double y) {
    for (eng::Id id : sim.w->at_point(x + 30, y + 30)) return name_of(sim.w->get(id));
    return "(none)";
}

// Section start and end (section_start_test.cpp runs the start against every
// kind of toucher) ------------------------------------------------------------

using section::TouchCase;

TEST(TeleportStart, FiredByTheMiddleLaneLeavesTheSideLanes) {
    test::Sim sim(room(place("object164", 320, 300) + place("object165", 320, 100) + place("object163", 320, 500) +
                       place("INICIO_TELEP_1", 335, 250) + placeholders()));
    sim.frame();
    EXPECT_EQ(sim.count("object164"), 0);
    EXPECT_EQ(sim.count("object165"), 1);
    EXPECT_EQ(sim.count("object163"), 1);
    EXPECT_EQ(sim.count("TELEP"), 1);
}

class TeleportEnd : public testing::TestWithParam<TouchCase> {};

TEST_P(TeleportEnd, EachTwinGoesBackToItsPlaceholder) {
    const TouchCase& c = GetParam();
    // The toucher is away from the pair's spots; the hidden twin is on top.
    test::Sim sim(room(section::touching(c.toucher, "FINAL_TELEP") +
                       place("TELEP_INVISIBLOE", kTopX, kTopY) + place("TELEP", kLowX, kLowY)));
    const eng::Id toucher = sim.all(c.toucher)[0]->id();
    sim.frame();
    EXPECT_EQ(sim.count("FINAL_TELEP"), c.fires ? 0 : 1);
    EXPECT_TRUE(sim.w->exists(toucher));  // it removes no form
    EXPECT_EQ(at(sim, kTopX, kTopY), c.fires ? "INICIO_TELEP_INVISIBLE" : "TELEP_INVISIBLOE");
    EXPECT_EQ(at(sim, kLowX, kLowY), c.fires ? "INICIO_TELEPO_" : "TELEP");
}

INSTANTIATE_TEST_SUITE_P(Table, TeleportEnd,
                         testing::Values(TouchCase{"NORMAL", true}, TouchCase{"object25", true},
                                         TouchCase{"object297", true}, TouchCase{"object166", true},
                                         TouchCase{"object180", true}, TouchCase{"TELEP", false},
                                         TouchCase{"TELEP_INVISIBLOE", false}, TouchCase{"object162", false},
                                         TouchCase{"PERSONAJE_NEW", false}),
                         section::toucher_name);

TEST(TeleportEnd, WithNoTwinsOnlyRemovesItself) {
    test::Sim sim(room(place("NORMAL", 320, 300) + place("FINAL_TELEP", 335, 250) + placeholders()));
    sim.frame();
    EXPECT_EQ(sim.count("FINAL_TELEP"), 0);
    EXPECT_EQ(sim.count("NORMAL"), 1);
    EXPECT_EQ(at(sim, kTopX, kTopY), "INICIO_TELEPO_");
    EXPECT_EQ(at(sim, kLowX, kLowY), "INICIO_TELEP_INVISIBLE");
}

TEST(TeleportEnd, ALaterStartShowsTheVisibleTwinWhereItWasLastSeen) {
    // Swapped once, ended, started again: the visible twin is at the low spot.
    test::Sim sim(room(pair() + place("NORMAL", 320, 516) + test::ground_row(576) + place("FINAL_TELEP", 650, 400) +
                       place("INICIO_TELEP_1", 950, 400)));
    sim.press(Key::Up);
    sim.frame();
    ASSERT_EQ(at(sim, kLowX, kLowY), "TELEP");
    sim.frames(30);  // the cube meets the end in frame 19 and the start in frame 39
    EXPECT_EQ(at(sim, kLowX, kLowY), "INICIO_TELEPO_");
    sim.frames(20);
    EXPECT_EQ(sim.count("NORMAL"), 0);
    EXPECT_EQ(at(sim, kLowX, kLowY), "TELEP");
    EXPECT_EQ(at(sim, kTopX, kTopY), "TELEP_INVISIBLOE");
}

// The swap ------------------------------------------------------------------------------

struct Act {
    enum Kind { KeyDown, KeyUp, ButtonDown, ButtonUp } kind;
    int index;
};
Act key_down(Key k) { return {Act::KeyDown, static_cast<int>(k)}; }
Act key_up(Key k) { return {Act::KeyUp, static_cast<int>(k)}; }
Act button_down(Button b) { return {Act::ButtonDown, static_cast<int>(b)}; }
Act button_up(Button b) { return {Act::ButtonUp, static_cast<int>(b)}; }

struct SwapCase {
    const char* name;
    std::vector<std::vector<Act>> frames;
    std::vector<char> visible;  // after each frame: 'T' top spot, 'L' low spot, '-' neither
    bool with_hidden = true;
};
void PrintTo(const SwapCase& c, std::ostream* os) { *os << c.name; }

class Swap : public testing::TestWithParam<SwapCase> {};

TEST_P(Swap, EveryPressSwapsThePairOnce) {
    const SwapCase& c = GetParam();
    test::Sim sim(room(c.with_hidden ? pair() : place("TELEP", kTopX, kTopY)));
    std::vector<char> got;
    for (const auto& f : c.frames) {
        for (const Act& a : f) {
            switch (a.kind) {
            case Act::KeyDown: sim.press(static_cast<Key>(a.index)); break;
            case Act::KeyUp: sim.release(static_cast<Key>(a.index)); break;
            case Act::ButtonDown: sim.press(static_cast<Button>(a.index)); break;
            case Act::ButtonUp: sim.release(static_cast<Button>(a.index)); break;
            }
        }
        sim.frame();
        const bool top = at(sim, kTopX, kTopY) == "TELEP", low = at(sim, kLowX, kLowY) == "TELEP";
        got.push_back(top && !low ? 'T' : low && !top ? 'L' : '-');
        EXPECT_LE(sim.count("TELEP"), 1);
        // The twins never move.
        for (const char* t : {"TELEP", "TELEP_INVISIBLOE"})
            for (const eng::Instance* in : sim.all(t)) EXPECT_DOUBLE_EQ(in->speed(), 0) << t;
    }
    EXPECT_EQ(std::string(got.begin(), got.end()), std::string(c.visible.begin(), c.visible.end()));
    EXPECT_EQ(sim.count("TELEP") + sim.count("TELEP_INVISIBLOE"), c.with_hidden ? 2 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Swap,
    testing::Values(
        SwapCase{"NoPress", {{}, {}}, {'T', 'T'}},
        SwapCase{"UpArrow", {{key_down(Key::Up)}}, {'L'}},
        SwapCase{"LeftButton", {{button_down(Button::Left)}}, {'L'}},
        // Held does not swap again; each new press does.
        SwapCase{"Held", {{key_down(Key::Up)}, {}, {}}, {'L', 'L', 'L'}},
        SwapCase{"ThreePresses",
                 {{key_down(Key::Up)}, {key_up(Key::Up)}, {key_down(Key::Up)}, {key_up(Key::Up)}, {key_down(Key::Up)}},
                 {'L', 'L', 'T', 'T', 'L'}},
        SwapCase{"Alternating", {{key_down(Key::Up)}, {button_down(Button::Left)}}, {'L', 'T'}},
        // The key and the button in one frame are two presses: back where it was.
        SwapCase{"KeyAndButtonTogether", {{key_down(Key::Up), button_down(Button::Left)}}, {'T'}},
        // Releases and the other buttons and keys do nothing.
        SwapCase{"Releases", {{key_down(Key::Up)}, {key_up(Key::Up)}, {button_down(Button::Left)}, {button_up(Button::Left)}},
                 {'L', 'L', 'T', 'T'}},
        SwapCase{"OtherInputs",
                 {{key_down(Key::Down), key_down(Key::Left), key_down(Key::Right), button_down(Button::Middle),
                   button_down(Button::Right)}},
                 {'T'}},
        // With no hidden twin, the first press leaves no visible twin and
        // later presses have nothing to act on.
        SwapCase{"NoHiddenTwin", {{key_down(Key::Up)}, {key_up(Key::Up)}, {key_down(Key::Up)}}, {'-', '-', '-'}, false}),
    [](const testing::TestParamInfo<SwapCase>& i) { return std::string(i.param.name); });

// What harms each twin -------------------------------------------------------------

enum Reaction { Dies, Vanishes, Nothing };

struct HarmCase {
    const char* other;
    Reaction visible;
    Reaction hidden;
};
void PrintTo(const HarmCase& c, std::ostream* os) { *os << c.other; }

class Harm : public testing::TestWithParam<HarmCase> {};

TEST_P(Harm, TheVisibleTwinDiesOnlyOnItsSevenTheHiddenOneOnNothing) {
    const HarmCase& c = GetParam();
    for (const char* twin : {"TELEP", "TELEP_INVISIBLOE"}) {
        SCOPED_TRACE(twin);
        const Reaction expect = std::string(twin) == "TELEP" ? c.visible : c.hidden;
        test::Sim sim(room(place(twin, 320, 300) + centred(c.other, 350, 330)));
        const eng::Id id = sim.all(twin)[0]->id();
        sim.frame();
        EXPECT_EQ(sim.w->exists(id), expect == Nothing);
        EXPECT_EQ(sim.count(game::name::kDeathMarker), expect == Dies ? 1 : 0);
        if (expect == Dies) {
            const eng::Instance* m = sim.one(game::name::kDeathMarker);
            ASSERT_NE(m, nullptr);
            EXPECT_DOUBLE_EQ(m->x(), 0);
            EXPECT_DOUBLE_EQ(m->y(), 0);
            EXPECT_DOUBLE_EQ(m->hspeed(), -6);
            ASSERT_EQ(sim.w->effects().size(), 1u);
            const eng::Effect& e = sim.w->effects()[0];
            EXPECT_DOUBLE_EQ(e.x, 320);
            EXPECT_DOUBLE_EQ(e.y, 300);
            EXPECT_EQ(e.size, eng::Effect::Large);
            EXPECT_EQ(e.colour, 16711935);
        } else {
            EXPECT_TRUE(sim.w->effects().empty());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, Harm,
    testing::Values(
        // The seven of its death set.
        HarmCase{"PACMAN_DISPARO", Dies, Nothing}, HarmCase{"O_DARK_PACMAN", Dies, Nothing},
        HarmCase{"PAFANTASMA_VOLADOR", Dies, Nothing}, HarmCase{"object123", Dies, Nothing},
        HarmCase{"O_NEBULUS_LILA", Dies, Nothing}, HarmCase{"O_NEBULUS_AZUL", Dies, Nothing},
        HarmCase{"object188", Dies, Nothing},
        // The other eight of the standard death set.
        HarmCase{"O_NEBULUS_VERDE", Nothing, Nothing}, HarmCase{"O_PICO_RARO", Nothing, Nothing},
        HarmCase{"O_PICO_GIGANTE", Nothing, Nothing}, HarmCase{"O_PICO_PEQUE", Nothing, Nothing},
        HarmCase{"O_PICO_02", Nothing, Nothing}, HarmCase{"O_SANGRE_NEGRA", Nothing, Nothing},
        HarmCase{"O_PICO_05", Nothing, Nothing}, HarmCase{"O_NEBULUS_ROJO", Nothing, Nothing},
        // Ground, pads, orbs, a knocking square, a portal's neighbour: nothing.
        HarmCase{"O_PISO_01", Nothing, Nothing}, HarmCase{"O_SALTO_01", Nothing, Nothing},
        HarmCase{"O_DOBLE_01", Nothing, Nothing}, HarmCase{"O_WESIS_CUADRADO_VER", Nothing, Nothing},
        HarmCase{"object159", Nothing, Nothing},
        // The silent remover takes either twin.
        HarmCase{"death_sufle", Vanishes, Vanishes}),
    [](const testing::TestParamInfo<HarmCase>& i) { return std::string(i.param.other); });

TEST(Harm, TheVisibleTwinDodgesByJumpingToTheOtherSpot) {
    // A saw comes along the top row; one press moves the visible twin down.
    for (bool press : {false, true}) {
        SCOPED_TRACE(press);
        test::Sim sim(room(pair() + place("object123", kTopX + 200, kTopY)));
        if (press) sim.press(Key::Up);
        sim.frames(30);
        EXPECT_EQ(sim.count(game::name::kDeathMarker), press ? 0 : 1);
        EXPECT_EQ(sim.count("TELEP"), press ? 1 : 0);
        EXPECT_EQ(sim.count("TELEP_INVISIBLOE"), 1);
    }
}

// Exits -------------------------------------------------------------------------------

struct ExitCase {
    const char* exit;
    const char* becomes;
};
void PrintTo(const ExitCase& c, std::ostream* os) { *os << c.exit; }

class Exit : public testing::TestWithParam<ExitCase> {};

constexpr double kExitX = 400, kExitY = 300;

TEST_P(Exit, BecomesItsFormWhenTheSwitchReachesIt) {
    const ExitCase& c = GetParam();
    // The switch is one frame away from touching the exit.
    test::Sim sim(room(place(c.exit, kExitX, kExitY) + place("change_teleport", kExitX + 64 + 14, 0)));
    const eng::Id id = sim.all(c.exit)[0]->id();
    const int adverts = sim.svc.adverts_loaded;
    sim.frame();
    const eng::Instance* in = sim.w->get(id);
    ASSERT_NE(in, nullptr);
    EXPECT_EQ(name_of(in), c.becomes);
    EXPECT_EQ(sim.count("change_teleport"), 0);
    EXPECT_EQ(sim.count(c.exit), 0);
    EXPECT_DOUBLE_EQ(in->x(), kExitX);
    EXPECT_DOUBLE_EQ(in->y(), kExitY);
    EXPECT_DOUBLE_EQ(in->hspeed(), 0);  // the exit's lack of motion, not the switch's
    EXPECT_EQ(sim.svc.adverts_loaded, adverts);  // no create handler ran
    EXPECT_EQ(sim.count(game::name::kDeathMarker), 0);
}

INSTANTIATE_TEST_SUITE_P(Table, Exit,
                         testing::Values(ExitCase{"TELEP_NORMAL", "NORMAL"}, ExitCase{"TELEP__FLECHA", "object25"},
                                         ExitCase{"tELEP_FLECHA_ALREVES_XD", "object228"}),
                         [](const testing::TestParamInfo<ExitCase>& i) { return std::string(i.param.exit); });

TEST(Exit, StandsStillAndWaitsUntilTheSwitchComes) {
    test::Sim sim(room(place("TELEP_NORMAL", kExitX, kExitY) + place("change_teleport", kExitX + 64 + 15 * 20, 0) +
                       place("NORMAL", 320, 516) + test::ground_row(576)));
    sim.frames(20);
    ASSERT_EQ(sim.count("TELEP_NORMAL"), 1);
    EXPECT_DOUBLE_EQ(sim.one("TELEP_NORMAL")->x(), kExitX);
    EXPECT_EQ(sim.count("NORMAL"), 1);
    sim.frame();
    EXPECT_EQ(sim.count("TELEP_NORMAL"), 0);
    EXPECT_EQ(sim.count("NORMAL"), 2);
}

TEST(Exit, OneSwitchWakesOneExit) {
    test::Sim sim(room(place("TELEP_NORMAL", kExitX, 100) + place("TELEP__FLECHA", kExitX, 500) +
                       place("change_teleport", kExitX + 64 + 14, 0)));
    sim.frame();
    EXPECT_EQ(sim.count("NORMAL"), 1);
    EXPECT_EQ(sim.count("TELEP__FLECHA"), 1);
    sim.frames(10);
    EXPECT_EQ(sim.count("TELEP__FLECHA"), 1);
}

TEST(Exit, OtherFormsAndTriggersDoNotWakeIt) {
    test::Sim sim(room(place("TELEP_NORMAL", kExitX, kExitY) + place("TELEP", kExitX, kExitY) +
                       place("object25", kExitX, kExitY) + place("INICIO_TELEP_1", kExitX + 14, 250)));
    sim.frame();
    EXPECT_EQ(sim.count("TELEP_NORMAL"), 1);
    EXPECT_EQ(sim.count("NORMAL"), 0);
}

TEST(Exit, MakesASecondFormBesideThePair) {
    test::Sim sim(room(pair() + place("TELEP_NORMAL", kExitX, kExitY) + place("change_teleport", kExitX + 64 + 14, 0)));
    sim.frame();
    EXPECT_EQ(sim.count("NORMAL"), 1);
    EXPECT_EQ(sim.count("TELEP"), 1);
    EXPECT_EQ(sim.count("TELEP_INVISIBLOE"), 1);
    // The pair swaps on as before, the new cube beside it.
    sim.press(Key::Up);
    sim.frame();
    EXPECT_EQ(at(sim, kLowX, kLowY), "TELEP");
    EXPECT_EQ(sim.count("NORMAL"), 1);
}

TEST(Exit, BringsAFormBackAfterTheGuitarSectionLeftNone) {
    // The middle lane ends the guitar section, leaving no form; the switch
    // that follows makes one.
    test::Sim sim(room(place("object164", 320, 300) + place("FINAL_GUITAR", 335, 250) +
                       place("TELEP_NORMAL", 320, 450) + place("change_teleport", 320 + 64 + 15 * 5, 0) +
                       test::ground_row(576)));
    sim.frame();
    for (eng::TypeId t : game::trigger_forms()) ASSERT_EQ(sim.w->count(t), 0) << game::registry().name(t);
    sim.frames(5);
    ASSERT_EQ(sim.count("NORMAL"), 1);
    // A cube like any other: it falls and settles on the floor.
    sim.frames(10);
    const eng::Instance* cube = sim.one("NORMAL");
    ASSERT_NE(cube, nullptr);
    EXPECT_DOUBLE_EQ(cube->x(), 320);
    EXPECT_NEAR(cube->y() + 60, 576, 1);
    EXPECT_DOUBLE_EQ(cube->vspeed(), 0);
}

// A whole section --------------------------------------------------------------------

TEST(TeleportSection, StartDodgeExitEnd) {
    // The cube meets the start in frame 1; a saw on the top row is dodged; the
    // switch wakes the exit into a cube on the floor, which then meets the end.
    test::Sim sim(room(place("NORMAL", 320, 516) + test::ground_row(576) + place("INICIO_TELEP_1", 335, 400) +
                       placeholders() + place("object123", kTopX + 300, kTopY) +
                       place("TELEP_NORMAL", 320, 516) + place("change_teleport", 320 + 64 + 15 * 40, 0) +
                       place("FINAL_TELEP", 320 + 15 * 50, 400)));
    sim.frame();
    ASSERT_EQ(sim.count("NORMAL"), 0);
    ASSERT_EQ(sim.count("TELEP"), 1);
    sim.press(Key::Up);
    sim.frame();
    EXPECT_EQ(at(sim, kLowX, kLowY), "TELEP");
    sim.frames(38);  // frame 40: the switch has not reached the exit yet
    EXPECT_EQ(sim.count("TELEP"), 1);
    EXPECT_EQ(sim.count(game::name::kDeathMarker), 0);
    EXPECT_EQ(sim.count("NORMAL"), 0);
    sim.frame();  // frame 41
    ASSERT_EQ(sim.count("NORMAL"), 1);
    sim.frames(10);  // the end reaches the new cube in frame 47
    EXPECT_EQ(sim.count("FINAL_TELEP"), 0);
    EXPECT_EQ(sim.count("TELEP") + sim.count("TELEP_INVISIBLOE"), 0);
    EXPECT_EQ(at(sim, kLowX, kLowY), "INICIO_TELEPO_");
    EXPECT_EQ(at(sim, kTopX, kTopY), "INICIO_TELEP_INVISIBLE");
    EXPECT_EQ(sim.count("NORMAL"), 1);
    EXPECT_EQ(sim.count(game::name::kDeathMarker), 0);
}

} // namespace
