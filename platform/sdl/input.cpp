/*
 * Collects keyboard, mouse and touch input in one queue that take() empties. handle() sorts each
 * SDL event: positions go through point(), which maps them with the port and angle last given to
 * set_view(), and holds go through key() or button() to edge(), which queues a press or release
 * only when the logical state flips. After a modal box, resync_after_modal() brings the held state
 * back in line with the devices.
 */
#include "platform/sdl/input.h"

namespace sdlfe {

namespace {
constexpr uint32_t kMain = 1, kSecond = 2;   // sources: a key / the mouse; right Control / touch
}

void Input::set_view(int window_w, int window_h, double angle) {
    const view::Port port = view::letterbox(window_w, window_h);
    const bool changed = angle != angle_ || port.x != port_.x || port.y != port_.y || port.scale != port_.scale;
    port_ = port;
    angle_ = angle;
    // The new port and angle are stored first because point() maps with them. Without the pointed_
    // test, a resize before any pointer event would queue a position nobody pointed at.
    if (changed && pointed_) point(wx_, wy_);
}

int Input::key_of(SDL_Keycode k) {
    using eng::Key;
    switch (k) {
    case SDLK_UP: return int(Key::Up);
    case SDLK_DOWN: return int(Key::Down);
    case SDLK_LEFT: return int(Key::Left);
    case SDLK_RIGHT: return int(Key::Right);
    case SDLK_RETURN: case SDLK_KP_ENTER: return int(Key::Enter);
    case SDLK_ESCAPE: return int(Key::Escape);
    case SDLK_BACKSPACE: return int(Key::Backspace);
    case SDLK_LCTRL: case SDLK_RCTRL: return int(Key::Control);
    case SDLK_DELETE: return int(Key::Delete);
    case SDLK_a: return int(Key::A);
    case SDLK_s: return int(Key::S);
    default: return -1;
    }
}

void Input::point(double wx, double wy) {
    pointed_ = true;
    wx_ = wx;
    wy_ = wy;
    eng::InputEvent e;
    e.kind = eng::InputEvent::Point;
    view::window_to_room(port_, angle_, wx, wy, e.x, e.y);
    // Only the latest position between two edges matters.
    if (!queue_.empty() && queue_.back().kind == eng::InputEvent::Point) queue_.back() = e;
    else queue_.push_back(e);
}

void Input::key(int k, bool down, int source) { edge(keys_[size_t(k)], false, k, down, source); }

void Input::button(int b, bool down, int source) { edge(buttons_[size_t(b)], true, b, down, source); }

// `held` has a bit per source (keys, each mouse button, each finger); only
// the first source down and the last one up make an edge.
void Input::edge(uint32_t& held, bool is_button, int index, bool down, int source) {
    // With both Control keys, right down takes `held` from 0 to 2 and queues a press, left down
    // makes it 3, right up makes it 1, and left up makes it 0 and queues the release.
    uint32_t before = held;
    if (down) held |= uint32_t(source);
    else held &= ~uint32_t(source);
    if ((before != 0) == (held != 0)) return;
    eng::InputEvent e;
    e.kind = down ? eng::InputEvent::Press : eng::InputEvent::Release;
    e.button = is_button;
    e.index = index;
    queue_.push_back(e);
}

bool Input::handle(const SDL_Event& e) {
    switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        // Auto-repeat counts as handled but queues nothing, since the key is already held.
        if (e.key.repeat) return true;
        int k = key_of(e.key.keysym.sym);
        if (k < 0) return false;
        int source = e.key.keysym.sym == SDLK_RCTRL || e.key.keysym.sym == SDLK_KP_ENTER ? kSecond : kMain;
        key(k, e.type == SDL_KEYDOWN, source);
        return true;
    }
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
        point(e.motion.x, e.motion.y);
        return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (e.button.which == SDL_TOUCH_MOUSEID) return true;   // fingers come as touch events
        int b = e.button.button == SDL_BUTTON_LEFT     ? int(eng::Button::Left)
                : e.button.button == SDL_BUTTON_MIDDLE ? int(eng::Button::Middle)
                : e.button.button == SDL_BUTTON_RIGHT  ? int(eng::Button::Right)
                                                       : -1;
        if (b < 0) return false;
        // The position is queued before the edge, so the game has the pointer in place when the
        // press arrives.
        point(e.button.x, e.button.y);
        button(b, e.type == SDL_MOUSEBUTTONDOWN, kMain);
        return true;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
        // Finger positions are 0..1 over the window; the port is in window units.
        double ww = port_.w() + 2 * port_.x, wh = port_.h() + 2 * port_.y;
        point(double(e.tfinger.x) * ww, double(e.tfinger.y) * wh);
        if (e.type == SDL_FINGERDOWN) {
            if (fingers_++ == 0) button(int(eng::Button::Left), true, kSecond);
        } else if (e.type == SDL_FINGERUP) {
            // The count can already be zero when a finger lifts after resync_after_modal() reset
            // it, and it must not go negative.
            if (fingers_ > 0 && --fingers_ == 0) button(int(eng::Button::Left), false, kSecond);
        }
        return true;
    }
    default:
        return false;
    }
}

std::vector<eng::InputEvent> Input::take() {
    std::vector<eng::InputEvent> out;
    out.swap(queue_);
    return out;
}

void Input::resync_after_modal() {
    // Cleared before the checks below, so the releases they queue survive for the next take().
    queue_.clear();
    stalled_ = true;
    const Uint8* keys = SDL_GetKeyboardState(nullptr);
    const SDL_Keycode codes[] = {SDLK_UP, SDLK_DOWN, SDLK_LEFT, SDLK_RIGHT, SDLK_RETURN, SDLK_ESCAPE,
                                 SDLK_BACKSPACE, SDLK_LCTRL, SDLK_DELETE, SDLK_a, SDLK_s};
    for (SDL_Keycode c : codes) {
        int k = key_of(c);
        // The state array is indexed by scancode, while the game's keys are chosen by keycode,
        // which depends on the layout.
        bool physical = keys && keys[SDL_GetScancodeFromKey(c)];
        if (c == SDLK_LCTRL && keys) physical = physical || keys[SDL_SCANCODE_RCTRL];
        if (c == SDLK_RETURN && keys) physical = physical || keys[SDL_SCANCODE_KP_ENTER];
        // Passing the whole held mask as the source clears all its bits at once, so even a key
        // held by two sources gives one release.
        if (keys_[size_t(k)] && !physical) key(k, false, int(keys_[size_t(k)]));
    }
    Uint32 mouse = SDL_GetMouseState(nullptr, nullptr);
    const Uint32 masks[] = {SDL_BUTTON_LMASK, SDL_BUTTON_MMASK, SDL_BUTTON_RMASK};
    for (int b = 0; b < eng::kButtonCount; ++b)
        if (buttons_[size_t(b)] && !(mouse & masks[b])) button(b, false, int(buttons_[size_t(b)]));
    fingers_ = 0;
}

}  // namespace sdlfe
