// The screen flash. It stands hidden in the rooms that use it, shows its
// animation once when lit and then hides again, ready for the next lighting.
#include "objects/flow/screen_flash.h"

namespace game {

void light_screen_flash(World& w) {
    static const TypeId kHidden = T(kFlashHidden);
    static const TypeId kVisible = T(kFlashVisible);
    // In place: position kept, no handler of either type runs.
    for (Id id : w.instances_of(kHidden)) w.change_type(id, kVisible);
}

namespace {

void flash_shown(World& w, Id self, Id) {
    static const TypeId kHidden = T(kFlashHidden);
    w.change_type(self, kHidden);
}

} // namespace

GAME_FAMILY(screen_flash) {
    reg.define(kFlashHidden).visible = false;
    eng::TypeDef& shown = reg.define(kFlashVisible);
    shown.depth = -10000;  // over everything, the on-screen buttons included
    reg.on(reg.id(kFlashVisible), eng::Ev::AnimationEnd, &flash_shown);
}

} // namespace game
