// The four flying saucers: every press sets the vertical speed to a fixed
// impulse, in the air as on the ground, and the pull draws the saucer back
// whenever nothing solid is under it. The upside-down twins are pulled up and
// pushed down by their presses.
#include "objects/player/form_rules.h"

namespace game {
namespace {

struct SaucerKind {
    const char* type;
    double pull_direction;  // 270 down, 90 up
    double pull;
    double press;           // vertical speed a press sets; negative is up
    const char* trail;      // nullptr: leaves none
};

// Only downward speed is cut; the upside-down saucers' upward fall is free.
constexpr double kCap = 44;

constexpr SaucerKind kSaucers[] = {
    {name::kSaucer, 270, 1.5, -17, "SAUCER_TRAIL"},
    {name::kMiniSaucer, 270, 3, -25, nullptr},
    {name::kAntiSaucer, 90, 1.5, 17, "UPSIDE_DOWN_SAUCER_TRAIL"},
    {name::kMiniAntiSaucer, 90, 3, 25, nullptr},
};

struct Row {
    const SaucerKind& kind;
    TypeId trail;  // kNoType: leaves none
};

// A press replaces the vertical speed: presses never add up, and there is no
// ground test, so the saucer can be pushed again at any height.
void press(World& w, Id self, Id, const SaucerKind& k) { w.at(self).set_vspeed(k.press); }

void step(World& w, Id self, Id, const Row& r) {
    const SaucerKind& k = r.kind;
    // The ground test looks one pixel below for the upside-down saucers too,
    // so they keep their pull against a ceiling and lose it on a floor.
    if (form::solid_below(w, self)) {
        w.at(self).set_gravity_amount(0);
    } else {
        w.at(self).set_gravity(k.pull_direction, k.pull);
    }
    form::cap_fall(w, self, kCap);
    if (r.trail != eng::kNoType) form::leave_trail(w, self, r.trail);
}

void define_saucer(eng::Registry& reg, const SaucerKind& k) {
    reg.define(k.type);
    const TypeId t = reg.id(k.type);
    reg.on(t, eng::key_pressed(eng::Key::Up), eng::bind<&press>(k));
    reg.on(t, eng::mouse_pressed(eng::Button::Left), eng::bind<&press>(k));
    reg.on(t, eng::Ev::Step, eng::bind<&step>(reg.keep(Row{k, k.trail ? reg.id(k.trail) : eng::kNoType})));
    form::on_each(reg, t, group_of(reg, group::kGround), &form::land);
    form::on_each(reg, t, group_of(reg, group::kHazards), form::dies(reg, form::kPurpleDeath));
    reg.on_collision(t, reg.id(name::kSilentRemover), &form::vanish);
    if (k.trail != nullptr) form::define_trail(reg, k.trail);
}

} // namespace

GAME_GROUPS(saucers) {
    add_to_group(reg, group::kTriggerForms,
                 {{name::kSaucer, "saucer"}, {name::kMiniAntiSaucer, "mini upside-down saucer"},
                  {name::kMiniSaucer, "mini saucer"}, {name::kAntiSaucer, "upside-down saucer"}});
}

GAME_FAMILY(saucers) {
    for (const SaucerKind& k : kSaucers) define_saucer(reg, k);
}

} // namespace game
