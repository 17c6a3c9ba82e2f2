// Flying saucers: impulses on every press, the pull, the cap, landing, deaths
// and trails.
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
using test::ground_row;
using test::place;
using test::room;

// Side of the saucer's square in pixels, 32 for the two minis and 60 for any other name. The tests
// derive resting heights from it: on a floor at 576 a mini stands at y 544 and a full-size saucer
// at 516.
int size_of(const std::string& type) { return type == "object290" || type == "object300" ? 32 : 60; }

// On the floor there is no pull, so the first frame moves by the whole impulse of -17, and 1.5 is
// added in each later frame. The twelve rising moves add up to -105 and the thirteenth is +1,
// which gives the final y of 412.
TEST(FlyingSaucer, PressOnTheFloorRisesTwelveFramesThenFalls) {
    test::Sim sim(room(ground_row(576) + place("object48", 320, 516)));
    sim.frames(2);  // resting: no gravity, no motion
    EXPECT_DOUBLE_EQ(sim.one("object48")->y(), 516);
    EXPECT_DOUBLE_EQ(sim.one("object48")->gravity(), 0);

    sim.press(Key::Up);
    const std::vector<double> got = moves(sim, "object48", 13);
    const std::vector<double> want{-17, -15.5, -14, -12.5, -11, -9.5, -8, -6.5, -5, -3.5, -2, -0.5, 1};
    EXPECT_EQ(got, want);
    EXPECT_DOUBLE_EQ(sim.one("object48")->y(), 516 - 105 + 1);
}

// The first frame of a press: the full value on a floor (no gravity there),
// less one frame of pull in the air.
struct PressCase {
    const char* type;
    bool on_floor;
    // Change of y in the frame of the press, negative upwards. An upside-down saucer is thrown
    // down and pulled up, so its values are positive: 17 - 1.5 = 15.5, and for the mini 25 - 3 =
    // 22.
    double first_move;
};

class SaucerPress : public testing::TestWithParam<PressCase> {};
void PrintTo(const PressCase& c, std::ostream* os) { *os << c.type << (c.on_floor ? " on the floor" : " in the air"); }

TEST_P(SaucerPress, FirstFrameMove) {
    const PressCase& c = GetParam();
    const int h = size_of(c.type);
    // At y 300 even the full-size saucer ends at 360, 216 pixels above the floor row, so no move
    // in the table can reach the floor and be cut short by it.
    const double y = c.on_floor ? 576 - h : 300;
    test::Sim sim(room(ground_row(576) + place(c.type, 320, y)));
    sim.press(Key::Up);
    EXPECT_EQ(moves(sim, c.type, 1), std::vector<double>{c.first_move});
}

// The upside-down saucers appear in the air only, because their impulse points into the floor;
// PressIntoAFloorIsPutBackAndLanded covers that case.
INSTANTIATE_TEST_SUITE_P(Table, SaucerPress,
                         testing::Values(PressCase{"object48", true, -17}, PressCase{"object48", false, -15.5},
                                         PressCase{"object290", true, -25}, PressCase{"object290", false, -22},
                                         PressCase{"nave_locasss", false, 15.5},
                                         PressCase{"object300", false, 22}));

// By the second press the speed has decayed to -14. Replacing it gives -17 + 1.5 = -15.5 again,
// where adding would give -29.5.
TEST(FlyingSaucer, PressesReplaceTheSpeedAndNeverAddUp) {
    test::Sim sim(room(place("object48", 320, 300)));
    sim.press(Key::Up);
    sim.frame();
    EXPECT_DOUBLE_EQ(sim.one("object48")->vspeed(), -15.5);
    // Up goes through a release so that the next press is a new one and not the same key still
    // held.
    sim.release(Key::Up);
    sim.frame();
    // A second press in the air sets -17 again, whatever the speed was.
    sim.press(Key::Up);
    EXPECT_EQ(moves(sim, "object48", 1), std::vector<double>{-15.5});
}

