// Orbs on the four cubes, the used orb, and the hang states.
#include "tests/game/harness.h"

#include "objects/common.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

using eng::Button;
using eng::Key;

enum class Held { None, Up, Left, Both };

const char* held_name(Held h) {
    switch (h) {
        case Held::None: return "none";
        case Held::Up: return "up";
        case Held::Left: return "left";
        case Held::Both: return "both";
    }
    return "?";
}

void hold(test::Sim& sim, Held h) {
    if (h == Held::Up || h == Held::Both) sim.press(Key::Up);
    if (h == Held::Left || h == Held::Both) sim.press(Button::Left);
}

std::string room(const std::vector<std::string>& lines) {
    std::string body;
    for (const auto& l : lines) body += l + "\n";
    return test::room(body);
}

std::string at(const std::string& type, double x, double y) {
    return type + " " + std::to_string(static_cast<int>(x)) + " " + std::to_string(static_cast<int>(y));
}

// A cube in mid air, placed so that the orb scrolling left overlaps it after
// the first frame's motion whatever way the cube falls.
struct OrbCase {
    const char* cube;
    const char* orb;
    double pull;            // the cube's first-frame vertical speed in the air
    const char* cube_after; // nullptr: the cube is gone
    const char* orb_after;
    double vspeed;          // after the first frame (the orb's value, or the pull when kept)
    double next_dy;         // how far the result moves in the second frame
};

// Jump orb, flip orb, flip-jump orb, hang orb, high-jump orb on each cube.
const OrbCase kOrbCases[] = {
    {"NORMAL", "O_DOBLE_01", 3.5, "NORMAL", "object187", -25, -21.5},
    {"NORMAL", "O_DOBLE_02", 3.5, "ANTI_NORMAL", "object187", 3.5, 1.0},
    {"NORMAL", "O_DOBLE_03", 3.5, "ANTI_NORMAL", "object187", 25, 17.5},   // 25 capped at 20
    {"NORMAL", "O_DOBLE_04", 3.5, nullptr, "ANTIPEROSNAJE_NEW", 0, 0},
    {"NORMAL", "O_DOBLE_05", 3.5, "NORMAL", "object187", -50, -46.5},
    {"ANTI_NORMAL", "O_DOBLE_01", -2.5, "ANTI_NORMAL", "object187", 25, 17.5},
    {"ANTI_NORMAL", "O_DOBLE_02", -2.5, "NORMAL", "object187", -2.5, 1.0},
    {"ANTI_NORMAL", "O_DOBLE_03", -2.5, "NORMAL", "object187", -25, -21.5},
    {"ANTI_NORMAL", "O_DOBLE_04", -2.5, nullptr, "PERSONAJE_NEW", 0, 0},
    {"ANTI_NORMAL", "O_DOBLE_05", -2.5, "ANTI_NORMAL", "object187", 50, 17.5},
    {"ROBOT_VERSION_3", "O_DOBLE_01", 7, "ROBOT_VERSION_3", "object187", -45, -38},
    {"ROBOT_VERSION_3", "O_DOBLE_02", 7, "object289", "object187", 7, 0},
    {"ROBOT_VERSION_3", "O_DOBLE_03", 7, "object289", "object187", 35, 28},  // under the cap of 40
    {"ROBOT_VERSION_3", "O_DOBLE_04", 7, nullptr, "MINI_ANTI_NORMAL_NEW", 0, 0},
    {"ROBOT_VERSION_3", "O_DOBLE_05", 7, "ROBOT_VERSION_3", "object187", -60, -53},
    {"object289", "O_DOBLE_01", -7, "object289", "object187", 45, 33},
    {"object289", "O_DOBLE_02", -7, "ROBOT_VERSION_3", "object187", -7, 0},
    {"object289", "O_DOBLE_03", -7, "ROBOT_VERSION_3", "object187", -35, -28},
    {"object289", "O_DOBLE_04", -7, nullptr, "MINI_NORMAL__NEW", 0, 0},
    {"object289", "O_DOBLE_05", -7, "object289", "object187", 60, 33},
};

