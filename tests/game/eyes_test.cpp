// The eyes section: the eyes form's moves at 50 and its stops, the drift of
// one made by the eyes portal, the stopper, the on-screen buttons, the
// diving eyes form object180, and deaths.
#include "tests/game/flying_room.h"

#include "objects/player/form_rules.h"

#include <cmath>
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

using test::sprite_of;

// One frame of input on the eyes form: press or release of a key.
struct Step {
    enum Kind { Press, Release, Nothing } kind;
    Key key;
};
constexpr Step press(Key k) { return {Step::Press, k}; }
constexpr Step release(Key k) { return {Step::Release, k}; }
constexpr Step idle() { return {Step::Nothing, Key::Up}; }

struct KeysCase {
    const char* name;
    std::vector<Step> steps;
    std::vector<double> moves;  // vertical move in each frame
    const char* sprite;         // at the end
};
void PrintTo(const KeysCase& c, std::ostream* os) { *os << c.name; }

class EyesKeys : public testing::TestWithParam<KeysCase> {};

TEST_P(EyesKeys, MovesAtFiftyAndStops) {
    const KeysCase& c = GetParam();
    test::Sim sim(room(place("eyes_0001", 320, 328)));
    sim.frames(2);
    ASSERT_DOUBLE_EQ(sim.one("eyes_0001")->speed(), 0);
    EXPECT_EQ(sprite_of(sim.one("eyes_0001")), "eyes_00");
    std::vector<double> got;
    for (const Step& s : c.steps) {
        if (s.kind == Step::Press) sim.press(s.key);
        if (s.kind == Step::Release) sim.release(s.key);
        const double y = sim.one("eyes_0001")->y();
        sim.frame();
        got.push_back(sim.one("eyes_0001")->y() - y);
        EXPECT_DOUBLE_EQ(sim.one("eyes_0001")->x(), 320);
    }
    EXPECT_EQ(got, c.moves);
    EXPECT_EQ(sprite_of(sim.one("eyes_0001")), c.sprite);
}

INSTANTIATE_TEST_SUITE_P(
    Table, EyesKeys,
    testing::Values(
        KeysCase{"Up", {press(Key::Up), idle(), release(Key::Up), idle()}, {-50, -50, 0, 0}, "eyes_00"},
        KeysCase{"Down", {press(Key::Down), idle()}, {50, 50}, "eyes_02"},
        KeysCase{"UpHeld", {press(Key::Up)}, {-50}, "eyes_01"},
        // The latest event decides: down while up is held turns it down, and
        // up's release then stops it with down still held.
        KeysCase{"DownOverUp",
                 {press(Key::Up), press(Key::Down), release(Key::Up), idle()},
                 {-50, 50, 0, 0},
                 "eyes_00"}),
    [](const testing::TestParamInfo<KeysCase>& i) { return std::string(i.param.name); });

// A move ends at O_PON_ARRIBA or O_PON_ABAJO where the form was put back,
// without closing the gap; other ground it passes through.
struct BlockCase {
    const char* ground;
    Key key;
    double ground_y;
    double want_y;  // NAN: it passes through
};
void PrintTo(const BlockCase& c, std::ostream* os) { *os << c.ground; }

class EyesGround : public testing::TestWithParam<BlockCase> {};