// Both inputs start the same impulse. Counted as two that add up, they would move the saucer by
// -34 + 1.5 = -32.5 in this frame.
TEST(FlyingSaucer, KeyAndButtonInOneFrameAreOnePress) {
    test::Sim sim(room(place("object48", 320, 300)));
    sim.press(Key::Up);
    sim.press(Button::Left);
    EXPECT_EQ(moves(sim, "object48", 1), std::vector<double>{-15.5});
}

// Up is never released here. An impulse repeated while the key is held would give -15.5 in all
// three frames, while the expected moves shrink by the pull of 1.5.
TEST(FlyingSaucer, HoldingDoesNothingAfterThePress) {
    test::Sim sim(room(place("object48", 320, 300)));
    sim.press(Key::Up);
    EXPECT_EQ(moves(sim, "object48", 3), (std::vector<double>{-15.5, -14, -12.5}));
}

// A freely falling saucer is cut to 44 in its step, then pulled once more.
struct FallCase {
    const char* type;
    // The cap of 44 plus one frame of pull: 44 + 1.5 = 45.5 for object48 and 44 + 3 = 47 for
    // object290.
    double fastest;  // per frame, positive is down
};

class SaucerFall : public testing::TestWithParam<FallCase> {};
void PrintTo(const FallCase& c, std::ostream* os) { *os << c.type; }

TEST_P(SaucerFall, CappedInTheStepBeforeThePull) {
    const FallCase& c = GetParam();
    // There is no floor in this room, so nothing interrupts the fall. At 1.5 a frame the speed
    // passes 44 in frame 30, with 45, and is 45.5 from frame 31 on, well inside the 40 frames run.
    test::Sim sim(room(place(c.type, 320, -4000)));
    const std::vector<double> got = moves(sim, c.type, 40);
    for (double d : got) EXPECT_LE(d, c.fastest);
    // The last two moves must both equal the limit, which shows that the speed has settled there
    // and is not just passing through.
    EXPECT_DOUBLE_EQ(got.back(), c.fastest);
    EXPECT_DOUBLE_EQ(got[got.size() - 2], c.fastest);
}

INSTANTIATE_TEST_SUITE_P(Table, SaucerFall,
                         testing::Values(FallCase{"object48", 45.5}, FallCase{"object290", 47}));

// After 40 frames the moves reach -60 and, for object300, -120, both beyond the 44 that limits the
// other saucers, so a cap applied here would show. The start at y 6000 leaves room for the whole
// climb of 1230 or 2460 pixels.
TEST(UpsideDownSaucer, RisesFasterAndFasterWithNoCap) {
    for (const char* type : {"nave_locasss", "object300"}) {
        SCOPED_TRACE(type);
        const double pull = std::string(type) == "object300" ? 3 : 1.5;
        test::Sim sim(room(place(type, 320, 6000)));
        const std::vector<double> got = moves(sim, type, 40);
        for (size_t i = 0; i < got.size(); ++i) EXPECT_DOUBLE_EQ(got[i], -pull * double(i + 1));
    }
}

TEST(FlyingSaucer, LandsFromFullSpeedAndSettlesOnTheFloor) {
    for (const char* type : {"object48", "object290"}) {
        SCOPED_TRACE(type);
        const int h = size_of(type);
        // The drop from -1200 is long enough to reach the capped speed before the floor, and 60
        // frames leave time to land and then close the gap that is left.
        test::Sim sim(room(ground_row(576) + place(type, 320, -1200)));
        double stopped_short = 0;  // largest gap left by a landing
        for (int i = 0; i < 60; ++i) {
            sim.frame();
            const eng::Instance* s = sim.one(type);
            ASSERT_NE(s, nullptr);
            const double gap = 576 - (s->y() + h);
            EXPECT_GE(gap, 0) << "frame " << i;  // never ends a frame inside the floor
            // Speed 0 above the floor means the landing stopped the saucer early. The gap may last
            // for some frames, but the checks after the loop want the saucer exactly on the floor.
            if (s->vspeed() == 0 && gap > 0) stopped_short = std::max(stopped_short, gap);
        }
        // The landing closes at most 12 of the last frame's 45.5 (47) pixels.
        EXPECT_LE(stopped_short, h == 60 ? 33.5 : 35);
        EXPECT_DOUBLE_EQ(sim.one(type)->y(), 576 - h);
        EXPECT_DOUBLE_EQ(sim.one(type)->vspeed(), 0);
        EXPECT_DOUBLE_EQ(sim.one(type)->gravity(), 0);
        EXPECT_EQ(sim.count("O_MUERTE_01"), 0);
    }
}

