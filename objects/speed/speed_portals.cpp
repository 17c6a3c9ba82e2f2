// Speed portals: while a trigger form touches one, the whole level (every
// scroll-group instance, the portals themselves among them) moves left at the
// portal's speed. A portal keeps nothing: the speed lives on the instances
// until the next portal, a death marker, a restart or a load sets another.
#include "objects/speed/speed_portals.h"

namespace game {
namespace {

// The same for every trigger form and every portal; the touching form is
// left as it is. Running it again in the same frame or the next changes
// nothing.
void portal_touched(World& w, Id, Id, const SpeedPortal& p) { set_scroll_motion(w, kLeft, p.speed); }

} // namespace

GAME_GROUPS(speed_portals) {
    for (const SpeedPortal& p : kSpeedPortals) add_to_group(reg, group::kSpeedPortals, {{p.name, p.label}});
}

GAME_FAMILY(speed_portals) {
    for (const SpeedPortal& p : kSpeedPortals) {
        define_scrollers(reg, {p.name});
        const TypeId t = reg.id(p.name);
        for (TypeId form : group_of(reg, group::kTriggerForms)) reg.on_collision(t, form, eng::bind<&portal_touched>(p));
    }
}

} // namespace game