TEST(CubeOnOrb, EveryOrbOnEveryCubeWithEachInput) {
    for (const OrbCase& c : kOrbCases) {
        for (Held h : {Held::None, Held::Up, Held::Left, Held::Both}) {
            SCOPED_TRACE(std::string(c.cube) + " on " + c.orb + ", held " + held_name(h));
            test::Sim sim(room({at(c.cube, 320, 300), at(c.orb, 330, 300)}));
            hold(sim, h);
            sim.frame();

            if (h == Held::None) {
                // Nothing held: the orb stays live and scrolls on.
                ASSERT_EQ(sim.count(c.cube), 1);
                EXPECT_EQ(sim.one(c.cube)->vspeed(), c.pull);
                ASSERT_EQ(sim.count(c.orb), 1);
                EXPECT_EQ(sim.one(c.orb)->x(), 315);
                continue;
            }

            ASSERT_EQ(sim.count(c.orb_after), 1);
            eng::Instance* orb = sim.one(c.orb_after);
            EXPECT_EQ(sim.count(c.orb), 0);
            if (!c.cube_after) {
                // The hang orb: the cube is gone and nothing else of it is left.
                for (const char* cube : {"NORMAL", "ANTI_NORMAL", "ROBOT_VERSION_3", "object289"})
                    EXPECT_EQ(sim.count(cube), 0) << cube;
                EXPECT_EQ(sim.count("O_MUERTE_01"), 0);
                double x = orb->x(), y = orb->y();
                sim.frame();
                EXPECT_EQ(orb->x(), x);
                EXPECT_EQ(orb->y(), y);
                continue;
            }
            ASSERT_EQ(sim.count(c.cube_after), 1);
            if (std::string(c.cube_after) != c.cube) {
                EXPECT_EQ(sim.count(c.cube), 0);
            }
            eng::Instance* cube = sim.one(c.cube_after);
            EXPECT_EQ(cube->vspeed(), c.vspeed);
            EXPECT_EQ(cube->hspeed(), 0);
            double y = cube->y();
            sim.frame();
            EXPECT_EQ(cube->y() - y, c.next_dy);
            // The used orb keeps the orb's motion and does nothing more.
            EXPECT_EQ(orb->hspeed(), -15);
            EXPECT_EQ(sim.count(c.cube_after), 1);
        }
    }
}

// The cube rests on a floor, the orb scrolls into it with the action held
// all along: it fires in the first frame of the overlap, not before. The
// upside-down cube on a floor can neither fall nor jump, so it waits there.
TEST(CubeOnOrb, FiresInTheFirstFrameOfTheOverlap) {
    std::vector<std::string> lines = {at("ANTI_NORMAL", 320, 516), at("O_DOBLE_04", 440, 516)};
    for (int x = 0; x < 1280; x += 64) lines.push_back(at("O_PISO_01", x, 576));
    test::Sim sim(room(lines));
    sim.press(Key::Up);
    // Orb mask left edge: 444 - 15k, cube right edge 380: first overlap at k = 5.
    for (int k = 1; k <= 4; ++k) {
        sim.frame();
        ASSERT_EQ(sim.count("O_DOBLE_04"), 1) << "frame " << k;
        ASSERT_EQ(sim.count("ANTI_NORMAL"), 1) << "frame " << k;
        EXPECT_EQ(sim.one("ANTI_NORMAL")->y(), 516) << "frame " << k;
    }
    sim.frame();
    EXPECT_EQ(sim.count("ANTI_NORMAL"), 0);
    ASSERT_EQ(sim.count("PERSONAJE_NEW"), 1);
    EXPECT_EQ(sim.one("PERSONAJE_NEW")->x(), 440 - 15 * 5);
}