// The press sends the saucer down into the floor it rests on. Each round must end at y 516 with
// speed and gravity 0, and three separate presses show that no offset or speed builds up from one
// to the next.
TEST(UpsideDownSaucer, PressIntoAFloorIsPutBackAndLanded) {
    test::Sim sim(room(ground_row(576) + place("nave_locasss", 320, 516)));
    sim.frame();
    for (int i = 0; i < 3; ++i) {
        sim.press(Key::Up);
        sim.frame();
        sim.release(Key::Up);
        EXPECT_DOUBLE_EQ(sim.one("nave_locasss")->y(), 516);
        EXPECT_DOUBLE_EQ(sim.one("nave_locasss")->vspeed(), 0);
        EXPECT_DOUBLE_EQ(sim.one("nave_locasss")->gravity(), 0);
    }
}

// Unlike a floor, a ceiling clears only the speed. Gravity stays 1.5 in direction 90, which is up,
// so the saucer is pushed against the tiles again in each frame without moving into them.
TEST(UpsideDownSaucer, KeepsItsPullAgainstACeiling) {
    // Ceiling bottom at y 64.
    test::Sim sim(room(ground_row(0) + place("nave_locasss", 320, 64)));
    for (int i = 0; i < 4; ++i) {
        sim.frame();
        const eng::Instance* s = sim.one("nave_locasss");
        ASSERT_NE(s, nullptr);
        EXPECT_DOUBLE_EQ(s->y(), 64);
        EXPECT_DOUBLE_EQ(s->vspeed(), 0);
        EXPECT_DOUBLE_EQ(s->gravity(), 1.5);
        EXPECT_DOUBLE_EQ(s->gravity_direction(), 90);
    }
}

// Deaths: every saucer on every type of the standard death set, O_PICO_05 and
// O_NEBULUS_AZUL included, with the same large purple effect.
struct DeathCase {
    const char* saucer;
    const char* hazard;
};

class SaucerDeath : public testing::TestWithParam<DeathCase> {};
void PrintTo(const DeathCase& c, std::ostream* os) { *os << c.saucer << " on " << c.hazard; }

// The hazard is centred on the saucer, so they overlap whatever the saucer's size, and one frame
// is enough for the death. The position handed to expect_died is the saucer's origin, not its
// centre.
TEST_P(SaucerDeath, MarkerAtTheOriginFireworkAtTheSaucer) {
    const DeathCase& c = GetParam();
    const int h = size_of(c.saucer);
    const double y = 576 - h;  // resting on the floor: the saucer keeps still
    test::Sim sim(room(ground_row(576) + place(c.saucer, 320, y) + centred(c.hazard, 320 + h / 2.0, y + h / 2.0)));
    sim.frame();
    expect_died(sim, c.saucer, 320, y);
}

// Pairs each of the four saucers with each of the six hazards, 24 cases, so a saucer that lacks
// one of the death handlers fails under its own name.
std::vector<DeathCase> death_cases() {
    std::vector<DeathCase> v;
    for (const char* s : {"object48", "object290", "nave_locasss", "object300"}) {
        for (const char* hz : {"O_PICO_05", "O_NEBULUS_AZUL", "O_PICO_RARO", "O_NEBULUS_VERDE",
                               "PAFANTASMA_VOLADOR", game::name::kPacmanShot}) {
            v.push_back({s, hz});
        }
    }
    return v;
}

