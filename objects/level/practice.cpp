// Practice checkpoints: A saves the run to the slot "lol" and drops a marker
// at the avatar, releasing S goes back to it. The death marker also goes back
// to it at the practice restart wall. The marker only shows where the
// checkpoint was made: it drifts left at the base scroll speed and vanishes
// at the normal restart wall.
#include "objects/common.h"

namespace game {
namespace {

constexpr const char* kSystem = "SISTEMA_DE_PRATICA";
constexpr const char* kMarker = "OBJ_RASTRO_PRACTICA";
constexpr const char* kSlot = "lol";

// The forms a checkpoint marks, in the order their markers are dropped. The
// other forms (mini upside-down cube, ships, eyes, the pressed lane, ...)
// are saved with no marker.
const std::vector<TypeId>& marked_forms() {
    static const std::vector<TypeId> ids =
        type_list({"NORMAL", "ANTI_NORMAL", "object148", "object294", "object48", "nave_locasss", "object25",
                   "object168", "object228", "GRAVITY_READY_2", "GRAVITY_READY_1", "ROBOT_VERSION_3", "TELEP",
                   "object164"});
    return ids;
}

void make_checkpoint(World& w, Id, Id) {
    static const TypeId kMarkerType = T(kMarker);
    // Save first: this checkpoint's own markers are not part of it.
    w.save(kSlot);
    for (TypeId form : marked_forms()) {
        for (Id id : w.instances_of(form)) {
            const eng::Instance* in = w.get(id);
            if (!in) continue;
            const double x = in->x(), y = in->y();
            Id m = w.create(kMarkerType, x, y);
            if (eng::Instance* mi = w.get(m)) mi->set_motion(kLeft, kScrollSpeed);
        }
    }
}

void return_to_checkpoint(World& w, Id, Id) { w.load(kSlot); }

// Outside the scroll group: it keeps the base speed whatever the portals or a
// death do to the level.
void marker_step(World& w, Id self, Id) { w.at(self).set_motion(kLeft, kScrollSpeed); }

void marker_at_wall(World& w, Id self, Id) { w.destroy(self); }

} // namespace

GAME_FAMILY(practice) {
    reg.define(kSystem).visible = false;
    const TypeId sys = reg.id(kSystem);
    reg.on(sys, eng::key_pressed(eng::Key::A), &make_checkpoint);
    reg.on(sys, eng::key_released(eng::Key::S), &return_to_checkpoint);

    reg.define(kMarker).depth = 10;  // behind the forms, with the trails
    const TypeId marker = reg.id(kMarker);
    reg.on(marker, eng::Ev::Step, &marker_step);
    reg.on_collision(marker, reg.id("reinicio"), &marker_at_wall);
}

} // namespace game
