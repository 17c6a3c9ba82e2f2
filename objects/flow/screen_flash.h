// The screen flash: hidden placeholders that rooms place, lit all at once.
#pragma once

#include "objects/game.h"

namespace game {

inline constexpr const char* kFlashHidden = "OBJ_RESPLANDOR";
inline constexpr const char* kFlashVisible = "OB_RESPLANDOR_VISIBLE";

// The flash's two types, looked up by a family that lights it.
struct ScreenFlash {
    TypeId hidden, visible;
};
ScreenFlash screen_flash(eng::Registry& reg);

// Lights the flash: every hidden flash in the room becomes visible and plays
// its animation once. A flash already showing is left alone (not restarted,
// not lengthened); a room without one is not changed.
void light_screen_flash(World& w, const ScreenFlash& flash);

} // namespace game
