// Basic vocabulary of the engine core: frame rate, input names, event kinds,
// handles. Nothing here touches a window or a sound device.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace eng {

// Logic runs at a fixed rate; speeds, gravities and alarms count these frames.
constexpr int kFps = 30;

constexpr int kAlarmCount = 12;

enum class Key : uint8_t {
    Up, Down, Left, Right, Enter, Escape, Backspace, Control, Delete, A, S,
    Count
};
constexpr int kKeyCount = static_cast<int>(Key::Count);

enum class Button : uint8_t { Left, Middle, Right, Count };
constexpr int kButtonCount = static_cast<int>(Button::Count);

// Names used by input files and traces ("up", "mouse_left", ...).
std::string_view key_name(Key k);
std::string_view button_name(Button b);
// Parses either a key or a mouse button name; returns false when unknown.
bool parse_input_name(std::string_view s, bool& is_button, int& index);

using TypeId = int32_t;
constexpr TypeId kNoType = -1;

using SpriteId = int32_t;
constexpr SpriteId kNoSprite = -1;

// Handle to an instance. The generation makes a handle to a removed instance
// read as gone even after its slot is reused.
struct Id {
    uint32_t slot = UINT32_MAX;
    uint32_t gen = 0;
    bool valid() const { return slot != UINT32_MAX; }
    friend bool operator==(Id a, Id b) { return a.slot == b.slot && a.gen == b.gen; }
    friend bool operator!=(Id a, Id b) { return !(a == b); }
};
constexpr Id kNoId{};

// Every event an object type can handle, except collisions, which are keyed
// by the other type and kept in their own list.
enum class Ev : uint16_t {
    Create,
    BeginStep,
    Alarm0,
    AlarmLast = Alarm0 + kAlarmCount - 1,
    KeyHeld0,
    KeyPressed0 = KeyHeld0 + kKeyCount,
    KeyReleased0 = KeyPressed0 + kKeyCount,
    MouseHeld0 = KeyReleased0 + kKeyCount,          // anywhere
    MousePressed0 = MouseHeld0 + kButtonCount,      // anywhere
    MouseReleased0 = MousePressed0 + kButtonCount,  // anywhere
    InstHeld0 = MouseReleased0 + kButtonCount,      // pointer over the instance
    InstPressed0 = InstHeld0 + kButtonCount,
    InstReleased0 = InstPressed0 + kButtonCount,
    Step = InstReleased0 + kButtonCount,
    EndStep,
    RoomStart,
    GameStart,
    GameEnd,
    Resume,       // a game kept outside memory has just been loaded into this run
    AnimationEnd,
    Draw,
    Count
};
constexpr int kEventCount = static_cast<int>(Ev::Count);

constexpr Ev alarm_ev(int n) { return static_cast<Ev>(static_cast<int>(Ev::Alarm0) + n); }
constexpr Ev key_held(Key k) { return static_cast<Ev>(static_cast<int>(Ev::KeyHeld0) + static_cast<int>(k)); }
constexpr Ev key_pressed(Key k) { return static_cast<Ev>(static_cast<int>(Ev::KeyPressed0) + static_cast<int>(k)); }
constexpr Ev key_released(Key k) { return static_cast<Ev>(static_cast<int>(Ev::KeyReleased0) + static_cast<int>(k)); }
constexpr Ev mouse_held(Button b) { return static_cast<Ev>(static_cast<int>(Ev::MouseHeld0) + static_cast<int>(b)); }
constexpr Ev mouse_pressed(Button b) { return static_cast<Ev>(static_cast<int>(Ev::MousePressed0) + static_cast<int>(b)); }
constexpr Ev mouse_released(Button b) { return static_cast<Ev>(static_cast<int>(Ev::MouseReleased0) + static_cast<int>(b)); }
constexpr Ev inst_held(Button b) { return static_cast<Ev>(static_cast<int>(Ev::InstHeld0) + static_cast<int>(b)); }
constexpr Ev inst_pressed(Button b) { return static_cast<Ev>(static_cast<int>(Ev::InstPressed0) + static_cast<int>(b)); }
constexpr Ev inst_released(Button b) { return static_cast<Ev>(static_cast<int>(Ev::InstReleased0) + static_cast<int>(b)); }

// Colours are 24-bit integers with blue in the high byte and red in the low one.
constexpr int32_t kWhite = 0xFFFFFF;
constexpr int32_t make_colour(int r, int g, int b) { return (b << 16) | (g << 8) | r; }
constexpr int colour_red(int32_t c) { return c & 0xFF; }
constexpr int colour_green(int32_t c) { return (c >> 8) & 0xFF; }
constexpr int colour_blue(int32_t c) { return (c >> 16) & 0xFF; }
// Hue, saturation and value each 0..255, as level designers give them.
int32_t hsv_colour(double h, double s, double v);

} // namespace eng