// A frame's collisions reach a cube in the order landing, pads, orbs,
// hazards: each case overlaps two of them at once with the action held.
TEST(CubeOnOrb, CollisionsRunLandingPadsOrbsThenHazards) {
    struct Case {
        const char* what;
        std::vector<std::string> others;
        double y0, vspeed0;     // the normal cube at x 320, and its speed
        bool alive;
        double y, vspeed;       // after the frame, when alive
        int used_orbs;
    };
    std::vector<std::string> floor;
    for (int x = 0; x < 1280; x += 64) floor.push_back(at("O_PISO_01", x, 576));
    auto with_floor = [&](std::vector<std::string> v) {
        v.insert(v.end(), floor.begin(), floor.end());
        return v;
    };
    const Case cases[] = {
        // Falling 23.5 into the floor: set down on it (10 px), then the orb
        // sends it up. Orb first would leave it 12 px higher, at rest.
        {"landing, then the jump orb", with_floor({at("O_DOBLE_01", 345, 500)}), 506, 20, true, 516, -25, 1},
        // The same fall onto a jump pad lying on the floor.
        {"landing, then the jump pad", with_floor({at("O_SALTO_01", 335, 512)}), 506, 20, true, 516, -34, 0},
        // In mid air on both: the orb has the last word.
        {"the jump pad, then the jump orb", {at("O_SALTO_01", 318, 252), at("O_DOBLE_01", 330, 300)}, 300, 0, true,
         303.5, -25, 1},
        // The orb is spent before the spike kills.
        {"the jump orb, then the spike", {at("O_DOBLE_01", 330, 300), at("O_PICO_RARO", 330, 280)}, 300, 0, false, 0,
         0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> lines = c.others;
        lines.push_back(at("NORMAL", 320, c.y0));
        test::Sim sim(room(lines));
        eng::Instance* cube = sim.one("NORMAL");
        ASSERT_NE(cube, nullptr);
        cube->set_vspeed(c.vspeed0);
        sim.press(Key::Up);
        sim.frame();
        EXPECT_EQ(sim.count("object187"), c.used_orbs);
        ASSERT_EQ(sim.count("NORMAL"), c.alive ? 1 : 0);
        EXPECT_EQ(sim.count("O_MUERTE_01"), c.alive ? 0 : 1);
        if (!c.alive) continue;
        EXPECT_EQ(cube->y(), c.y);
        EXPECT_EQ(cube->vspeed(), c.vspeed);
    }
}

TEST(Orbs, ColoursAreRepaintedEveryStepButTheHangOrbs) {
    struct Case {
        const char* orb;
        int32_t colour;  // -1: left as it was
    };
    const Case cases[] = {
        {"O_DOBLE_01", 65535},
        {"O_DOBLE_02", 16744448},
        {"O_DOBLE_03", 65280},
        {"O_DOBLE_04", -1},
        {"O_DOBLE_05", 8388863},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.orb);
        test::Sim sim(room({at(c.orb, 600, 300)}));
        eng::Instance* orb = sim.one(c.orb);
        // As a theme would leave it between two frames.
        orb->set_blend(123);
        orb->set_alpha(0.25);
        sim.frame();
        if (c.colour < 0) {
            EXPECT_EQ(orb->blend(), 123);
            EXPECT_EQ(orb->alpha(), 0.25);
        } else {
            EXPECT_EQ(orb->blend(), c.colour);
            EXPECT_EQ(orb->alpha(), 1);
        }
    }
}

// The orbs scroll with the level; the used orb and the hang state do not.
TEST(Orbs, UsedOrbKeepsTheSpeedItWasUsedAt) {
    test::Sim sim(room({at("NORMAL", 320, 300), at("O_DOBLE_01", 330, 300), at("O_DOBLE_02", 900, 300),
                        at("O_DOBLE_04", 1000, 300)}));
    game::set_scroll_motion(sim.world(), 180, 31);  // as a speed portal does
    sim.press(Key::Up);
    sim.frame();
    ASSERT_EQ(sim.count("object187"), 1);
    eng::Instance* used = sim.one("object187");
    EXPECT_EQ(used->blend(), 65535);  // the orb's last colour stays
    game::set_scroll_motion(sim.world(), 180, 0);  // as the death marker does
    sim.frame();
    EXPECT_EQ(used->hspeed(), -31);
    EXPECT_EQ(sim.one("O_DOBLE_02")->hspeed(), 0);
    EXPECT_EQ(sim.one("O_DOBLE_04")->hspeed(), 0);
    EXPECT_EQ(used->blend(), 65535);
}

TEST(Orbs, PlacedUsedOrbDriftsLeftAt22) {
    test::Sim sim(room({at("object187", 600, 300)}));
    sim.frame();
    EXPECT_EQ(sim.one("object187")->x(), 578);
}

