// Window points to room points, and SDL events to the game's input events.
#include "platform/sdl/input.h"
#include "platform/art/view.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using eng::InputEvent;

// The view is 1280x720, and the smaller of the two window ratios sets the scale; what is left over
// is split evenly into bars. A 1600x720 window keeps scale 1 and leaves 320 across, so x is 160. A
// 640x720 window takes 0.5 from its width, draws 360 high and leaves 180 above and below.
TEST(View, LetterboxFitsTheViewAndCentresIt) {
    struct Case { int w, h; double x, y, scale; };
    for (Case c : {Case{1280, 720, 0, 0, 1}, Case{1920, 1080, 0, 0, 1.5}, Case{1600, 720, 160, 0, 1},
                   Case{1280, 1024, 0, 152, 1}, Case{640, 720, 0, 180, 0.5}}) {
        view::Port p = view::letterbox(c.w, c.h);
        EXPECT_DOUBLE_EQ(p.x, c.x) << c.w << "x" << c.h;
        EXPECT_DOUBLE_EQ(p.y, c.y) << c.w << "x" << c.h;
        EXPECT_DOUBLE_EQ(p.scale, c.scale) << c.w << "x" << c.h;
    }
}

TEST(View, WindowPointsMapBackToTheRoomUnderEveryRotation) {
    // Where room point (100, 200) is seen, for each rotation, in a 1920x1200
    // window (bars above and below).
    view::Port p = view::letterbox(1920, 1200);
    // The height would allow 1200 / 720 = 1.67, so the width decides: 1920 / 1280 = 1.5. The
    // picture is then 1080 high and leaves 120, 60 on each side. These are asserted because the
    // table below has 1.5 and 60 written into its expected points.
    ASSERT_DOUBLE_EQ(p.scale, 1.5);
    ASSERT_DOUBLE_EQ(p.y, 60);
    struct Case { double angle, wx, wy; };
    // Relative to the view centre (640, 360) the point is (-540, -160).
    // Turned clockwise on screen: 90 -> (160, -540), 180 -> (540, 160), 270 -> (-160, 540).
    for (Case c : {Case{0, 100 * 1.5, 60 + 200 * 1.5}, Case{90, (640 + 160) * 1.5, 60 + (360 - 540) * 1.5},
                   Case{180, (640 + 540) * 1.5, 60 + (360 + 160) * 1.5}, Case{270, (640 - 160) * 1.5, 60 + (360 + 540) * 1.5}}) {
        double wx, wy, rx, ry;
        // At 90 degrees the expected point is (1200, -210), above the window's top edge: the
        // mapping must not clamp to the window, or the way back would lose the room point.
        view::room_to_window(p, c.angle, 100, 200, wx, wy);
        EXPECT_NEAR(wx, c.wx, 1e-9) << c.angle;
        EXPECT_NEAR(wy, c.wy, 1e-9) << c.angle;
        view::window_to_room(p, c.angle, c.wx, c.wy, rx, ry);
        EXPECT_NEAR(rx, 100, 1e-9) << c.angle;
        EXPECT_NEAR(ry, 200, 1e-9) << c.angle;
    }
    // Any angle: the two mappings undo each other.
    double rx, ry, wx, wy;
    // A round trip alone would also pass if both mappings turned the wrong way; the table above
    // fixes the direction, this only adds an angle that is no quarter turn.
    view::room_to_window(p, 33, 700, 50, wx, wy);
    view::window_to_room(p, 33, wx, wy, rx, ry);
    EXPECT_NEAR(rx, 700, 1e-9);
    EXPECT_NEAR(ry, 50, 1e-9);
}

SDL_Event key(Uint32 type, SDL_Keycode k, int repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = k;
    e.key.repeat = Uint8(repeat);
    return e;
}
// Positions are whole window pixels. SDL sets `which` to SDL_TOUCH_MOUSEID on mouse events it
// makes from a touch; the default 0 stands for an ordinary mouse.
SDL_Event mouse(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    return e;
}
// SDL gives finger positions as fractions of the window, 0 to 1, not as pixels.
SDL_Event finger(Uint32 type, float x, float y, SDL_FingerID id) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.x = x;
    e.tfinger.y = y;
    e.tfinger.fingerId = id;
    return e;
}

