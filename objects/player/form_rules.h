// Rules every player form shares: the ground test, the pull, the speed cap,
// trails, jumping, landing, dying and silent removal.
#pragma once

#include "objects/common.h"

namespace game::form {

// Trails, wave trails and shots that have drifted this far left of the room
// can never come back into view or reach a wall; they remove themselves so a
// long level does not pile up instances.
constexpr double kFarLeft = -1000;
// End-step handler: remove self once x < kFarLeft.
void remove_far_left(World& w, Id self, Id other);
// Defines a trail type (no collisions, drawn behind the forms) that removes
// itself far to the left. Every family with a trail defines it with this.
eng::TypeDef& define_trail(eng::Registry& reg, const char* name);

// The game registry's ground group (the 19 solid ground pieces) and hazards
// group (the 15 types whose touch kills most forms), for code outside the
// families; a family reads group::kGround and group::kHazards from its own
// registry.
const std::vector<TypeId>& ground_pieces();
const std::vector<TypeId>& hazards();

// Something solid lies one pixel below (dy = +1) or above (dy = -1).
bool solid_beside(World& w, Id self, double dy);
inline bool solid_below(World& w, Id self) { return solid_beside(w, self, 1); }
inline bool solid_above(World& w, Id self) { return solid_beside(w, self, -1); }

// Ground test: gravity to the pull (direction 270, signed amount) while
// nothing solid is one pixel below; otherwise gravity amount 0.
void ground_test(World& w, Id self, double pull);
// Cuts a downward vertical speed above the cap; upward speed is never cut.
void cap_fall(World& w, Id self, double cap);
// Creates one trail instance at the form's position, moving left at 15.
void leave_trail(World& w, Id self, TypeId trail);
// How a form dies: the size and colour of its firework.
struct Death {
    eng::Effect::Size size;
    int32_t colour;
};
inline constexpr int32_t kPurple = 11148408;   // red 120, green 28, blue 170
inline constexpr int32_t kRed = 255;
inline constexpr int32_t kMagenta = 16711935;  // red 255, blue 255
inline constexpr Death kPurpleDeath{eng::Effect::Large, kPurple};
inline constexpr Death kRedDeath{eng::Effect::Medium, kRed};
inline constexpr Death kMagentaDeath{eng::Effect::Large, kMagenta};

// Handlers every form family shares.
// Landing on a ground piece (the engine has already put the form back):
// move along the current direction until touching, at most 12 pixels, then
// vertical speed 0.
void land(World& w, Id self, Id other);
// Silent removal (the silent remover): the form just goes.
void vanish(World& w, Id self, Id other);
// The death marker slides left along the top edge at this speed, pixels per
// frame, from the death to the restart wall.
constexpr double kMarkerSlideSpeed = 6;

// A death with the death marker's type looked up.
struct Dying {
    Death death;
    TypeId marker;
};
const Dying& dying(eng::Registry& reg, const Death& death);
// The form's death: death marker at (0,0) sliding left (unless another
// form's death made one in this frame), firework at the form, then the form
// removes itself.
void die(World& w, Id self, Id other, const Dying& d);
// The death handler of a form that dies so.
inline eng::Handler dies(eng::Registry& reg, const Death& death) { return eng::bind<&die>(dying(reg, death)); }

// Pads: `speed` is the vertical speed the pad sets on this form.
void on_pad(eng::Registry& reg, TypeId self, const char* pad, double speed);
// The jump, strong and reverse pads, in that order.
void on_pads(eng::Registry& reg, TypeId self, double jump, double strong, double reverse);

// Registers `fn` as self's collision handler for each of `others`.
void on_each(eng::Registry& reg, TypeId self, const std::vector<TypeId>& others, eng::Handler fn);

} // namespace game::form
