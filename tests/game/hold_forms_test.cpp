// Hold forms: base forms that turn into their held state while the action is
// down, the held motion of 16 less or plus the pull left set (16, 10, 22),
// releases, ground, pads and deaths.
#include "tests/game/flying_room.h"

#include "objects/player/form_rules.h"

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace {

using eng::Button;
using eng::Key;
using eng::TypeId;
using flying::centred;
using flying::floor_row;
using flying::place;
using flying::room;
namespace form = game::form;

constexpr const char* kHoldForms[] = {"object148", "object294", "object297", "object296"};

// The one hold form in the room, whichever of the four it is now.
eng::Instance* the_form(test::Sim& sim) {
    eng::Instance* found = nullptr;
    int n = 0;
    for (const char* t : kHoldForms) {
        for (eng::Instance* in : sim.all(t)) {
            found = in;
            ++n;
        }
    }
    if (n != 1) {
        ADD_FAILURE() << "expected one hold form, found " << n;
        return nullptr;
    }
    return found;
}

std::string type_of(const eng::Instance* in) { return in ? game::registry().name(in->type()) : "(none)"; }

// Vertical displacement of the form in each of `n` frames.
std::vector<double> moves(test::Sim& sim, int n) {
    std::vector<double> out;
    for (int i = 0; i < n; ++i) {
        const eng::Instance* in = the_form(sim);
        if (in == nullptr) break;
        const double before = in->y();
        sim.frame();
        in = the_form(sim);
        if (in == nullptr) break;
        out.push_back(in->y() - before);
    }
    return out;
}

// Held from rest, from the air, against a ceiling: the held state moves 16
// and the gravity the base form left set adds or takes away its 6.
struct HeldCase {
    const char* name;
    const char* start;
    double y;
    std::string ground;
    int settle;                 // frames before the action goes down
    std::vector<double> moves;  // while held
    const char* held;           // the held state
};
void PrintTo(const HeldCase& c, std::ostream* os) { *os << c.name; }

class HoldFormHeld : public testing::TestWithParam<HeldCase> {};

TEST_P(HoldFormHeld, MovesPerFrame) {
    const HeldCase& c = GetParam();
    test::Sim sim(room(c.ground + place(c.start, 320, c.y)));
    sim.frames(c.settle);
    sim.press(Key::Up);
    EXPECT_EQ(moves(sim, static_cast<int>(c.moves.size())), c.moves);
    EXPECT_EQ(type_of(the_form(sim)), c.held);
    EXPECT_DOUBLE_EQ(the_form(sim)->hspeed(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Table, HoldFormHeld,
    testing::Values(
        HeldCase{"DownFormOnTheFloor", "object148", 516, floor_row(576), 2, {-16, -16, -16}, "object294"},
        HeldCase{"DownFormInTheAir", "object148", 300, "", 1, {-10, -10, -10}, "object294"},
        HeldCase{"UpFormAgainstTheCeiling", "object297", 64, floor_row(0), 2, {10, 10, 10}, "object296"},
        HeldCase{"UpFormInTheAir", "object297", 300, "", 1, {10, 10, 10}, "object296"}),
    [](const testing::TestParamInfo<HeldCase>& i) { return std::string(i.param.name); });

// Released, the base form keeps the held state's speed and its pull takes over.
TEST(HoldForm, ReleasedKeepsItsRiseAndIsPulledBack) {
    test::Sim sim(room(place("object148", 320, 300)));
    sim.frame();
    sim.press(Button::Left);
    EXPECT_EQ(moves(sim, 3), (std::vector<double>{-10, -10, -10}));
    sim.release(Button::Left);
    EXPECT_EQ(moves(sim, 3), (std::vector<double>{-4, 2, 8}));
    EXPECT_EQ(type_of(the_form(sim)), "object148");
}

// A dive into the floor makes the down-pulled base form; held on, it rises
// with the up pull the up form left set: 22 a frame.
TEST(HoldForm, DiveIntoTheFloorBecomesTheDownFormAndRisesTwentyTwo) {
    test::Sim sim(room(floor_row(576) + place("object297", 320, 300)));
    sim.frame();
    sim.press(Key::Up);
    int frames = 0;
    double y_before = 0;
    while (type_of(the_form(sim)) != "object148" && frames < 40) {
        y_before = the_form(sim)->y();
        sim.frame();
        ++frames;
    }
    ASSERT_EQ(type_of(the_form(sim)), "object148");
    // Put back where it stood before the frame's motion; no landing move.
    EXPECT_DOUBLE_EQ(the_form(sim)->y(), y_before);
    EXPECT_DOUBLE_EQ(the_form(sim)->vspeed(), 10);
    EXPECT_EQ(moves(sim, 2), (std::vector<double>{-22, -22}));
    EXPECT_EQ(type_of(the_form(sim)), "object294");
}

// From rest on the floor there is no pull to add: 16.
TEST(HoldForm, DiveFromRestOnTheFloorRisesSixteen) {
    test::Sim sim(room(floor_row(576) + place("object297", 320, 516)));
    sim.frames(2);
    sim.press(Key::Up);
    EXPECT_EQ(moves(sim, 1), std::vector<double>{0});
    EXPECT_EQ(type_of(the_form(sim)), "object148");
    EXPECT_EQ(moves(sim, 2), (std::vector<double>{-16, -16}));
}

// Held against a ceiling: put back and made the base form in every collision
// phase, the held state again in every input phase; it stays until released.
TEST(HoldForm, HeldAgainstTheCeilingStaysUntilReleased) {
    test::Sim sim(room(floor_row(0) + place("object148", 320, 80)));
    sim.frame();
    sim.press(Key::Up);
    sim.frames(2);
    const double y = the_form(sim)->y();
    for (int i = 0; i < 4; ++i) {
        sim.frame();
        EXPECT_EQ(type_of(the_form(sim)), "object148");
        EXPECT_DOUBLE_EQ(the_form(sim)->y(), y);
    }
    sim.release(Key::Up);
    sim.frames(4);
    EXPECT_GT(the_form(sim)->y(), y);
}

// Held against a ceiling, the form still dies on a hazard that reaches it:
// touching the ground must not shield it from the spikes in the same frame.
TEST(HoldForm, HeldAgainstTheCeilingStillDiesOnAHazard) {
    test::Sim sim(room(floor_row(0) + place("object148", 320, 80) + centred("O_NEBULUS_ROJO", 600, 100)));
    sim.frame();
    sim.press(Key::Up);
    for (int i = 0; i < 40 && sim.count("O_MUERTE_01") == 0; ++i) sim.frame();
    EXPECT_EQ(sim.count("O_MUERTE_01"), 1);
    for (const char* t : kHoldForms) EXPECT_EQ(sim.count(t), 0) << t;
}

// With both inputs down, releasing one leaves the other in charge.
TEST(HoldForm, TwoInputsReleasingTheKeyKeepsTheHeldState) {
    test::Sim sim(room(floor_row(576) + place("object148", 320, 516)));
    sim.frames(2);
    sim.press(Key::Up);
    sim.press(Button::Left);
    EXPECT_EQ(moves(sim, 2), (std::vector<double>{-16, -16}));
    // The key's release makes the base form, the pointer's held handler the
    // held state again, both before the step.
    sim.release(Key::Up);
    EXPECT_EQ(moves(sim, 1), std::vector<double>{-16});
    EXPECT_EQ(type_of(the_form(sim)), "object294");
}

TEST(HoldForm, TwoInputsReleasingThePointerLeavesOneBaseFrame) {
    test::Sim sim(room(floor_row(576) + place("object148", 320, 516)));
    sim.frames(2);
    sim.press(Key::Up);
    sim.press(Button::Left);
    EXPECT_EQ(moves(sim, 2), (std::vector<double>{-16, -16}));
    // The key's held handler runs before the pointer's release: one frame as
    // the base form, whose step sets the pull of 6 in the air.
    sim.release(Button::Left);
    EXPECT_EQ(moves(sim, 1), std::vector<double>{-10});
    EXPECT_EQ(type_of(the_form(sim)), "object148");
    EXPECT_EQ(moves(sim, 1), std::vector<double>{-10});
    EXPECT_EQ(type_of(the_form(sim)), "object294");
}

// Pads give every one of the four the same absolute speeds.
struct PadCase {
    const char* start;
    const char* pad;
    double vspeed;     // right after the touch
    double next_move;  // the next frame, unheld: cap and pull; NAN for held states
};
void PrintTo(const PadCase& c, std::ostream* os) { *os << c.start << " on " << c.pad; }

class HoldFormPad : public testing::TestWithParam<PadCase> {};

TEST_P(HoldFormPad, SetsTheSpeed) {
    const PadCase& c = GetParam();
    test::Sim sim(room(place(c.start, 320, 300) + centred(c.pad, 350, 330)));
    sim.frame();
    ASSERT_NE(the_form(sim), nullptr);
    EXPECT_EQ(type_of(the_form(sim)), c.start);
    EXPECT_DOUBLE_EQ(the_form(sim)->vspeed(), c.vspeed);
    if (std::isnan(c.next_move)) return;
    EXPECT_EQ(moves(sim, 1), std::vector<double>{c.next_move});
}

INSTANTIATE_TEST_SUITE_P(Table, HoldFormPad,
                         testing::Values(PadCase{"object148", game::name::kJumpPad, -35, -29},
                                         PadCase{"object148", game::name::kStrongPad, -75, -69},
                                         PadCase{"object148", game::name::kReversePad, 37, 43},
                                         PadCase{"object297", game::name::kJumpPad, -35, -41},
                                         PadCase{"object297", game::name::kStrongPad, -75, -81},
                                         PadCase{"object297", game::name::kReversePad, 37, 31},
                                         PadCase{"object294", game::name::kStrongPad, -75, NAN},
                                         PadCase{"object294", game::name::kReversePad, 37, NAN},
                                         PadCase{"object296", game::name::kJumpPad, -35, NAN},
                                         PadCase{"object296", game::name::kStrongPad, -75, NAN}));

// On a held state the pad's speed lasts only if the action is let go in the
// very next input phase.
TEST(HoldForm, HeldStateKeepsAPadSpeedOnlyWhenReleasedAtOnce) {
    const std::string body = place("object148", 320, 300) + centred(game::name::kStrongPad, 350, 330);
    {
        test::Sim sim(room(body));
        sim.press(Key::Up);
        sim.frame();
        ASSERT_DOUBLE_EQ(the_form(sim)->vspeed(), -75);
        sim.release(Key::Up);
        EXPECT_EQ(moves(sim, 1), std::vector<double>{-69});
        EXPECT_EQ(type_of(the_form(sim)), "object148");
    }
    {
        test::Sim sim(room(body));
        sim.press(Key::Up);
        sim.frame();
        EXPECT_EQ(moves(sim, 1), std::vector<double>{-16});
    }
}

class HoldFormDeath : public testing::TestWithParam<const char*> {};

TEST_P(HoldFormDeath, StandardDeathSet) {
    const std::string f = GetParam();
    for (TypeId hazard : form::hazards()) {
        const std::string h = game::registry().name(hazard);
        SCOPED_TRACE(h);
        test::Sim sim(room(place(f, 320, 300) + centred(h, 350, 330)));
        sim.frame();
        EXPECT_EQ(sim.count(f.c_str()), 0);
        ASSERT_EQ(sim.count(game::name::kDeathMarker), 1);
        ASSERT_EQ(sim.w->effects().size(), 1u);
        EXPECT_EQ(sim.w->effects()[0].size, eng::Effect::Large);
        EXPECT_EQ(sim.w->effects()[0].colour, form::kPurple);
    }
}

TEST_P(HoldFormDeath, SilentRemoverLeavesNoMarker) {
    const std::string f = GetParam();
    test::Sim sim(room(place(f, 320, 300) + centred(game::name::kSilentRemover, 350, 330)));
    sim.frame();
    EXPECT_EQ(sim.count(f.c_str()), 0);
    EXPECT_EQ(sim.count(game::name::kDeathMarker), 0);
    EXPECT_TRUE(sim.w->effects().empty());
}

INSTANTIATE_TEST_SUITE_P(Forms, HoldFormDeath, testing::ValuesIn(kHoldForms));

// Neither leaves a trail.
TEST(HoldForm, LeavesNoTrail) {
    test::Sim sim(room(place("object148", 320, 300)));
    sim.frames(3);
    EXPECT_EQ(sim.w->all_instances().size(), 1u);
}

} // namespace