// Keys and mouse buttons share the index field, so the button flag has to be compared too. The
// position is left out and checked separately where it matters.
bool is(const InputEvent& e, InputEvent::Kind k, bool button, int index) {
    return e.kind == k && e.button == button && e.index == index;
}

TEST(Input, EveryEdgeBetweenTwoFramesArrivesInOrder) {
    sdlfe::Input in;
    in.handle(key(SDL_KEYDOWN, SDLK_UP));
    in.handle(key(SDL_KEYDOWN, SDLK_UP, 1));   // auto-repeat is no new press
    in.handle(key(SDL_KEYUP, SDLK_UP));
    in.handle(key(SDL_KEYDOWN, SDLK_UP));
    in.handle(key(SDL_KEYDOWN, SDLK_q));       // not a game key
    std::vector<InputEvent> ev = in.take();
    ASSERT_EQ(ev.size(), 3u);
    EXPECT_TRUE(is(ev[0], InputEvent::Press, false, int(eng::Key::Up)));
    EXPECT_TRUE(is(ev[1], InputEvent::Release, false, int(eng::Key::Up)));
    EXPECT_TRUE(is(ev[2], InputEvent::Press, false, int(eng::Key::Up)));
    // Taking the events empties the queue but not the held state: the last press has had no
    // release, so the key still reads as down.
    EXPECT_TRUE(in.take().empty());
    EXPECT_TRUE(in.key_down(eng::Key::Up));
}

TEST(Input, GameKeysMapFromTheKeyboard) {
    struct Case { SDL_Keycode sdl; eng::Key key; };
    for (Case c : {Case{SDLK_UP, eng::Key::Up}, Case{SDLK_DOWN, eng::Key::Down}, Case{SDLK_LEFT, eng::Key::Left},
                   Case{SDLK_RIGHT, eng::Key::Right}, Case{SDLK_RETURN, eng::Key::Enter}, Case{SDLK_KP_ENTER, eng::Key::Enter},
                   Case{SDLK_ESCAPE, eng::Key::Escape}, Case{SDLK_BACKSPACE, eng::Key::Backspace},
                   Case{SDLK_LCTRL, eng::Key::Control}, Case{SDLK_RCTRL, eng::Key::Control},
                   Case{SDLK_DELETE, eng::Key::Delete}, Case{SDLK_a, eng::Key::A}, Case{SDLK_s, eng::Key::S}})
        EXPECT_EQ(sdlfe::Input::key_of(c.sdl), int(c.key)) << SDL_GetKeyName(c.sdl);
    // A key the game doesn't use gives -1, which no game key may have as its value.
    EXPECT_EQ(sdlfe::Input::key_of(SDLK_SPACE), -1);
}

// The press comes with the first of the two keys to go down and the release with the last to come
// up.
TEST(Input, BothControlKeysAreOneControl) {
    sdlfe::Input in;
    in.handle(key(SDL_KEYDOWN, SDLK_LCTRL));
    in.handle(key(SDL_KEYDOWN, SDLK_RCTRL));
    in.handle(key(SDL_KEYUP, SDLK_LCTRL));
    EXPECT_EQ(in.take().size(), 1u);   // one press; still held by the right one
    in.handle(key(SDL_KEYUP, SDLK_RCTRL));
    std::vector<InputEvent> ev = in.take();
    ASSERT_EQ(ev.size(), 1u);
    EXPECT_TRUE(is(ev[0], InputEvent::Release, false, int(eng::Key::Control)));
}

