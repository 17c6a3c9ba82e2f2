// What the five orbs do to a cube, registered by the cubes themselves so
// that a frame's collisions reach a cube in the order landing, pads, orbs,
// hazards.
#pragma once

#include "objects/game.h"

namespace game {

// Gives the cube type (one of the four cubes) its five orb handlers.
void register_orb_handlers(eng::Registry& reg, TypeId cube);

} // namespace game