TEST_P(EyesGround, StopsOnlyOnItsTwoPieces) {
    const BlockCase& c = GetParam();
    test::Sim sim(room(place("eyes_0001", 320, 300) + place(c.ground, 320, c.ground_y)));
    sim.press(c.key);
    sim.frames(3);
    const eng::Instance* eyes = sim.one("eyes_0001");
    ASSERT_NE(eyes, nullptr);
    const double sign = c.key == Key::Up ? -1 : 1;
    if (std::isnan(c.want_y)) {
        EXPECT_DOUBLE_EQ(eyes->y(), 300 + sign * 150);
        EXPECT_DOUBLE_EQ(eyes->speed(), 50);
    } else {
        EXPECT_DOUBLE_EQ(eyes->y(), c.want_y);
        EXPECT_DOUBLE_EQ(eyes->vspeed(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, EyesGround,
                         testing::Values(BlockCase{"O_PON_ARRIBA", Key::Up, 150, 250},
                                         BlockCase{"O_PON_ABAJO", Key::Down, 450, 350},
                                         BlockCase{"O_PISO_01", Key::Up, 150, NAN},
                                         BlockCase{"O_PON_TODO", Key::Down, 450, NAN}));

// The eyes portal's form drifts at the scroll speed the level had when it was
// made; later speed changes do not reach it.
TEST(EyesSection, PortalFormDriftsAtTheScrollSpeedOfItsMaking) {
    test::Sim sim(room(place("NORMAL", 320, 300) + place("C_EYES", 340, 250)));
    game::set_scroll_motion(*sim.w, 180, 22);
    sim.frame();
    ASSERT_EQ(sim.count("NORMAL"), 0);
    ASSERT_EQ(sim.count("C_EYES"), 0);
    eng::Instance* eyes = sim.one("eyes_0001");
    ASSERT_NE(eyes, nullptr);
    EXPECT_DOUBLE_EQ(eyes->x(), 340 - 22);
    EXPECT_DOUBLE_EQ(eyes->y(), 250);

    game::set_scroll_motion(*sim.w, 180, 31);
    for (int i = 0; i < 8; ++i) {
        const double x = sim.one("eyes_0001")->x();
        sim.frame();
        EXPECT_DOUBLE_EQ(sim.one("eyes_0001")->x() - x, -22) << "frame " << i;
        EXPECT_DOUBLE_EQ(sim.one("eyes_0001")->y(), 250);
    }
}

// Its two pieces hold a drifting form back while they overlap it, but the
// drift itself goes on.
TEST(EyesSection, ItsPiecesDoNotEndTheDrift) {
    test::Sim sim(room(place("NORMAL", 320, 300) + place("C_EYES", 340, 250) + place("O_PON_ARRIBA", 340, 200)));
    sim.frame();
    ASSERT_EQ(sim.count("eyes_0001"), 1);
    int held_back = 0;
    double dx = 0;
    for (int i = 0; i < 10; ++i) {
        const double x = sim.one("eyes_0001")->x();
        sim.frame();
        dx = sim.one("eyes_0001")->x() - x;
        if (dx == 0) ++held_back;
    }
    EXPECT_GT(held_back, 0);
    EXPECT_DOUBLE_EQ(dx, -game::kScrollSpeed);  // drifting again once clear
    EXPECT_DOUBLE_EQ(sim.one("eyes_0001")->hspeed(), -game::kScrollSpeed);
    EXPECT_DOUBLE_EQ(sim.one("eyes_0001")->vspeed(), 0);
}

// The stopper ends the drift and goes; the form stays where it met it.
TEST(EyesSection, StopperEndsTheDrift) {
    test::Sim sim(room(place("NORMAL", 320, 300) + place("C_EYES", 340, 250) + place("object191", 100, 0)));
    sim.frame();
    ASSERT_EQ(sim.count("eyes_0001"), 1);
    int frames = 0;
    while (sim.count("object191") == 1 && frames < 30) {
        sim.frame();
        ++frames;
    }
    ASSERT_EQ(sim.count("object191"), 0);
    const eng::Instance* eyes = sim.one("eyes_0001");
    EXPECT_DOUBLE_EQ(eyes->speed(), 0);
    EXPECT_LT(eyes->x(), 132);  // it overlapped the post
    const double x = eyes->x();
    sim.frames(3);
    EXPECT_DOUBLE_EQ(sim.one("eyes_0001")->x(), x);
}

// A press ends the drift where the form is; the stopper stays for later.
TEST(EyesSection, PressEndsTheDriftAndTheStopperStays) {
    test::Sim sim(room(place("NORMAL", 320, 300) + place("C_EYES", 340, 250) + place("object191", 100, 0)));
    sim.frame();
    sim.press(Key::Down);
    sim.frame();
    const eng::Instance* eyes = sim.one("eyes_0001");
    EXPECT_DOUBLE_EQ(eyes->hspeed(), 0);
    EXPECT_DOUBLE_EQ(eyes->vspeed(), 50);
    EXPECT_DOUBLE_EQ(eyes->x(), 325);
    sim.release(Key::Down);
    sim.frames(5);
    EXPECT_DOUBLE_EQ(sim.one("eyes_0001")->x(), 325);
    EXPECT_EQ(sim.count("object191"), 1);
}

// The stopper halts an eyes form moving any way and keeps its sprite; it
// lets object180 pass.
TEST(EyesSection, StopperHaltsAnyMoveButNotTheDiver) {
    {
        test::Sim sim(room(place("eyes_0001", 320, 400) + place("object191", 330, 0)));
        sim.press(Key::Up);
        sim.frame();
        EXPECT_EQ(sim.count("object191"), 0);
        EXPECT_DOUBLE_EQ(sim.one("eyes_0001")->y(), 350);
        EXPECT_DOUBLE_EQ(sim.one("eyes_0001")->speed(), 0);
        EXPECT_EQ(sprite_of(sim.one("eyes_0001")), "eyes_01");
        sim.frame();
        EXPECT_DOUBLE_EQ(sim.one("eyes_0001")->y(), 350);
    }
    {
        test::Sim sim(room(place("object180", 320, 100) + place("object191", 330, 0)));
        sim.press(Key::Up);
        sim.frames(2);
        EXPECT_EQ(sim.count("object191"), 1);
        EXPECT_DOUBLE_EQ(sim.one("object180")->y(), 200);
    }
}

// On-screen buttons move every eyes_0001; a release counts only over a button.
TEST(EyesSection, ButtonsMoveTheFormAndReleaseOnlyOverAButton) {
    test::Sim sim(room(place("eyes_0001", 320, 328) + place("eyes_arriba", 1000, 100) +
                       place("eyes_abajo", 1000, 400)));
    sim.point(1080, 180);
    sim.press(Button::Left);
    sim.frame();
    EXPECT_DOUBLE_EQ(sim.one("eyes_0001")->y(), 278);
    EXPECT_EQ(sprite_of(sim.one("eyes_0001")), "eyes_01");

    sim.point(600, 600);
    sim.release(Button::Left);
    sim.frame();
    EXPECT_DOUBLE_EQ(sim.one("eyes_0001")->y(), 228);

    sim.point(1080, 480);
    sim.press(Button::Left);
    sim.frame();
    EXPECT_DOUBLE_EQ(sim.one("eyes_0001")->y(), 278);
    EXPECT_EQ(sprite_of(sim.one("eyes_0001")), "eyes_02");

    sim.release(Button::Left);
    sim.frame();
    EXPECT_DOUBLE_EQ(sim.one("eyes_0001")->y(), 278);
    EXPECT_DOUBLE_EQ(sim.one("eyes_0001")->speed(), 0);
    EXPECT_EQ(sprite_of(sim.one("eyes_0001")), "eyes_00");
}

// object180: the main action sends it down; the release stops it and makes
// eyes_0001 (at rest, not by its create handler: direction 90, speed 0).
TEST(EyesSection, DiverGoesDownOnTheActionAndBecomesTheEyesForm) {
    for (bool pointer : {false, true}) {
        SCOPED_TRACE(pointer ? "pointer" : "key");
        test::Sim sim(room(place("object180", 320, 100)));
        pointer ? sim.press(Button::Left) : sim.press(Key::Up);
        sim.frames(2);
        EXPECT_DOUBLE_EQ(sim.one("object180")->y(), 200);
        EXPECT_EQ(sprite_of(sim.one("object180")), "eyes_02");
        pointer ? sim.release(Button::Left) : sim.release(Key::Up);
        sim.frame();
        ASSERT_EQ(sim.count("object180"), 0);
        const eng::Instance* eyes = sim.one("eyes_0001");
        EXPECT_DOUBLE_EQ(eyes->y(), 200);
        EXPECT_DOUBLE_EQ(eyes->speed(), 0);
        EXPECT_DOUBLE_EQ(eyes->direction(), 90);
        // From now on the arrows drive it.
        sim.press(Key::Up);
        sim.frame();
        EXPECT_DOUBLE_EQ(sim.one("eyes_0001")->y(), 150);
    }
}

TEST(EyesSection, DiverIgnoresTheDownArrow) {
    test::Sim sim(room(place("object180", 320, 100)));
    sim.press(Key::Down);
    sim.frames(2);
    EXPECT_DOUBLE_EQ(sim.one("object180")->y(), 100);
    EXPECT_DOUBLE_EQ(sim.one("object180")->speed(), 0);
}

// The buttons show only while an eyes form is in the room; hidden, a press
// on one still moves the form it acts on (none, so nothing).
TEST(EyesSection, ButtonsShowOnlyWithAnEyesForm) {
    struct Case { const char* form; bool shown; };
    for (Case c : {Case{"eyes_0001", true}, Case{"object180", true}, Case{"NORMAL", false}}) {
        test::Sim sim(room(place(c.form, 320, 328) + place("eyes_arriba", 1000, 100) + place("eyes_abajo", 1000, 400)));
        sim.w->drawing = true;
        sim.frame();
        int buttons = 0;
        for (const eng::DrawItem& d : sim.w->draw_list())
            if (d.kind == eng::DrawItem::Sprite && d.y > 90 && d.x > 990) ++buttons;
        EXPECT_EQ(buttons, c.shown ? 2 : 0) << c.form;
    }
    // The eyes form leaves: the buttons go with it.
    test::Sim sim(room(place("eyes_0001", 320, 328) + place("eyes_arriba", 1000, 100)));
    sim.w->drawing = true;
    sim.w->destroy(sim.one("eyes_0001")->id());
    sim.frame();
    for (const eng::DrawItem& d : sim.w->draw_list()) EXPECT_LT(d.x, 990);
}

// A tap on an eyes button is a press and release anywhere for object180.
TEST(EyesSection, DiverTakesAButtonTapAsTheAction) {
    test::Sim sim(room(place("object180", 320, 100) + place("eyes_arriba", 1000, 100)));
    sim.point(1080, 180);
    sim.press(Button::Left);
    sim.frame();
    EXPECT_DOUBLE_EQ(sim.one("object180")->y(), 150);
    sim.release(Button::Left);
    sim.frame();
    EXPECT_EQ(sim.count("eyes_0001"), 1);
    EXPECT_DOUBLE_EQ(sim.one("eyes_0001")->speed(), 0);
}

// object180 closes the gap to its two pieces by up to 12 pixels and stops.
TEST(EyesSection, DiverLandsOnItsPieces) {
    test::Sim sim(room(place("object180", 320, 100) + place("O_PON_ABAJO", 320, 300)));
    sim.press(Key::Up);
    sim.frames(3);
    const eng::Instance* diver = sim.one("object180");
    EXPECT_DOUBLE_EQ(diver->y(), 212);
    EXPECT_DOUBLE_EQ(diver->vspeed(), 0);
}

struct DeathCase {
    const char* form;
    const char* hazard;
    bool dies;
};
void PrintTo(const DeathCase& c, std::ostream* os) { *os << c.form << " on " << c.hazard; }

class EyesDeath : public testing::TestWithParam<DeathCase> {};

TEST_P(EyesDeath, OwnDeathSet) {
    const DeathCase& c = GetParam();
    test::Sim sim(room(place(c.form, 320, 300) + centred(c.hazard, 352, 332)));
    sim.frame();
    EXPECT_EQ(sim.count(c.form), c.dies ? 0 : 1);
    EXPECT_EQ(sim.count(game::name::kDeathMarker), c.dies ? 1 : 0);
    if (c.dies) {
        ASSERT_EQ(sim.w->effects().size(), 1u);
        EXPECT_EQ(sim.w->effects()[0].size, eng::Effect::Large);
        EXPECT_EQ(sim.w->effects()[0].colour, 16711935);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, EyesDeath,
                         testing::Values(DeathCase{"eyes_0001", game::name::kPacmanShot, true},
                                         DeathCase{"eyes_0001", "O_DARK_PACMAN", true},
                                         DeathCase{"eyes_0001", "object123", true},
                                         DeathCase{"eyes_0001", "O_NEBULUS_AZUL", true},
                                         DeathCase{"eyes_0001", "object188", true},
                                         DeathCase{"eyes_0001", "O_PICO_02", false},
                                         DeathCase{"eyes_0001", "O_NEBULUS_VERDE", false},
                                         DeathCase{"eyes_0001", "PAFANTASMA_VOLADOR", false},
                                         DeathCase{"object180", game::name::kPacmanShot, true},
                                         DeathCase{"object180", "O_DARK_PACMAN", true},
                                         DeathCase{"object180", "object123", true},
                                         DeathCase{"object180", "object188", true},
                                         DeathCase{"object180", "O_NEBULUS_AZUL", false},
                                         DeathCase{"object180", "O_PICO_RARO", false},
                                         DeathCase{"object180", "PAFANTASMA_VOLADOR", false}));

TEST(EyesSection, SilentRemoverTakesBothForms) {
    for (const char* f : {"eyes_0001", "object180"}) {
        SCOPED_TRACE(f);
        test::Sim sim(room(place(f, 320, 300) + centred(game::name::kSilentRemover, 352, 332)));
        sim.frame();
        EXPECT_EQ(sim.count(f), 0);
        test::expect_no_death(sim);
    }
}

} // namespace
