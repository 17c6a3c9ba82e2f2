// View rotators: each rotator from each rotation in force, the partner set,
// firing once, and what a restart, another room and a load leave.
#include "tests/game/look_triggers.h"

#include <ostream>
#include <string>

namespace {

using looks::place;

struct Rotator {
    const char* type;
    double angle;
};

void PrintTo(const Rotator& r, std::ostream* os) { *os << r.type; }

const Rotator kRotators[] = {{"grade90", 90}, {"grade180", 180}, {"grade270", 270}, {"grade360", 0}};

class ViewRotator : public testing::TestWithParam<Rotator> {};

// Whatever the rotation in force, the touch leaves the rotator's own angle
// (absolute: grade90 after 180 gives 90, grade360 gives 0, never 360).
TEST_P(ViewRotator, SetsItsAngleWhateverWasInForce) {
    const Rotator& r = GetParam();
    for (double before : {0.0, 90.0, 180.0, 270.0}) {
        SCOPED_TRACE(before);
        test::Sim sim(looks::form_and_trigger("NORMAL", r.type));
        EXPECT_DOUBLE_EQ(sim.one(r.type)->var("angle"), 0);
        sim.w->view_angle = before;
        sim.frame();
        EXPECT_DOUBLE_EQ(sim.w->view_angle, r.angle);
        EXPECT_EQ(sim.count(r.type), 0);
    }
}

// Each form alone on the rotator: a partner turns the view and spends it;
// any other form leaves both, and the rotator scrolls on.
TEST_P(ViewRotator, AnswersTheTriggerFormsOnly) {
    const Rotator& r = GetParam();
    constexpr double kBefore = 45;
    for (const std::string& f : looks::all_forms()) {
        SCOPED_TRACE(f);
        if (!looks::defined(f)) continue;
        const bool partner = !looks::never_partner(f);
        test::Sim sim(looks::form_and_trigger(f, r.type));
        sim.w->view_angle = kBefore;
        sim.frame();
        EXPECT_DOUBLE_EQ(sim.w->view_angle, partner ? r.angle : kBefore);
        EXPECT_EQ(sim.count(r.type), partner ? 0 : 1);
    }
}

// The wave and the anti-wave side by side fire it once: 90 and 180, never
// 180 and 360 from a second run.
TEST_P(ViewRotator, TwoFormsFireItOnce) {
    const Rotator& r = GetParam();
    test::Sim sim(looks::form_and_trigger("object25", r.type, place("object228", looks::kFormX, 400)));
    sim.frame();
    EXPECT_DOUBLE_EQ(sim.w->view_angle, r.angle);
    EXPECT_EQ(sim.count(r.type), 0);
}

INSTANTIATE_TEST_SUITE_P(Rotators, ViewRotator, testing::ValuesIn(kRotators),
                         [](const testing::TestParamInfo<Rotator>& i) { return std::string(i.param.type); });

// Two rotators touched in one frame: both fire and go; one of their angles
// is left.
TEST(ViewRotators, TwoAtOnce) {
    test::Sim sim(looks::form_and_trigger("NORMAL", "grade90", place("grade270", looks::kTriggerX, 0)));
    sim.frame();
    EXPECT_EQ(sim.count("grade90"), 0);
    EXPECT_EQ(sim.count("grade270"), 0);
    EXPECT_TRUE(sim.w->view_angle == 90 || sim.w->view_angle == 270) << sim.w->view_angle;
}

// A death after a rotator: the marker reaches the normal wall, the room
// restarts upright, and its rotator, created anew, turns it again. A
// practice checkpoint gives back the rotation of the moment it was saved.
TEST(ViewRotators, ARestartIsUprightAndACheckpointKeepsItsTurn) {
    test::Sim sim(looks::cube_on_floor({{"grade180", looks::kTriggerX}},
                                       place("O_PICO_RARO", 420, 512) + place("reinicio", -200, 0)));
    sim.frame();
    ASSERT_DOUBLE_EQ(sim.w->view_angle, 180);
    sim.w->save("lol");
    for (int i = 0; i < 60 && sim.w->lives == 0; ++i) {
        sim.frame();
        if (sim.w->lives == 0) {
            ASSERT_DOUBLE_EQ(sim.w->view_angle, 180) << "the death itself turns nothing";
        }
    }
    ASSERT_EQ(sim.w->lives, 1) << "the cube never died at the wall";
    EXPECT_DOUBLE_EQ(sim.w->view_angle, 0);
    ASSERT_EQ(sim.count("grade180"), 1);
    sim.frame();
    EXPECT_DOUBLE_EQ(sim.w->view_angle, 180);

    sim.w->view_angle = 90;
    sim.w->load("lol");
    sim.frame();
    EXPECT_DOUBLE_EQ(sim.w->view_angle, 180);
}

// Going to another room, a menu say, leaves the turn behind.
TEST(ViewRotators, AnotherRoomIsUpright) {
    test::Sim sim(looks::form_and_trigger("NORMAL", "grade270"), {"room MENU\nsize 1280 720\n"});
    sim.frame();
    ASSERT_DOUBLE_EQ(sim.w->view_angle, 270);
    sim.w->room_goto("MENU");
    sim.frame();
    EXPECT_DOUBLE_EQ(sim.w->view_angle, 0);
}

// At the fastest scroll the smallest form still meets every rotator,
// whatever the phase of the scroll.
TEST(ViewRotators, FireAtTheFastestScroll) {
    for (const Rotator& r : kRotators) {
        for (int phase = 0; phase < 41; ++phase) {
            SCOPED_TRACE(std::string(r.type) + " phase " + std::to_string(phase));
            test::Sim sim(test::room(place("ROBOT_VERSION_3", looks::kFormX, 544) + test::ground_row(576, "O_PMC") +
                                       place(r.type, 600 + phase, 0)));
            game::set_scroll_motion(*sim.w, 180, 41);
            sim.frames(12);
            EXPECT_EQ(sim.count(r.type), 0);
        }
    }
}

} // namespace