INSTANTIATE_TEST_SUITE_P(Table, SaucerDeath, testing::ValuesIn(death_cases()));

// death_sufle takes the saucer away without a death: the count drops to 0, yet there is no marker
// or effect, and the floor tiles keep their speed of 15.
TEST(FlyingSaucer, SilentRemoverLeavesNoMarkerNoEffect) {
    for (const char* type : {"object48", "object290", "nave_locasss", "object300"}) {
        SCOPED_TRACE(type);
        const int h = size_of(type);
        test::Sim sim(room(ground_row(576) + place(type, 320, 576 - h) + centred("death_sufle", 320 + h / 2.0, 576 - h / 2.0)));
        sim.frame();
        EXPECT_EQ(sim.count(type), 0);
        expect_no_death(sim);
        // The level keeps scrolling.
        EXPECT_DOUBLE_EQ(sim.all("O_PISO_01")[0]->speed(), 15);
    }
}

// The two full-size saucers leave a trail each frame where they stand; the
// minis leave none.
struct TrailCase {
    const char* saucer;
    const char* trail;  // nullptr: none
};

class SaucerTrail : public testing::TestWithParam<TrailCase> {};
void PrintTo(const TrailCase& c, std::ostream* os) { *os << c.saucer; }

TEST_P(SaucerTrail, OneEachFrameMovingLeftAt15) {
    const TrailCase& c = GetParam();
    test::Sim sim(room(place(c.saucer, 320, 300)));
    std::vector<double> ys;
    for (int i = 0; i < 3; ++i) {
        // The height is read before the frame because the trail is left in the step, before the
        // saucer moves. Read afterwards, it would be off by that frame's fall.
        ys.push_back(sim.one(c.saucer)->y());
        sim.frame();
    }
    if (c.trail == nullptr) {
        // A mini must leave neither kind of trail, so both types are counted and not just the one
        // of its own direction.
        for (const char* t : {"SAUCER_TRAIL", "UPSIDE_DOWN_SAUCER_TRAIL"}) EXPECT_EQ(sim.count(t), 0);
        return;
    }
    const auto trails = sim.all(c.trail);
    ASSERT_EQ(trails.size(), 3u);
    for (size_t i = 0; i < trails.size(); ++i) {
        EXPECT_DOUBLE_EQ(trails[i]->y(), ys[i]);  // where the saucer stood in its step
        // A trail already moves in the frame that creates it. After three frames the oldest has
        // moved 45 pixels to x 275, the next is at 290 and the newest at 305.
        EXPECT_DOUBLE_EQ(trails[i]->x(), 320 - 15.0 * double(3 - i));
        EXPECT_DOUBLE_EQ(trails[i]->speed(), 15);
        EXPECT_DOUBLE_EQ(trails[i]->direction(), 180);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, SaucerTrail,
                         testing::Values(TrailCase{"object48", "SAUCER_TRAIL"},
                                         TrailCase{"nave_locasss", "UPSIDE_DOWN_SAUCER_TRAIL"},
                                         TrailCase{"object290", nullptr}, TrailCase{"object300", nullptr}));

// All three pads are centred on the middle of the saucer, (350, 330). The moves 1.5 and 3 are
// those of a free fall, so no pad has changed its speed.
TEST(FlyingSaucer, PassesThroughPads) {
    test::Sim sim(room(place("object48", 320, 300) + centred("O_SALTO_01", 350, 330) +
                       centred("OSALTOBAJO_01", 350, 330) + centred("object197", 350, 330)));
    EXPECT_EQ(moves(sim, "object48", 2), (std::vector<double>{1.5, 3}));
}

} // namespace