// Each hang state, made from the hang orb by its cube: it holds still while
// the action stays down (leaving a trail if it has one), and a release turns
// it into the cube of the other gravity, which starts from rest.
TEST(HangStates, HoldStillThenLetGoAsTheOtherCube) {
    struct Case {
        const char* cube;
        const char* hang;
        const char* released;
        double pull;
        bool trail;
    };
    const Case cases[] = {
        {"ANTI_NORMAL", "PERSONAJE_NEW", "NORMAL", 3.5, true},
        {"object289", "MINI_NORMAL__NEW", "ROBOT_VERSION_3", 7, false},
        {"NORMAL", "ANTIPEROSNAJE_NEW", "ANTI_NORMAL", -2.5, true},
        {"ROBOT_VERSION_3", "MINI_ANTI_NORMAL_NEW", "object289", -7, false},
    };
    for (const Case& c : cases) {
        for (Held h : {Held::Up, Held::Left}) {
            SCOPED_TRACE(std::string(c.hang) + ", held " + held_name(h));
            test::Sim sim(room({at(c.cube, 320, 300), at("O_DOBLE_04", 330, 300)}));
            hold(sim, h);
            sim.frame();
            ASSERT_EQ(sim.count(c.hang), 1);
            eng::Instance* hang = sim.one(c.hang);
            // Made at the orb's place after the orb's motion of that frame.
            EXPECT_EQ(hang->x(), 315);
            EXPECT_EQ(hang->y(), 300);
            // The level going still or speeding up does not reach it.
            game::set_scroll_motion(sim.world(), 180, 41);
            for (int k = 1; k <= 5; ++k) {
                sim.frame();
                EXPECT_EQ(hang->x(), 315);
                EXPECT_EQ(hang->y(), 300);
                EXPECT_EQ(sim.count("RASTRO_COLGADO"), c.trail ? k : 0);
            }
            if (h == Held::Up) sim.release(Key::Up);
            else sim.release(Button::Left);
            sim.frame();
            EXPECT_EQ(sim.count(c.hang), 0);
            ASSERT_EQ(sim.count(c.released), 1);
            eng::Instance* cube = sim.one(c.released);
            EXPECT_EQ(cube->x(), 315);
            EXPECT_EQ(cube->vspeed(), c.pull);
            EXPECT_EQ(cube->y(), 300 + c.pull);
        }
    }
}

// A tap (press and release between two frames) on the hang orb does what a
// press held for one frame does: the hang state lets go in the next frame,
// and from then on the two runs are the same, frame by frame.
TEST(HangStates, ATapIsAOneFramePress) {
    for (const char* cube : {"NORMAL", "ANTI_NORMAL", "ROBOT_VERSION_3", "object289"}) {
        for (bool key : {true, false}) {
            SCOPED_TRACE(std::string(cube) + (key ? ", up" : ", left"));
            const std::string r = room({at(cube, 320, 300), at("O_DOBLE_04", 330, 300)});
            test::Sim tap(r), held(r);
            auto press = [&](test::Sim& s) { key ? s.press(Key::Up) : s.press(Button::Left); };
            auto release = [&](test::Sim& s) { key ? s.release(Key::Up) : s.release(Button::Left); };
            press(tap);
            release(tap);
            press(held);
            tap.frame();
            held.frame();
            release(held);
            for (int f = 2; f <= 8; ++f) {
                SCOPED_TRACE(f);
                tap.frame();
                held.frame();
                const std::vector<eng::Id> a = tap.w->all_instances(), b = held.w->all_instances();
                ASSERT_EQ(a.size(), b.size());
                for (size_t i = 0; i < a.size(); ++i) {
                    const eng::Instance &x = tap.w->at(a[i]), &y = held.w->at(b[i]);
                    EXPECT_EQ(x.type(), y.type());
                    EXPECT_EQ(x.x(), y.x());
                    EXPECT_EQ(x.y(), y.y());
                    EXPECT_EQ(x.vspeed(), y.vspeed());
                }
            }
            for (const char* h : {"PERSONAJE_NEW", "MINI_NORMAL__NEW", "ANTIPEROSNAJE_NEW", "MINI_ANTI_NORMAL_NEW"})
                EXPECT_EQ(tap.count(h), 0) << h << " stuck";
        }
    }
}

TEST(HangStates, ReleasingEitherOfTwoHeldInputsLetsGo) {
    for (bool release_up : {true, false}) {
        SCOPED_TRACE(release_up ? "release up" : "release left");
        test::Sim sim(room({at("NORMAL", 320, 300), at("O_DOBLE_04", 330, 300)}));
        hold(sim, Held::Both);
        sim.frames(3);
        ASSERT_EQ(sim.count("ANTIPEROSNAJE_NEW"), 1);
        if (release_up) sim.release(Key::Up);
        else sim.release(Button::Left);
        sim.frame();
        EXPECT_EQ(sim.count("ANTIPEROSNAJE_NEW"), 0);
        EXPECT_EQ(sim.count("ANTI_NORMAL"), 1);
    }
}

