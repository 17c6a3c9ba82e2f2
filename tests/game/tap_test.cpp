// A tap (a press and a release between the same two frames) does, for every
// form and every input it answers, what a press held for exactly one frame
// does: the two runs are the same, instance by instance, frame by frame.
#include "tests/game/flying_room.h"

#include <string>
#include <vector>

namespace {

using eng::Button;
using eng::Key;
using test::place;
using test::room;

struct Input {
    const char* name;
    bool button;
    int index;
    // For the buttons on instances: where the pointer is (no pointer event
    // when x < 0).
    double x = -1, y = -1;
};

const Input kInputs[] = {
    {"up", false, static_cast<int>(Key::Up)},
    {"down", false, static_cast<int>(Key::Down)},
    {"left arrow", false, static_cast<int>(Key::Left)},
    {"right arrow", false, static_cast<int>(Key::Right)},
    {"left button", true, static_cast<int>(Button::Left)},
};

void tap(test::Sim& s, const Input& in, bool press) {
    if (press && in.x >= 0) s.point(in.x, in.y);
    if (in.button) {
        press ? s.press(static_cast<Button>(in.index)) : s.release(static_cast<Button>(in.index));
    } else {
        press ? s.press(static_cast<Key>(in.index)) : s.release(static_cast<Key>(in.index));
    }
}

std::string sprite_of(const eng::Instance& in) {
    return in.sprite() == eng::kNoSprite ? "<none>" : game::registry().sprite(in.sprite()).name;
}

// Runs the room twice, one tapped in frame 1, one pressed in frame 1 and let
// go in frame 2, and compares every instance after each frame.
void expect_tap_is_a_one_frame_press(const std::string& r, const Input& in) {
    test::Sim tapped(r), held(r);
    tap(tapped, in, true);
    tap(tapped, in, false);
    tap(held, in, true);
    for (int f = 1; f <= 8; ++f) {
        SCOPED_TRACE("frame " + std::to_string(f));
        if (f == 2) tap(held, in, false);
        tapped.frame();
        held.frame();
        const std::vector<eng::Id> a = tapped.w->all_instances(), b = held.w->all_instances();
        ASSERT_EQ(a.size(), b.size());
        for (size_t i = 0; i < a.size(); ++i) {
            const eng::Instance &x = tapped.w->at(a[i]), &y = held.w->at(b[i]);
            SCOPED_TRACE(test::name_of(&y));
            EXPECT_EQ(test::name_of(&x), test::name_of(&y));
            EXPECT_EQ(x.x(), y.x());
            EXPECT_EQ(x.y(), y.y());
            EXPECT_EQ(x.hspeed(), y.hspeed());
            EXPECT_EQ(x.vspeed(), y.vspeed());
            EXPECT_EQ(x.gravity(), y.gravity());
            EXPECT_EQ(sprite_of(x), sprite_of(y));
        }
    }
}

// Every trigger form on the ground, with every key and the left button.
TEST(Tap, EveryFormTakesATapAsAOneFramePress) {
    ASSERT_FALSE(game::trigger_forms().empty());
    for (eng::TypeId t : game::trigger_forms()) {
        const std::string form = test::name_of(t);
        const std::string r = room(place(form, 320, 300) + test::ground_row(364));
        for (const Input& in : kInputs) {
            SCOPED_TRACE(form + ", " + in.name);
            expect_tap_is_a_one_frame_press(r, in);
        }
    }
}

// The buttons on instances: the eyes buttons for both eyes forms, the mouse
// buttons on the guitar lanes.
TEST(Tap, ATapOnAButtonIsAOneFramePressOnIt) {
    struct Case {
        const char* name;
        std::string room;
        Input input;
    };
    const std::string lanes = place("object162", 200, 100) + place("object164", 200, 300) + place("object163", 200, 500);
    const Case cases[] = {
        {"eyes up button", place("eyes_0001", 320, 300) + place("eyes_arriba", 1000, 100),
         {"left button", true, static_cast<int>(Button::Left), 1040, 140}},
        {"eyes down button", place("eyes_0001", 320, 300) + place("eyes_abajo", 1000, 400),
         {"left button", true, static_cast<int>(Button::Left), 1040, 440}},
        {"diving eyes, up button", place("object180", 320, 100) + place("eyes_arriba", 1000, 100),
         {"left button", true, static_cast<int>(Button::Left), 1040, 140}},
        {"middle lane, middle button", lanes, {"middle button", true, static_cast<int>(Button::Middle), 248, 348}},
        {"right lane, right button", lanes, {"right button", true, static_cast<int>(Button::Right), 248, 548}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expect_tap_is_a_one_frame_press(room(c.room), c.input);
    }
}

} // namespace
