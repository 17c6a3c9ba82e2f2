// The screen flash. It stands hidden in the rooms that use it, shows its
// animation once when lit and then hides again, ready for the next lighting.
#include "objects/flow/screen_flash.h"

#include "objects/common.h"

namespace game {

ScreenFlash screen_flash(eng::Registry& reg) { return {reg.id(kFlashHidden), reg.id(kFlashVisible)}; }

void light_screen_flash(World& w, const ScreenFlash& flash) {
    // In place: position kept, no handler of either type runs.
    for (Id id : w.instances_of(flash.hidden)) w.change_type(id, flash.visible);
}

GAME_FAMILY(screen_flash) {
    reg.define(kFlashHidden).visible = false;
    eng::TypeDef& shown = reg.define(kFlashVisible);
    shown.depth = -10000;  // over everything, the on-screen buttons included
    reg.on(reg.id(kFlashVisible), eng::Ev::AnimationEnd, becomes(reg, kFlashHidden));
}

} // namespace game
