// Practice checkpoints: A saves the run to the slot "lol" and drops a marker
// at the avatar, releasing S goes back to it (the coins, completed levels
// and unlocks excepted, which never go back). The death marker also goes back
// to it at the practice restart wall. The marker only shows where the
// checkpoint was made: it drifts left at the base scroll speed and vanishes
// at the normal restart wall.
#include "objects/common.h"
#include "objects/slots.h"

namespace game {
namespace {

constexpr const char* kSystem = "SISTEMA_DE_PRATICA";
constexpr const char* kMarker = "OBJ_RASTRO_PRACTICA";

// The forms a checkpoint marks, in the order their markers are dropped, and
// the marker it drops. The other forms (mini upside-down cube, ships, eyes,
// the pressed lane, ...) are saved with no marker.
struct Checkpoint {
    std::vector<TypeId> marked_forms;
    TypeId marker;
};

void make_checkpoint(World& w, Id, Id, const Checkpoint& c) {
    // Save first: this checkpoint's own markers are not part of it.
    w.save(slot::kPractice);
    for (TypeId form : c.marked_forms) {
        for (Id id : w.instances_of(form)) {
            const eng::Instance* in = w.get(id);
            if (!in) continue;
            const double x = in->x(), y = in->y();
            Id m = w.create(c.marker, x, y);
            if (eng::Instance* mi = w.get(m)) mi->set_motion(kLeft, kScrollSpeed);
        }
    }
}

void return_to_checkpoint(World& w, Id, Id) { return_to_practice_checkpoint(w); }

// Outside the scroll group: it keeps the base speed whatever the portals or a
// death do to the level.
void marker_step(World& w, Id self, Id) { w.at(self).set_motion(kLeft, kScrollSpeed); }

void marker_at_wall(World& w, Id self, Id) { w.destroy(self); }

} // namespace

GAME_FAMILY(practice) {
    reg.define(kSystem).visible = false;
    const TypeId sys = reg.id(kSystem);
    const Checkpoint& checkpoint = reg.keep(Checkpoint{
        ids_of(reg, {name::kCube, name::kAntiCube, name::kHoldForm, name::kHoldFormHeld, name::kSaucer,
                     name::kAntiSaucer, name::kWave, name::kSteepWave, name::kAntiWave, name::kAntiGravityBall,
                     name::kGravityBall, name::kMiniCube, name::kTeleportTwin, name::kMiddleLane}),
        reg.id(kMarker)});
    reg.on(sys, eng::key_pressed(eng::Key::A), eng::bind<&make_checkpoint>(checkpoint));
    reg.on(sys, eng::key_released(eng::Key::S), &return_to_checkpoint);

    reg.define(kMarker).depth = 10;  // behind the forms, with the trails
    const TypeId marker = reg.id(kMarker);
    reg.on(marker, eng::Ev::Step, &marker_step);
    reg.on_collision(marker, reg.id(name::kRestartWall), &marker_at_wall);
}

} // namespace game
