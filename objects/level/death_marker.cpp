// The death marker turns a death into a pause: it freezes the level, slides
// left along the top edge and, at the restart wall it reaches, restarts the
// room, reloads the practice checkpoint or reloads the automatic checkpoint.
// Also the normal cube's trail, which the walls clear away.
#include "objects/player/form_rules.h"
#include "objects/slots.h"
#include "objects/sounds.h"

namespace game {
namespace {

// Above this many counted deaths the marker shows an advert and takes 14 off.
constexpr double kAdvertDeaths = 15;
constexpr double kAdvertRebate = 14;

void marker_create(World& w, Id self, Id) {
    if (deaths(w) > kAdvertDeaths) {
        w.event_inherited(w.at(self).type(), eng::Ev::Create, self);
        w.advert_show();
        deaths(w) -= kAdvertRebate;
    }
    w.at(self).set_alarm(0, 200);
    w.background = 2;
    for (int n = 0; n <= sound::kLastLevelSong; ++n) w.sound_stop(n);
    w.sound_stop(sound::kDeath);
    w.sound_play(sound::kDeathName);
    set_scroll_motion(w, kLeft, 0);
    w.haptic(40);
}

void marker_step(World& w, Id self, Id) { w.at(self).set_motion(kLeft, form::kMarkerSlideSpeed); }

// Normal restart wall: the death counts.
void marker_at_restart(World& w, Id, Id) {
    w.room_restart();
    deaths(w) += 1;
}

// Practice restart wall: back to the practice checkpoint. With nothing saved
// there yet the room simply starts over (no death counted), so a player who
// dies before the first checkpoint is not left frozen.
void marker_at_practice(World& w, Id, Id) {
    w.sound_stop(sound::kDeath);
    if (w.slot_filled(slot::kPractice)) {
        return_to_practice_checkpoint(w);
    } else {
        w.room_restart();
    }
    w.sound_play(level(8).song.score);
}

// Reload wall: restart, then the automatic checkpoint's state on top (when
// there is one; otherwise the restart stands).
void marker_at_reload(World& w, Id, Id) {
    w.room_restart();
    w.load(slot::kCheckpoint);
}

void trail_at_wall(World& w, Id self, Id) { w.destroy(self); }

} // namespace

GAME_FAMILY(death_marker) {
    eng::TypeDef& d = reg.define(name::kDeathMarker);
    d.parent = reg.id(name::kAdvertParent);
    d.visible = false;
    const TypeId m = reg.id(name::kDeathMarker);
    reg.on(m, eng::Ev::Create, &marker_create);
    reg.on(m, eng::Ev::Step, &marker_step);
    reg.on_collision(m, reg.id(name::kRestartWall), &marker_at_restart);
    reg.on_collision(m, reg.id(name::kPracticeWall), &marker_at_practice);
    reg.on_collision(m, reg.id(name::kReloadWall), &marker_at_reload);

    // The normal cube's trail.
    form::define_trail(reg, name::kCubeTrail);
    const TypeId trail = reg.id(name::kCubeTrail);
    reg.on_collision(trail, reg.id(name::kRestartWall), &trail_at_wall);
    reg.on_collision(trail, reg.id(name::kReloadWall), &trail_at_wall);
}

} // namespace game
