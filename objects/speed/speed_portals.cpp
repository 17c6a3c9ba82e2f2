// Speed portals: while a trigger form touches one, the whole level (every
// scroll-group instance, the portals themselves among them) moves left at the
// portal's speed. A portal keeps nothing: the speed lives on the instances
// until the next portal, a death marker, a restart or a load sets another.
#include "objects/common.h"

#include <utility>
#include <vector>

namespace game {
namespace {

struct SpeedPortal {
    const char* name;
    double speed;                                // set on the scroll group, absolute
    const std::vector<TypeId>& (*partners)();    // whose touch fires it
};

// Every portal is created at the level's starting speed (15) like any other
// scroller, whatever its own speed; its speed only shows once it is touched.
// The steps are 22, 31 and 41, not multiples of 15.
const SpeedPortal kPortals[] = {
    {"VEL_DESPACIO", 12, &trigger_forms},
    {"VEL_NORMAL", kScrollSpeed, &trigger_forms},
    {"VEL_X2", 22, &trigger_forms},
    {"VEL_X3", 31, &trigger_forms},
    {"VEL_X4", 41, &trigger_forms},
};

double speed_of(TypeId portal) {
    static const std::vector<std::pair<TypeId, double>> speeds = [] {
        std::vector<std::pair<TypeId, double>> v;
        for (const SpeedPortal& p : kPortals) v.emplace_back(T(p.name), p.speed);
        return v;
    }();
    for (const auto& [t, s] : speeds) {
        if (t == portal) return s;
    }
    return kScrollSpeed;  // not reached: only the portals above have this handler
}

// The same for every partner and every portal; the touching form is left as
// it is. Running it again in the same frame or the next changes nothing.
void portal_touched(World& w, Id self, Id) { set_scroll_motion(w, kLeft, speed_of(w.at(self).type())); }

} // namespace

GAME_FAMILY(speed_portals) {
    for (const SpeedPortal& p : kPortals) {
        define_scrollers(reg, {p.name});
        const TypeId t = reg.id(p.name);
        for (TypeId form : p.partners()) reg.on_collision(t, form, &portal_touched);
    }
}

} // namespace game
