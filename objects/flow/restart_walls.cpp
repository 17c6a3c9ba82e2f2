// Restart walls stand at the left edge of level rooms, on the death marker's
// path. What a death leads to is the marker's business; here are the walls
// themselves and what the normal wall clears away. Their keys live with the
// other in-level keys.
#include "objects/player/form_rules.h"

namespace game {
namespace {

// Loose particles no handler creates; a room may place them, and the normal
// wall sweeps them up together with the wave trails.
constexpr const char* kStrayParticles[] = {"PARTICULA_186", "PARTICULA_187", "PARTICULA_188",
                                           "PARTICULA_190"};

void sweep(World& w, Id, Id other) { w.destroy(other); }

// The normal cube that reaches the wall alive has finished the room.
void cube_passes(World& w, Id, Id) { w.room_next(); }

} // namespace

GAME_FAMILY(restart_walls) {
    for (const char* n : {name::kRestartWall, name::kPracticeWall, name::kReloadWall}) {
        reg.define(n).visible = false;
    }
    for (const char* n : kStrayParticles) reg.define(n);

    const TypeId wall = reg.id(name::kRestartWall);
    reg.on_collision(wall, reg.id(name::kRisingWaveTrail), &sweep);
    reg.on_collision(wall, reg.id(name::kFallingWaveTrail), &sweep);
    for (const char* n : kStrayParticles) reg.on_collision(wall, reg.id(n), &sweep);
    reg.on_collision(wall, reg.id(name::kCube), &cube_passes);
}

} // namespace game
