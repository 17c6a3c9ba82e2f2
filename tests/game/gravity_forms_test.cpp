// Gravity balls and gravity switchers: the swap on every press (twice in one
// frame for a key and a pointer press), pulls and cap, pads, the switchers'
// reverse-pad swap and trails, deaths.
#include "tests/game/flying_room.h"

#include "objects/player/form_rules.h"

#include <ostream>
#include <string>
#include <vector>

namespace {

using eng::Button;
using eng::Key;
using eng::TypeId;
namespace form = game::form;
using flying::centred;
using flying::floor_row;
using flying::place;
using flying::room;

enum Input { kNone = 0, kKey = 1, kPointer = 2, kBoth = 3 };

void press(test::Sim& sim, int input) {
    if (input & kKey) sim.press(Key::Up);
    if (input & kPointer) sim.press(Button::Left);
}

// The one form in the room, whichever of the four it is now.
eng::Instance* the_form(test::Sim& sim) {
    eng::Instance* found = nullptr;
    int n = 0;
    for (const char* t : {"GRAVITY_READY_1", "GRAVITY_READY_2", "object295", "object292"}) {
        for (eng::Instance* in : sim.all(t)) {
            found = in;
            ++n;
        }
    }
    if (n != 1) {
        ADD_FAILURE() << "expected one gravity form, found " << n;
        return nullptr;
    }
    return found;
}

std::string type_of(const eng::Instance* in) { return in ? game::registry().name(in->type()) : "(none)"; }

// Vertical displacement of the form in each of `n` frames, with `input`
// pressed in the first.
std::vector<double> moves(test::Sim& sim, int n, int input = kNone) {
    std::vector<double> out;
    for (int i = 0; i < n; ++i) {
        const eng::Instance* in = the_form(sim);
        if (in == nullptr) break;
        const double before = in->y();
        if (i == 0) press(sim, input);
        sim.frame();
        in = the_form(sim);
        if (in == nullptr) break;
        out.push_back(in->y() - before);
    }
    return out;
}

TEST(GravityBall, PressedOnTheFloorRisesOnePixelThenFallsUp) {
    test::Sim sim(room(floor_row(576) + place("GRAVITY_READY_1", 320, 516)));
    sim.frames(2);
    ASSERT_DOUBLE_EQ(the_form(sim)->y(), 516);

    // The up twin's ground test still finds the floor in the press frame.
    EXPECT_EQ(moves(sim, 4, kKey), (std::vector<double>{-1, -3.5, -6, -8.5}));
    EXPECT_EQ(type_of(the_form(sim)), "GRAVITY_READY_2");
}

TEST(GravityBall, PressedAgainstTheCeilingFallsAtOnce) {
    test::Sim sim(room(floor_row(0) + place("GRAVITY_READY_2", 320, 64)));
    sim.frames(2);
    ASSERT_DOUBLE_EQ(the_form(sim)->y(), 64);
    ASSERT_DOUBLE_EQ(the_form(sim)->vspeed(), 0);

    EXPECT_EQ(moves(sim, 2, kPointer), (std::vector<double>{3.5, 7}));
    EXPECT_EQ(type_of(the_form(sim)), "GRAVITY_READY_1");
}

// An up form on a floor has no gravity at all: it takes two presses to leave.
TEST(GravityBall, UpBallOnAFloorNeedsTwoPresses) {
    test::Sim sim(room(floor_row(576) + place("GRAVITY_READY_2", 320, 516)));
    sim.frames(2);
    EXPECT_DOUBLE_EQ(the_form(sim)->y(), 516);

    EXPECT_EQ(moves(sim, 1, kKey), std::vector<double>{0});
    EXPECT_EQ(type_of(the_form(sim)), "GRAVITY_READY_1");
    sim.release(Key::Up);
    sim.frame();
    EXPECT_DOUBLE_EQ(the_form(sim)->y(), 516);

    EXPECT_EQ(moves(sim, 2, kKey), (std::vector<double>{-1, -3.5}));
    EXPECT_EQ(type_of(the_form(sim)), "GRAVITY_READY_2");
}

// One frame in the air from a given vertical speed: the swap (or none), then
// the new type's pull and cap.
struct AirCase {
    const char* start;
    double vspeed;
    int input;
    const char* end;
    double vspeed_after;
};
void PrintTo(const AirCase& c, std::ostream* os) { *os << c.start << " at " << c.vspeed << ", input " << c.input; }

class GravityFormInAir : public testing::TestWithParam<AirCase> {};

TEST_P(GravityFormInAir, OneFrame) {
    const AirCase& c = GetParam();
    test::Sim sim(room(place(c.start, 320, 300)));
    the_form(sim)->set_vspeed(c.vspeed);
    press(sim, c.input);
    sim.frame();
    const eng::Instance* in = the_form(sim);
    ASSERT_NE(in, nullptr);
    EXPECT_EQ(type_of(in), c.end);
    EXPECT_DOUBLE_EQ(in->vspeed(), c.vspeed_after);
    EXPECT_DOUBLE_EQ(in->hspeed(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Table, GravityFormInAir,
    testing::Values(
        // A down form's press discards its fall: -1, then the up pull.
        AirCase{"GRAVITY_READY_1", 30, kKey, "GRAVITY_READY_2", -3.5},
        AirCase{"GRAVITY_READY_1", 30, kPointer, "GRAVITY_READY_2", -3.5},
        // An up form's press keeps its speed.
        AirCase{"GRAVITY_READY_2", -20, kKey, "GRAVITY_READY_1", -16.5},
        AirCase{"object295", 10, kKey, "object292", -4},
        AirCase{"object292", -10, kPointer, "object295", -7},
        // Key and pointer in one frame swap twice: back to the same type, -1.
        AirCase{"GRAVITY_READY_1", 30, kBoth, "GRAVITY_READY_1", 2.5},
        AirCase{"GRAVITY_READY_2", -20, kBoth, "GRAVITY_READY_2", -3.5},
        AirCase{"object295", 10, kBoth, "object295", 2},
        AirCase{"object292", -10, kBoth, "object292", -4},
        // Only downward speed is cut, to 40.
        AirCase{"GRAVITY_READY_1", 60, kNone, "GRAVITY_READY_1", 43.5},
        AirCase{"GRAVITY_READY_2", 60, kNone, "GRAVITY_READY_2", 37.5},
        AirCase{"GRAVITY_READY_2", -60, kNone, "GRAVITY_READY_2", -62.5},
        AirCase{"object295", 50, kNone, "object295", 43},
        AirCase{"object292", -100, kNone, "object292", -103}));

// A pad replaces the vertical speed in the collision phase; the next frame's
// move shows the cap (downward values above 40 are cut) and the pull.
struct PadCase {
    const char* start;
    const char* pad;
    const char* end;    // type right after the touch
    double vspeed;      // right after the touch
    double next_move;
};
void PrintTo(const PadCase& c, std::ostream* os) { *os << c.start << " on " << c.pad; }

class GravityFormPad : public testing::TestWithParam<PadCase> {};

TEST_P(GravityFormPad, SetsTheSpeed) {
    const PadCase& c = GetParam();
    test::Sim sim(room(place(c.start, 320, 300) + centred(c.pad, 350, 330)));
    sim.frame();
    const eng::Instance* in = the_form(sim);
    ASSERT_NE(in, nullptr);
    EXPECT_EQ(type_of(in), c.end);
    EXPECT_DOUBLE_EQ(in->vspeed(), c.vspeed);
    const double y = in->y();
    sim.frame();
    ASSERT_NE(the_form(sim), nullptr);
    EXPECT_DOUBLE_EQ(the_form(sim)->y() - y, c.next_move);
}

INSTANTIATE_TEST_SUITE_P(
    Table, GravityFormPad,
    testing::Values(
        PadCase{"GRAVITY_READY_1", game::name::kJumpPad, "GRAVITY_READY_1", -65, -61.5},
        PadCase{"GRAVITY_READY_1", game::name::kStrongPad, "GRAVITY_READY_1", -130, -126.5},
        PadCase{"GRAVITY_READY_1", game::name::kReversePad, "GRAVITY_READY_1", 65, 43.5},
        // Same signs for the up ball: the pads throw it the same way.
        PadCase{"GRAVITY_READY_2", game::name::kJumpPad, "GRAVITY_READY_2", -45, -47.5},
        PadCase{"GRAVITY_READY_2", game::name::kStrongPad, "GRAVITY_READY_2", -90, -92.5},
        PadCase{"GRAVITY_READY_2", game::name::kReversePad, "GRAVITY_READY_2", 45, 37.5},
        PadCase{"object295", game::name::kJumpPad, "object295", -24, -21},
        PadCase{"object295", game::name::kStrongPad, "object295", -130, -127},
        PadCase{"object292", game::name::kJumpPad, "object292", -24, -27},
        PadCase{"object292", game::name::kStrongPad, "object292", -130, -133},
        // The reverse pad swaps a switcher with -1, either way round.
        PadCase{"object295", game::name::kReversePad, "object292", -1, -4},
        PadCase{"object292", game::name::kReversePad, "object295", -1, 2}));

// Riding the reverse pad does not shield a switcher from a spike it touches
// in the same frame.
TEST(GravitySwitcher, DiesOnASpikeWhileOnTheReversePad) {
    test::Sim sim(room(place("object295", 320, 300) + centred(game::name::kReversePad, 350, 330) +
                       centred("O_NEBULUS_ROJO", 350, 330)));
    sim.frame();
    EXPECT_EQ(sim.count("O_MUERTE_01"), 1);
    EXPECT_EQ(sim.count("object295") + sim.count("object292"), 0);
}

// A switcher swaps in every frame it still overlaps the reverse pad.
TEST(GravitySwitcher, SwapsInEveryFrameOnTheReversePad) {
    test::Sim sim(room(place("object295", 320, 300) + centred(game::name::kReversePad, 350, 330)));
    const TypeId pad = game::T(game::name::kReversePad);
    int swaps = 0;
    for (int i = 0; i < 12; ++i) {
        const std::string before = type_of(the_form(sim));
        sim.frame();
        eng::Instance* in = the_form(sim);
        ASSERT_NE(in, nullptr);
        // Handlers do not move the form, so it overlaps the pad now exactly
        // when it did in this frame's collision phase.
        const bool touched = sim.w->meeting_at(in->id(), in->x(), in->y(), pad);
        const std::string want = !touched ? before : before == "object295" ? "object292" : "object295";
        EXPECT_EQ(type_of(in), want) << "frame " << i;
        if (touched) {
            ++swaps;
            EXPECT_DOUBLE_EQ(in->vspeed(), -1);
        }
    }
    EXPECT_GE(swaps, 2);
}

struct TrailCase {
    const char* type;
    const char* trail;  // nullptr: none
};
void PrintTo(const TrailCase& c, std::ostream* os) { *os << c.type; }

class GravityFormTrail : public testing::TestWithParam<TrailCase> {};

TEST_P(GravityFormTrail, OnePerFrameMovingLeft) {
    const TrailCase& c = GetParam();
    test::Sim sim(room(place(c.type, 320, 300)));
    sim.frames(3);
    for (const char* t : {"DOWN_SWITCHER_TRAIL", "UP_SWITCHER_TRAIL"}) {
        const bool mine = c.trail != nullptr && std::string(t) == c.trail;
        ASSERT_EQ(sim.count(t), mine ? 3 : 0) << t;
        if (!mine) continue;
        for (const eng::Instance* tr : sim.all(t)) {
            EXPECT_DOUBLE_EQ(tr->hspeed(), -game::kScrollSpeed);
            EXPECT_DOUBLE_EQ(tr->vspeed(), 0);
        }
        // The newest one was left where the form stood in this frame's step.
        const eng::Instance* newest = sim.all(t).back();
        EXPECT_DOUBLE_EQ(newest->x(), 320 - game::kScrollSpeed);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, GravityFormTrail,
                         testing::Values(TrailCase{"GRAVITY_READY_1", nullptr},
                                         TrailCase{"GRAVITY_READY_2", nullptr},
                                         TrailCase{"object295", "DOWN_SWITCHER_TRAIL"},
                                         TrailCase{"object292", "UP_SWITCHER_TRAIL"}));

class GravityFormDeath : public testing::TestWithParam<const char*> {};

// Every member of the standard death set kills each of the four, with the
// marker at the room's origin and the purple burst where the form was.
TEST_P(GravityFormDeath, StandardDeathSet) {
    const std::string f = GetParam();
    for (TypeId hazard : form::hazards()) {
        const std::string h = game::registry().name(hazard);
        SCOPED_TRACE(h);
        test::Sim sim(room(place(f, 320, 300) + centred(h, 350, 330)));
        sim.frame();
        EXPECT_EQ(sim.count(f.c_str()), 0);
        ASSERT_EQ(sim.count(game::name::kDeathMarker), 1);
        EXPECT_DOUBLE_EQ(sim.one(game::name::kDeathMarker)->hspeed(), -6);
        ASSERT_EQ(sim.w->effects().size(), 1u);
        const eng::Effect& e = sim.w->effects()[0];
        EXPECT_EQ(e.size, eng::Effect::Large);
        EXPECT_EQ(e.colour, form::kPurple);
        EXPECT_DOUBLE_EQ(e.x, 320);
    }
}

TEST_P(GravityFormDeath, SilentRemoverLeavesNoMarker) {
    const std::string f = GetParam();
    test::Sim sim(room(place(f, 320, 300) + centred(game::name::kSilentRemover, 350, 330)));
    sim.frame();
    EXPECT_EQ(sim.count(f.c_str()), 0);
    EXPECT_EQ(sim.count(game::name::kDeathMarker), 0);
    EXPECT_TRUE(sim.w->effects().empty());
}

INSTANTIATE_TEST_SUITE_P(Forms, GravityFormDeath,
                         testing::Values("GRAVITY_READY_1", "GRAVITY_READY_2", "object295", "object292"));

// Falling onto a floor: the landing closes the gap, pixel by pixel, and the
// ball rests there.
TEST(GravityBall, LandsOnTheFloorAndRests) {
    test::Sim sim(room(floor_row(576) + place("GRAVITY_READY_1", 320, 400)));
    sim.frames(12);
    EXPECT_GT(the_form(sim)->y(), 515);
    EXPECT_LE(the_form(sim)->y(), 516);
    EXPECT_DOUBLE_EQ(the_form(sim)->vspeed(), 0);
    EXPECT_DOUBLE_EQ(the_form(sim)->gravity(), 0);
}

} // namespace
