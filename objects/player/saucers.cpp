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
    {"object48", 270, 1.5, -17, "SAUCER_TRAIL"},
    {"object290", 270, 3, -25, nullptr},
    {"nave_locasss", 90, 1.5, 17, "UPSIDE_DOWN_SAUCER_TRAIL"},
    {"object300", 90, 3, 25, nullptr},
};

// A press replaces the vertical speed: presses never add up, and there is no
// ground test, so the saucer can be pushed again at any height.
template <int K>
void press(World& w, Id self, Id) {
    w.at(self).set_vspeed(kSaucers[K].press);
}

template <int K>
void step(World& w, Id self, Id) {
    const SaucerKind& k = kSaucers[K];
    // The ground test looks one pixel below for the upside-down saucers too,
    // so they keep their pull against a ceiling and lose it on a floor.
    if (form::solid_below(w, self)) {
        w.at(self).set_gravity_amount(0);
    } else {
        w.at(self).set_gravity(k.pull_direction, k.pull);
    }
    form::cap_fall(w, self, kCap);
    if (k.trail != nullptr) {
        static const TypeId trail = T(k.trail);
        form::leave_trail(w, self, trail);
    }
}

void land(World& w, Id self, Id) { form::land(w, self); }
void die(World& w, Id self, Id) { form::die(w, self, eng::Effect::Large, form::kPurple); }
void vanish(World& w, Id self, Id) { form::vanish(w, self); }

template <int K>
void define_saucer(eng::Registry& reg) {
    const SaucerKind& k = kSaucers[K];
    reg.define(k.type);
    const TypeId t = reg.id(k.type);
    reg.on(t, eng::key_pressed(eng::Key::Up), &press<K>);
    reg.on(t, eng::mouse_pressed(eng::Button::Left), &press<K>);
    reg.on(t, eng::Ev::Step, &step<K>);
    form::on_each(reg, t, form::ground_pieces(), &land);
    form::on_each(reg, t, form::standard_death_set(), &die);
    reg.on_collision(t, reg.id("death_sufle"), &vanish);
    if (k.trail != nullptr) form::define_trail(reg, k.trail);
}

} // namespace

GAME_FAMILY(saucers) {
    define_saucer<0>(reg);
    define_saucer<1>(reg);
    define_saucer<2>(reg);
    define_saucer<3>(reg);
}

} // namespace game
