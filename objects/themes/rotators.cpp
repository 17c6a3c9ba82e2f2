// View rotators: at the first touch of a trigger form a rotator removes
// itself and turns view 0 to its own number of degrees. The rotation is
// absolute, so it never depends on the rotation in force.
#include "objects/common.h"
#include "objects/themes/rotators.h"

namespace game {
namespace {

void rotator_create(World& w, Id self, Id other) {
    start_scrolling(w, self, other);
    w.at(self).set_var("angle", 0);
}

void rotate_view(World& w, Id self, Id, const Rotator& r) {
    const double angle = w.at(self).var("angle");
    // Gone first, so no second form touching it in this frame turns it again.
    w.destroy(self);
    w.view_angle = r.adds ? angle + r.degrees : r.degrees;
}

} // namespace

GAME_GROUPS(rotators) {
    for (const Rotator& r : kRotators) add_to_group(reg, group::kRotators, {{r.name, r.label}});
}

GAME_FAMILY(rotators) {
    for (const Rotator& r : kRotators) {
        const TypeId t = reg.id(r.name);
        reg.define(r.name).visible = false;
        scroll_with_level(reg, t, &rotator_create);
        for (TypeId form : group_of(reg, group::kTriggerForms)) reg.on_collision(t, form, eng::bind<&rotate_view>(r));
    }
}

} // namespace game
