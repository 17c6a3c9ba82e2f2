// The green nebula and the pacmen, their shots, the square that knocks a
// pacman away, and the flying ghost.
#include "tests/game/harness.h"

#include "objects/common.h"

#include <string>
#include <vector>

namespace {

using eng::Button;
using eng::Key;

constexpr const char* kRising = "PARADO_PACMAN_VOLADOR_QUE_DISPARA_XD";
constexpr const char* kFalling = "PACMAN_ABAJO";
constexpr const char* kShot = "PACMAN_DISPARO";

std::string room(const std::vector<std::string>& lines) {
    std::string body;
    for (const auto& l : lines) body += l + "\n";
    return test::room(body);
}

std::string at(const std::string& type, int x, int y) {
    return type + " " + std::to_string(x) + " " + std::to_string(y);
}

// The one pacman of the room, whichever way it is going.
eng::Instance* pacman(test::Sim& sim) {
    auto v = sim.all(kRising);
    for (auto* p : sim.all(kFalling)) v.push_back(p);
    return v.size() == 1 ? v[0] : nullptr;
}

struct Step {
    int frame;
    const char* type;
    double x, y;
};

// The pacman fires on a release: a press held for a frame, then let go.
template <typename Input>
void press_and_release(test::Sim& sim, Input in) {
    sim.press(in);
    sim.frame();
    sim.release(in);
    sim.frame();
}

// Plays the frames up to each step's and finds the instance the step names
// (`find` says which) where the step says.
template <size_t N, typename Find>
void walk(test::Sim& sim, const Step (&steps)[N], Find find) {
    int frame = 0;
    for (const Step& s : steps) {
        while (frame < s.frame) {
            sim.frame();
            ++frame;
        }
        SCOPED_TRACE("frame " + std::to_string(frame));
        const eng::Instance* in = find(sim, s);
        ASSERT_NE(in, nullptr);
        EXPECT_EQ(test::name_of(in), s.type);
        EXPECT_EQ(in->x(), s.x);
        EXPECT_EQ(in->y(), s.y);
    }
}

// The one instance of the step's type.
template <size_t N>
void walk(test::Sim& sim, const Step (&steps)[N]) {
    walk(sim, steps, [](test::Sim& in, const Step& s) { return in.count(s.type) == 1 ? in.one(s.type) : nullptr; });
}

// The nebula scrolls into the trigger, turns into the rising pacman there and
// rises straight up from its next step.
TEST(GreenNebula, TurnsIntoARisingPacmanAtTheTrigger) {
    test::Sim sim(room({at("PACMAN_ACTIVADOR", 400, 300), at("O_NEBULUS_VERDE", 460, 300)}));
    const Step steps[] = {
        {1, "O_NEBULUS_VERDE", 445, 300},
        {2, "O_NEBULUS_VERDE", 430, 300},
        {3, kRising, 415, 300},   // the change happens after this frame's motion
        {4, kRising, 415, 292},
        {5, kRising, 415, 284},
        {10, kRising, 415, 244},
    };
    walk(sim, steps);
    EXPECT_EQ(sim.count("O_NEBULUS_VERDE"), 0);
}

TEST(GreenNebula, WithoutATriggerItScrollsOnAsAHazard) {
    test::Sim sim(room({at("O_NEBULUS_VERDE", 900, 300)}));
    sim.frames(20);
    ASSERT_EQ(sim.count("O_NEBULUS_VERDE"), 1);
    EXPECT_EQ(sim.one("O_NEBULUS_VERDE")->x(), 600);
}

// Bounds above and below the pacman's column: it rises to the upper one,
// falls to the lower one, and so on. Its mask spans y+8..y+56.
TEST(Pacmen, BounceBetweenTheBounds) {
    test::Sim sim(room({at(kRising, 400, 300), at("PACMAN_LIMITE", 400, 200), at("PACMAN_LIMITE", 400, 400)}));
    const Step steps[] = {
        {1, kRising, 400, 292},
        {5, kRising, 400, 260},
        {6, kFalling, 400, 252},   // its top (260) went past the upper bound's bottom (264)
        {7, kFalling, 400, 260},
        {17, kFalling, 400, 340},
        {18, kRising, 400, 348},   // its bottom (404) went past the lower bound's top (400)
        {19, kRising, 400, 340},
        {30, kFalling, 400, 252},
    };
    // One pacman, rising or falling.
    walk(sim, steps, [](test::Sim& in, const Step&) { return pacman(in); });
}

// Every pacman fires one shot on every release, the up arrow and the left
// button each counting; no player form is needed.
TEST(Pacmen, FireAShotOnEveryRelease) {
    struct Case {
        const char* what;
        bool up, left;
        int shots;  // with the two pacmen of the room
    };
    const Case cases[] = {
        {"up", true, false, 2},
        {"left button", false, true, 2},
        {"both in one frame", true, true, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::Sim sim(room({at(kRising, 900, 300), at(kFalling, 1000, 100)}));
        if (c.up) sim.press(Key::Up);
        if (c.left) sim.press(Button::Left);
        sim.frame();
        EXPECT_EQ(sim.count(kShot), 0);  // a press fires nothing
        if (c.up) sim.release(Key::Up);
        if (c.left) sim.release(Button::Left);
        sim.frame();
        ASSERT_EQ(sim.count(kShot), c.shots);
        // Fired where each pacman stood when the release came, then moved
        // left 50 in that frame's motion.
        for (eng::Instance* s : sim.all(kShot)) {
            EXPECT_EQ(s->hspeed(), -50);
            EXPECT_EQ(s->vspeed(), 0);
            bool from_rising = s->x() == 850 && s->y() == 292;
            bool from_falling = s->x() == 950 && s->y() == 108;
            EXPECT_TRUE(from_rising || from_falling) << s->x() << "," << s->y();
        }
        sim.frame();
        EXPECT_EQ(sim.count(kShot), c.shots);  // releases only
    }
}

// Neither pacmen nor shots nor the knocked-off pacman belong to the scroll
// group: a stop of the level (a death) or a speed portal leaves them be,
// while the nebula, the square and the ghost stop with the level.
TEST(MovingHazards, OnlyTheScrollersStopWithTheLevel) {
    test::Sim sim(room({at(kRising, 900, 300), at("object293", 100, 500), at("O_NEBULUS_VERDE", 700, 100),
                        at("O_WESIS_CUADRADO_VER", 700, 600), at("PAFANTASMA_VOLADOR", 600, 400)}));
    press_and_release(sim, Key::Up);
    game::set_scroll_motion(sim.world(), 180, 0);
    sim.frame();
    EXPECT_EQ(sim.one(kRising)->vspeed(), -8);
    EXPECT_EQ(sim.one(kRising)->hspeed(), 0);
    EXPECT_EQ(sim.one(kShot)->hspeed(), -50);
    EXPECT_EQ(sim.one("object293")->hspeed(), 15);
    EXPECT_EQ(sim.one("object293")->vspeed(), 0);
    for (const char* t : {"O_NEBULUS_VERDE", "O_WESIS_CUADRADO_VER", "PAFANTASMA_VOLADOR"}) {
        EXPECT_EQ(sim.one(t)->speed(), 0) << t;
    }
    // Still firing after the level stopped.
    press_and_release(sim, Button::Left);
    EXPECT_EQ(sim.count(kShot), 2);
}

// The square scrolls into the rising pacman, knocks it away to the right
// and goes.
TEST(Square, KnocksAPacmanAwayAndGoes) {
    test::Sim sim(room({at(kRising, 400, 300), at("O_WESIS_CUADRADO_VER", 520, 300)}));
    const Step steps[] = {
        {4, kRising, 400, 268},
        {5, "object293", 400, 260},  // square at 445 meets the pacman's mask edge 456
        {6, "object293", 415, 260},
        {10, "object293", 475, 260},
    };
    walk(sim, steps);
    EXPECT_EQ(sim.count("O_WESIS_CUADRADO_VER"), 0);
    // Knocked off, it fires no more.
    press_and_release(sim, Key::Up);
    EXPECT_EQ(sim.count(kShot), 0);
}

TEST(Square, WithNoPacmanItScrollsOnHarmlessly) {
    test::Sim sim(room({at("NORMAL", 320, 516), at("O_PISO_01", 320, 576), at("O_WESIS_CUADRADO_VER", 400, 516)}));
    sim.frames(10);
    EXPECT_EQ(sim.count("NORMAL"), 1);
    EXPECT_EQ(sim.count("O_MUERTE_01"), 0);
    ASSERT_EQ(sim.count("O_WESIS_CUADRADO_VER"), 1);
    EXPECT_EQ(sim.one("O_WESIS_CUADRADO_VER")->x(), 250);
}

// Which of the moving hazards a resting normal cube dies on.
TEST(MovingHazards, OnlyTheNebulaTheShotAndTheGhostKill) {
    struct Case {
        const char* type;
        bool kills;
    };
    const Case cases[] = {
        {"O_NEBULUS_VERDE", true},
        {kShot, true},
        {"PAFANTASMA_VOLADOR", true},
        {kRising, false},
        {kFalling, false},
        {"object293", false},
        {"O_WESIS_CUADRADO_VER", false},
        {"PACMAN_ACTIVADOR", false},
        {"PACMAN_LIMITE", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // The hazard overlaps the cube from the start; a placed shot stands still.
        test::Sim sim(room({at("NORMAL", 320, 516), at("O_PISO_01", 320, 576), at(c.type, 330, 516)}));
        sim.frame();
        EXPECT_EQ(sim.count("NORMAL"), c.kills ? 0 : 1);
        EXPECT_EQ(sim.count("O_MUERTE_01"), c.kills ? 1 : 0);
    }
}

// The ghost paints itself white in every step, whatever a theme left on it.
TEST(FlyingGhost, IsWhiteAgainEveryStep) {
    test::Sim sim(room({at("PAFANTASMA_VOLADOR", 800, 300)}));
    eng::Instance* g = sim.one("PAFANTASMA_VOLADOR");
    for (int32_t theme : {16711680, 255, 65535}) {
        g->set_blend(theme);
        g->set_alpha(0.5);
        sim.frame();
        EXPECT_EQ(g->blend(), 16777215);
        EXPECT_EQ(g->alpha(), 1);
    }
    EXPECT_EQ(g->x(), 800 - 3 * 15);
}

// Shots go on past the left edge and are dropped once they are far beyond
// the restart walls.
TEST(Pacmen, ShotsFarOffToTheLeftAreDropped) {
    test::Sim sim(room({at(kRising, 0, 300)}));
    press_and_release(sim, Key::Up);
    ASSERT_EQ(sim.count(kShot), 1);
    sim.frames(18);
    ASSERT_EQ(sim.count(kShot), 1);
    EXPECT_EQ(sim.one(kShot)->x(), -50 * 19);
    sim.frames(5);
    EXPECT_EQ(sim.count(kShot), 0);
}

} // namespace