TEST(Input, ClicksCarryTheirRoomPointThroughTheRotation) {
    sdlfe::Input in;
    in.set_view(1920, 1080, 90);
    // Room (100, 200) is drawn at window (1200, -270) at 90 degrees: off
    // screen; use room (600, 300) instead: relative (-40, -60) -> (60, -40).
    double wx = (640 + 60) * 1.5, wy = (360 - 40) * 1.5;
    in.handle(mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, int(wx), int(wy)));
    in.handle(mouse(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, int(wx), int(wy)));
    in.handle(mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, int(wx), int(wy)));
    in.handle(mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, int(wx), int(wy)));
    std::vector<InputEvent> ev = in.take();
    // Point, press, release (the second point is the same and merges), ...
    ASSERT_GE(ev.size(), 4u);
    // The point comes ahead of the press, so whoever reads the events in order already has the
    // pointer in place when the button goes down.
    EXPECT_EQ(ev[0].kind, InputEvent::Point);
    EXPECT_NEAR(ev[0].x, 600, 1.0);
    EXPECT_NEAR(ev[0].y, 300, 1.0);
    EXPECT_TRUE(is(ev[1], InputEvent::Press, true, int(eng::Button::Left)));
    int presses = 0;
    for (const InputEvent& e : ev) presses += e.kind == InputEvent::Press;
    // One each for left, middle and right. They are counted, not looked up by position, so extra
    // points between them don't matter.
    EXPECT_EQ(presses, 3);
    EXPECT_TRUE(in.button_down(eng::Button::Middle));
    EXPECT_TRUE(in.button_down(eng::Button::Right));
    EXPECT_FALSE(in.button_down(eng::Button::Left));
}

// A press held still while the view turns: the next frame sees the pointer
// where the same window point now falls in the room, with no new edge.
TEST(Input, AHeldPointerIsMappedAgainWhenTheViewTurns) {
    sdlfe::Input in;
    in.set_view(1280, 720, 0);
    in.handle(mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 700, 320));
    // Drops the point and press of the click itself, so that what is taken later comes from the
    // view alone.
    in.take();
    in.set_view(1280, 720, 0);
    EXPECT_TRUE(in.take().empty()) << "nothing changed, nothing to tell";
    struct Case { double angle, rx, ry; };
    // Window (700, 320) is (60, -40) from the centre; turned back into the room.
    for (Case c : {Case{90, 600, 300}, Case{180, 580, 400}, Case{270, 680, 420}, Case{0, 700, 320}}) {
        // Each turn starts from the unchanged window point, not from the last room point. At 90
        // degrees (60, -40) turns back to (-40, -60), which is room (600, 300). The closing 0
        // still yields an event, since it differs from the 270 before it.
        in.set_view(1280, 720, c.angle);
        std::vector<InputEvent> ev = in.take();
        ASSERT_EQ(ev.size(), 1u) << c.angle;
        EXPECT_EQ(ev[0].kind, InputEvent::Point);
        EXPECT_NEAR(ev[0].x, c.rx, 1e-9) << c.angle;
        EXPECT_NEAR(ev[0].y, c.ry, 1e-9) << c.angle;
    }
    EXPECT_TRUE(in.button_down(eng::Button::Left));
}

TEST(Input, AFingerIsTheLeftButtonAtItsPoint) {
    sdlfe::Input in;
    // At this size the scale is 1 with no bars, so the first finger lands at 0.25 * 1280 = 320 and
    // 0.5 * 720 = 360 in the room.
    in.set_view(1280, 720, 0);
    in.handle(finger(SDL_FINGERDOWN, 0.25f, 0.5f, 1));
    in.handle(mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 320, 360, SDL_TOUCH_MOUSEID));   // made up from the touch
    in.handle(finger(SDL_FINGERDOWN, 0.75f, 0.5f, 2));   // a second finger: still one button
    in.handle(finger(SDL_FINGERUP, 0.75f, 0.5f, 2));
    in.handle(finger(SDL_FINGERUP, 0.25f, 0.5f, 1));
    std::vector<InputEvent> ev = in.take();
    int presses = 0, releases = 0;
    for (const InputEvent& e : ev) {
        presses += e.kind == InputEvent::Press;
        releases += e.kind == InputEvent::Release;
    }
    // Four events could each have passed for a left press or release besides the first finger's
    // own; counting the touch-made mouse press or the second finger would give more than one.
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(releases, 1);
    ASSERT_EQ(ev.front().kind, InputEvent::Point);
    EXPECT_NEAR(ev.front().x, 320, 1e-6);
    EXPECT_NEAR(ev.front().y, 360, 1e-6);
    EXPECT_TRUE(is(ev[1], InputEvent::Press, true, int(eng::Button::Left)));
}

}  // namespace
