// Turns SDL events into the game's input events, in order, none dropped.
// Keys and buttons are tracked as logical inputs: both Control keys are one
// Control, several fingers are one left button, so the game sees exactly
// one press and one release per hold. Pointer positions are mapped through
// the letterbox and the view rotation to room coordinates.
#pragma once

#include "platform/core/world.h"
#include "platform/art/view.h"

#include <SDL.h>

#include <array>
#include <vector>

namespace sdlfe {

class Input {
public:
    // The current mapping from window points to the room: the window's size
    // in the units of its mouse events, and the view rotation. When it
    // changes, the last pointer position is mapped again, so a pointer held
    // still while the view turns acts where it now stands in the room.
    void set_view(int window_w, int window_h, double angle);

    // Feeds one SDL event; returns true when it was input.
    bool handle(const SDL_Event& e);
    // The events since the last take, in arrival order.
    std::vector<eng::InputEvent> take();
    bool empty() const { return queue_.empty(); }

    // After a modal box: forget the edges queued meanwhile, and release what
    // is no longer held (a release while the box was open must not leave a
    // key stuck down in the game).
    void resync_after_modal();
    // True once after a modal box: the time it stood open is no debt for
    // the loop to catch up.
    bool take_stall() { bool s = stalled_; stalled_ = false; return s; }

    bool key_down(eng::Key k) const { return keys_[size_t(k)] != 0; }
    bool button_down(eng::Button b) const { return buttons_[size_t(b)] != 0; }

    // The game's key for an SDL key, or -1.
    static int key_of(SDL_Keycode k);

private:
    void point(double wx, double wy);
    void key(int k, bool down, int source);
    void button(int b, bool down, int source);
    void edge(uint32_t& held, bool is_button, int index, bool down, int source);

    view::Port port_ = view::letterbox(view::kWidth, view::kHeight);
    double angle_ = 0;
    bool pointed_ = false;        // a window point is known
    double wx_ = 0, wy_ = 0;      // the last one
    std::vector<eng::InputEvent> queue_;
    // Bit per physical source held (left/right Control, mouse/finger ids).
    std::array<uint32_t, eng::kKeyCount> keys_{};
    std::array<uint32_t, eng::kButtonCount> buttons_{};
    int fingers_ = 0;
    bool stalled_ = false;
};

}  // namespace sdlfe
