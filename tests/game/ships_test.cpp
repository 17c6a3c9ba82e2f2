// Ships: a gravity of 1 that the action reverses, the cap in the end step,
// landing, deaths and trails.
#include "tests/game/flying_room.h"

#include "objects/player/form_rules.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using eng::Button;
using eng::Key;
using flying::centred;
using test::expect_died;
using test::expect_no_death;
using flying::moves;
using test::place;
using test::room;

constexpr int kHeight = 40;
constexpr int kWidth = 60;

enum class Start { Air, Floor, Ceiling };
enum class Input { Key, Mouse, Both };
void PrintTo(Input i, std::ostream* os) { *os << (i == Input::Key ? "Key" : i == Input::Mouse ? "Mouse" : "Both"); }

// A flight: where the ship starts at rest, the action per frame ('H' held,
// '.' not), and the vertical move it makes in each of those frames.
struct Flight {
    const char* name;
    const char* ship;
    Start start;
    std::string input;
    std::vector<double> want;
};
void PrintTo(const Flight& f, std::ostream* os) { *os << f.name; }

std::vector<double> count_up(int from, int to, double sign = 1) {
    std::vector<double> v;
    for (int i = from; i <= to; ++i) v.push_back(sign * i);
    return v;
}

std::vector<double> join(std::vector<double> a, const std::vector<double>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::vector<Flight> flights() {
    return {
        // Falls 1, 2, ... 20, then 21 a frame: capped at 20 after each end
        // step, pulled once more before moving.
        {"ShipFallsToItsCap", "object298", Start::Air, std::string(24, '.'),
         join(count_up(1, 20), {21, 21, 21, 21})},
        // Its rise under its own gravity has no cap.
        {"UpsideDownShipRisesWithoutLimit", "object299", Start::Air, std::string(30, '.'), count_up(1, 30, -1)},
        // The held climb has no cap either.
        {"ShipHeldClimbsWithoutLimit", "object298", Start::Air, std::string(25, 'H'), count_up(1, 25, -1)},
        // The upside-down ship's held dive is capped like the ship's fall.
        {"UpsideDownShipHeldDiveIsCapped", "object299", Start::Air, std::string(23, 'H'),
         join(count_up(1, 20), {21, 21, 21})},
        {"ShipHeldFromRestOnAFloor", "object298", Start::Floor, "HHH", {-1, -2, -3}},
        {"UpsideDownShipHeldFromACeiling", "object299", Start::Ceiling, "HHH", {1, 2, 3}},
        // Released while climbing: 1 a frame slower each frame, then falls.
        {"ShipReleasedWhileClimbing", "object298", Start::Air, "HHHHH.......",
         {-1, -2, -3, -4, -5, -4, -3, -2, -1, 0, 1, 2}},
        // At rest on its ground it is pulled in, put back and landed.
        {"ShipRestsOnAFloor", "object298", Start::Floor, ".....", {0, 0, 0, 0, 0}},
        {"UpsideDownShipRestsAgainstACeiling", "object299", Start::Ceiling, ".....", {0, 0, 0, 0, 0}},
        // Held into a ceiling the ship stops against it and rests there.
        {"ShipHeldIntoACeilingRests", "object298", Start::Ceiling, "HHH", {0, 0, 0}},
    };
}

class ShipFlight : public testing::TestWithParam<std::tuple<Flight, Input>> {};

TEST_P(ShipFlight, MovesFrameByFrame) {
    const Flight& f = std::get<0>(GetParam());
    const Input input = std::get<1>(GetParam());
    std::string body;
    double y = 300;
    if (f.start == Start::Floor) {
        body = test::ground_row(576);
        y = 576 - kHeight;
    } else if (f.start == Start::Ceiling) {
        body = test::ground_row(0);
        y = 64;
    }
    test::Sim sim(room(body + place(f.ship, 320, y)));
    sim.frame();  // a placed ship has no gravity until its first end step
    ASSERT_DOUBLE_EQ(sim.one(f.ship)->y(), y);

    auto act = [&](bool down) {
        if (input != Input::Mouse) down ? sim.press(Key::Up) : sim.release(Key::Up);
        if (input != Input::Key) down ? sim.press(Button::Left) : sim.release(Button::Left);
    };
    const std::vector<double> got = moves(sim, f.ship, int(f.input.size()), [&](int i) {
        const bool held = f.input[size_t(i)] == 'H';
        const bool was = i > 0 && f.input[size_t(i) - 1] == 'H';
        if (held != was) act(held);
    });
    EXPECT_EQ(got, f.want);
    EXPECT_EQ(sim.count("O_MUERTE_01"), 0);
    // The gravity stands at 1 in the released direction after every end step.
    const eng::Instance* s = sim.one(f.ship);
    ASSERT_NE(s, nullptr);
    EXPECT_DOUBLE_EQ(s->gravity(), 1);
    EXPECT_DOUBLE_EQ(s->gravity_direction(), std::string(f.ship) == "object298" ? 270 : 90);
    EXPECT_LE(s->vspeed(), 20);
}

std::string flight_name(const testing::TestParamInfo<std::tuple<Flight, Input>>& info) {
    return std::string(std::get<0>(info.param).name) + "_" + testing::PrintToString(std::get<1>(info.param));
}

INSTANTIATE_TEST_SUITE_P(Table, ShipFlight,
                         testing::Combine(testing::ValuesIn(flights()),
                                          testing::Values(Input::Key, Input::Mouse, Input::Both)),
                         flight_name);

TEST(Ship, FallsOntoTheFloorStopsShortAtMostNineAndSettles) {
    test::Sim sim(room(test::ground_row(576) + place("object298", 320, -700)));
    double stopped_short = 0;  // largest gap left by a landing
    sim.frame();               // a placed ship keeps still in its first frame
    for (int i = 0; i < 80; ++i) {
        sim.frame();
        const eng::Instance* s = sim.one("object298");
        ASSERT_NE(s, nullptr);
        const double gap = 576 - (s->y() + kHeight);
        EXPECT_GE(gap, 0) << "frame " << i;
        EXPECT_LE(s->vspeed(), 20);
        if (s->vspeed() == 0 && gap > 0) stopped_short = std::max(stopped_short, gap);
    }
    EXPECT_LE(stopped_short, 9);
    EXPECT_DOUBLE_EQ(sim.one("object298")->y(), 576 - kHeight);
}

// Deaths: the standard death set less O_PICO_05, which the ships pass.
struct DeathCase {
    const char* partner;
    bool dies;
};

class ShipDeath : public testing::TestWithParam<std::tuple<DeathCase, const char*>> {};
void PrintTo(const std::tuple<DeathCase, const char*>& p, std::ostream* os) {
    *os << std::get<1>(p) << " on " << std::get<0>(p).partner;
}

TEST_P(ShipDeath, Reaction) {
    const DeathCase& c = std::get<0>(GetParam());
    const char* ship = std::get<1>(GetParam());
    // In its first frame a placed ship keeps still.
    test::Sim sim(room(place(ship, 320, 300) + centred(c.partner, 320 + kWidth / 2.0, 300 + kHeight / 2.0)));
    sim.frame();
    if (c.dies) {
        expect_died(sim, ship, 320, 300);
    } else {
        EXPECT_EQ(sim.count(ship), 1);
        expect_no_death(sim);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, ShipDeath,
    testing::Combine(testing::Values(DeathCase{"O_PICO_05", false}, DeathCase{"O_PICO_RARO", true},
                                     DeathCase{"O_PICO_PEQUE", true}, DeathCase{"O_NEBULUS_AZUL", true},
                                     DeathCase{"object188", true}, DeathCase{"O_NEBULUS_VERDE", true},
                                     DeathCase{"PAFANTASMA_VOLADOR", true},
                                     DeathCase{game::name::kPacmanShot, true}),
                     testing::Values("object298", "object299")));

TEST(Ship, SilentRemoverLeavesNoMarkerNoEffect) {
    for (const char* ship : {"object298", "object299"}) {
        SCOPED_TRACE(ship);
        test::Sim sim(room(place(ship, 320, 300) + centred("death_sufle", 350, 320)));
        sim.frame();
        EXPECT_EQ(sim.count(ship), 0);
        expect_no_death(sim);
    }
}

TEST(Ship, LeavesItsOwnTrailEachFrameMovingLeftAt15) {
    for (const auto& [ship, trail] :
         {std::pair{"object298", "SHIP_TRAIL"}, std::pair{"object299", "UPSIDE_DOWN_SHIP_TRAIL"}}) {
        SCOPED_TRACE(ship);
        test::Sim sim(room(place(ship, 320, 300)));
        std::vector<double> ys;
        for (int i = 0; i < 3; ++i) {
            ys.push_back(sim.one(ship)->y());
            sim.frame();
        }
        const auto trails = sim.all(trail);
        ASSERT_EQ(trails.size(), 3u);
        for (size_t i = 0; i < trails.size(); ++i) {
            EXPECT_DOUBLE_EQ(trails[i]->y(), ys[i]);
            EXPECT_DOUBLE_EQ(trails[i]->x(), 320 - 15.0 * double(3 - i));
            EXPECT_DOUBLE_EQ(trails[i]->speed(), 15);
            EXPECT_DOUBLE_EQ(trails[i]->direction(), 180);
        }
    }
}

} // namespace
