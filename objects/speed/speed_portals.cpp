// Speed portals: while a trigger form touches one, the whole level (every
// scroll-group instance, the portals themselves among them) moves left at the
// portal's speed. A portal keeps nothing: the speed lives on the instances
// until the next portal, a death marker, a restart or a load sets another.
#include "objects/common.h"

namespace game {
namespace {

struct SpeedPortal {
    const char* name;
    double speed;  // set on the scroll group, absolute
};

// Every portal is created at the level's starting speed (15) like any other
// scroller, whatever its own speed; its speed only shows once it is touched.
// The steps are 22, 31 and 41, not multiples of 15.
constexpr SpeedPortal kPortals[] = {
    {"VEL_DESPACIO", 12}, {"VEL_NORMAL", kScrollSpeed}, {"VEL_X2", 22}, {"VEL_X3", 31}, {"VEL_X4", 41},
};

// The same for every trigger form and every portal; the touching form is
// left as it is. Running it again in the same frame or the next changes
// nothing.
void portal_touched(World& w, Id, Id, const SpeedPortal& p) { set_scroll_motion(w, kLeft, p.speed); }

} // namespace

GAME_FAMILY(speed_portals) {
    for (const SpeedPortal& p : kPortals) {
        define_scrollers(reg, {p.name});
        const TypeId t = reg.id(p.name);
        for (TypeId form : group_of(reg, group::kTriggerForms)) reg.on_collision(t, form, eng::bind<&portal_touched>(p));
    }
}

} // namespace game