// What each hazard does to each hang state touching it.
TEST(HangStates, WhatEndsThemAndWhatPassesThrough) {
    enum Outcome { Passes, Dies, TurnsIntoCubeThenDies };
    const char* hangs[] = {"PERSONAJE_NEW", "MINI_NORMAL__NEW", "ANTIPEROSNAJE_NEW", "MINI_ANTI_NORMAL_NEW"};
    struct Case {
        const char* other;
        Outcome big;   // the first three hang states
        Outcome mini_upside;
    };
    const Case cases[] = {
        {"PAFANTASMA_VOLADOR", Dies, Dies},
        {"O_NEBULUS_LILA", Dies, TurnsIntoCubeThenDies},
        {"O_NEBULUS_AZUL", Dies, TurnsIntoCubeThenDies},
        {"object188", Dies, TurnsIntoCubeThenDies},
        {"O_PICO_RARO", Passes, Passes},
        {"O_NEBULUS_ROJO", Passes, Passes},
        {"O_NEBULUS_VERDE", Passes, Passes},
        {"PACMAN_DISPARO", Passes, Passes},
        {"death_sufle", Passes, Passes},
        {"O_PISO_01", Passes, Passes},
        {"O_DOBLE_01", Passes, Passes},
    };
    for (const Case& c : cases) {
        for (const char* hang : hangs) {
            SCOPED_TRACE(std::string(hang) + " touching " + c.other);
            Outcome want = std::string(hang) == "MINI_ANTI_NORMAL_NEW" ? c.mini_upside : c.big;
            test::Sim sim(room({at(hang, 320, 300), at(c.other, 330, 300)}));
            sim.press(Key::Up);  // held, so an orb would fire if the hang reacted to it
            std::vector<eng::Effect> effects;
            for (int k = 0; k < 2; ++k) {
                sim.frame();
                const auto& e = sim.world().effects();
                effects.insert(effects.end(), e.begin(), e.end());
            }
            switch (want) {
                case Passes:
                    EXPECT_EQ(sim.count(hang), 1);
                    EXPECT_EQ(sim.count("O_MUERTE_01"), 0);
                    if (sim.count(hang) == 1) {
                        EXPECT_EQ(sim.one(hang)->x(), 320);
                        EXPECT_EQ(sim.one(hang)->y(), 300);
                    }
                    break;
                case Dies:
                    EXPECT_EQ(sim.count(hang), 0);
                    EXPECT_EQ(sim.count("O_MUERTE_01"), 1);
                    ASSERT_EQ(effects.size(), 1u);
                    EXPECT_EQ(effects.back().size, eng::Effect::Large);
                    EXPECT_EQ(effects.back().colour, 11148408);
                    EXPECT_EQ(effects.back().x, 320);
                    break;
                case TurnsIntoCubeThenDies:
                    // It becomes the upside-down mini cube, which then dies on
                    // the hazard it still touches, with the mini cube's effect.
                    EXPECT_EQ(sim.count(hang), 0);
                    EXPECT_EQ(sim.count("object289"), 0);
                    EXPECT_EQ(sim.count("O_MUERTE_01"), 1);
                    ASSERT_EQ(effects.size(), 1u);
                    EXPECT_EQ(effects.back().size, eng::Effect::Medium);
                    EXPECT_EQ(effects.back().colour, 255);
                    break;
            }
        }
    }
}

} // namespace

namespace {

// Two killers touched in the same frame still make one death.
TEST(HangStates, TwoKillersAtOnceMakeOneDeath) {
    test::Sim sim(room({at("ANTIPEROSNAJE_NEW", 320, 300), at("PAFANTASMA_VOLADOR", 330, 300),
                        at("O_NEBULUS_LILA", 325, 300)}));
    sim.frame();
    EXPECT_EQ(sim.count("ANTIPEROSNAJE_NEW"), 0);
    EXPECT_EQ(sim.count("O_MUERTE_01"), 1);
    EXPECT_EQ(sim.world().effects().size(), 1u);
}

} // namespace
