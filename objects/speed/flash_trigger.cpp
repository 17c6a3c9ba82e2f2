// The flash trigger: at its point of a level it flashes the screen once. It
// carries the speed-portal prefix but sets no speed; it only scrolls with the
// level. The pressed middle guitar lane and the eyes forms pass it by.
#include "objects/common.h"
#include "objects/flow/screen_flash.h"

#include <vector>

namespace game {
namespace {

constexpr const char* kFlashTrigger = "VEL_X5";

// Spent at the first touch: once removed it takes no further touch, not even
// that of a second form in the same frame.
void flash_touched(World& w, Id self, Id, const ScreenFlash& flash) {
    w.destroy(self);
    light_screen_flash(w, flash);
}

} // namespace

GAME_GROUPS(flash_trigger) { add_to_group(reg, group::kFlashTriggers, {{kFlashTrigger, "screen flash"}}); }

GAME_FAMILY(flash_trigger) {
    define_scrollers(reg, {kFlashTrigger});
    const TypeId t = reg.id(kFlashTrigger);
    const std::vector<TypeId> passing = ids_of(reg, {name::kMiddleLanePressed, name::kEyes, name::kDivingEyes});
    const eng::Handler touched = eng::bind<&flash_touched>(reg.keep(screen_flash(reg)));
    for (TypeId form : without(group_of(reg, group::kTriggerForms), passing)) reg.on_collision(t, form, touched);
}

} // namespace game
