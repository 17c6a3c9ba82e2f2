// What the player presses, one row a control, in the order they are shown:
// the words of the settings screen's controls panel (objects/looks.cpp makes
// the panel from them), the words of the README's controls table, and the
// keys the game answers for it. A test holds the README's table and the
// keys the game's types answer to these rows.
#pragma once

#include "platform/core/types.h"

#include <cstdint>
#include <initializer_list>

namespace game {

// One bit per key.
constexpr uint32_t key_set(std::initializer_list<eng::Key> keys) {
    uint32_t bits = 0;
    for (eng::Key k : keys) bits |= 1u << static_cast<int>(k);
    return bits;
}

struct Control {
    const char* panel_keys;     // the panel's two columns, short
    const char* panel_action;
    const char* action;         // the README's two columns, in full
    const char* keys;
    uint32_t answered;          // key_set of the keys the game answers for it
};

inline constexpr Control kControls[] = {
    {"UP  or  LEFT CLICK", "jump, fly, flip", "the main action (jump, fly, flip, ...)",
     "up arrow, left mouse button, a touch", key_set({eng::Key::Up})},
    {"LEFT  DOWN  RIGHT", "guitar lanes", "guitar lanes",
     "left, down, right arrows; middle and right mouse buttons on a lane",
     key_set({eng::Key::Left, eng::Key::Down, eng::Key::Right})},
    {"UP  DOWN", "eyes", "eyes section", "up and down arrows, or the on-screen buttons",
     key_set({eng::Key::Up, eng::Key::Down})},
    {"ENTER", "choose", "choose", "Enter", key_set({eng::Key::Enter})},
    {"ESC  or  BACKSPACE", "leave a level", "leave a level or practice room for the main menu",
     "Escape or Backspace", key_set({eng::Key::Escape, eng::Key::Backspace})},
    {"BACKSPACE", "back, on menu screens", "back to the main menu from a menu screen",
     "Backspace (Escape does nothing there)", key_set({eng::Key::Backspace})},
    {"A  /  S", "practice save / load",
     "practice: save a checkpoint / go back to it (coins, completed levels and unlocks stay as they are)",
     "A / release S", key_set({eng::Key::A, eng::Key::S})},
    {"DELETE", "restart the game", "go back to the game as last saved",
     "Delete: coins earned since the last save are lost", key_set({eng::Key::Delete})},
    {"CTRL", "quit", "quit", "Control", key_set({eng::Key::Control})},
};

} // namespace game
