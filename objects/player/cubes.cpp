// The four cubes: the normal cube, the upside-down cube and their two minis.
// They only move up and down; the level scrolls past them. What the orbs do
// to a cube lives with the orbs' cube handlers.
#include "objects/player/cube_orbs.h"
#include "objects/player/form_rules.h"

#include <algorithm>

namespace game {
namespace {

struct Cube {
    const char* name;
    double pull;        // gravity amount along 270 while nothing is below
    double cap;         // fastest downward speed the step allows
    double jump_side;   // +1: jumps off a floor, -1: off a ceiling
    double jump;        // vertical speed a jump sets
    const char* trail;  // nullptr: leaves none
    double jump_pad, strong_pad, reverse_pad;
    eng::Effect::Size death_size;
    int32_t death_colour;
};

// The upside-down cube's trail: an ordinary form trail.
constexpr const char* kAntiNormalTrail = "RASTRO_ANTI_NORMAL";

constexpr Cube kCubes[] = {
    {"NORMAL", 3.5, 20, +1, -25, "object285", -34, -50, 34, eng::Effect::Large, form::kPurple},
    {"ANTI_NORMAL", -2.5, 20, -1, 28, kAntiNormalTrail, 30, 50, -30, eng::Effect::Large,
     form::kPurple},
    {"ROBOT_VERSION_3", 7, 40, +1, -35, nullptr, -45, -75, 45, eng::Effect::Medium, form::kRed},
    {"object289", -7, 40, -1, 42, nullptr, -45, -75, 45, eng::Effect::Medium, form::kRed},
};
constexpr int kNormal = 0;

template <int K>
void step(World& w, Id self, Id) {
    constexpr const Cube& c = kCubes[K];
    form::ground_test(w, self, c.pull);
    form::cap_fall(w, self, c.cap);
    if constexpr (c.trail != nullptr) {
        static const TypeId trail = T(c.trail);
        form::leave_trail(w, self, trail);
    }
}

// Held up arrow or held left button: both may run in one frame with the
// same result as one.
template <int K>
void jump(World& w, Id self, Id) {
    constexpr const Cube& c = kCubes[K];
    if (form::solid_beside(w, self, c.jump_side)) w.at(self).set_vspeed(c.jump);
}

void land(World& w, Id self, Id) { form::land(w, self); }

template <int K>
void die(World& w, Id self, Id) {
    form::die(w, self, kCubes[K].death_size, kCubes[K].death_colour);
}

void vanish(World& w, Id self, Id) { form::vanish(w, self); }

template <int K>
void jump_pad(World& w, Id self, Id) { w.at(self).set_vspeed(kCubes[K].jump_pad); }
template <int K>
void strong_pad(World& w, Id self, Id) { w.at(self).set_vspeed(kCubes[K].strong_pad); }
template <int K>
void reverse_pad(World& w, Id self, Id) { w.at(self).set_vspeed(kCubes[K].reverse_pad); }

// A placed normal cube asks for an advert to be loaded each time its room
// starts; one made by a form change runs no create handler and asks nothing.
void normal_create(World& w, Id self, Id) {
    static const TypeId kNormalType = T("NORMAL");
    w.event_inherited(kNormalType, eng::Ev::Create, self);
    w.advert_load();
    w.globals.set("interLoading", 1);
}

template <int K>
void define_cube(eng::Registry& reg) {
    constexpr const Cube& c = kCubes[K];
    reg.define(c.name);
    const TypeId t = reg.id(c.name);
    reg.on(t, eng::Ev::Step, &step<K>);
    reg.on(t, eng::key_held(eng::Key::Up), &jump<K>);
    reg.on(t, eng::mouse_held(eng::Button::Left), &jump<K>);

    // Collisions reach a cube in the order they are registered: landing,
    // pads, orbs, then hazards. So a cube landing on an orb is first set on
    // the ground and then jumps off it, and an orb beats a pad it overlaps.
    form::on_each(reg, t, form::ground_pieces(), &land);
    reg.on_collision(t, reg.id(form::kJumpPad), &jump_pad<K>);
    reg.on_collision(t, reg.id(form::kStrongPad), &strong_pad<K>);
    reg.on_collision(t, reg.id(form::kReversePad), &reverse_pad<K>);
    register_orb_handlers(reg, t);

    std::vector<TypeId> deaths = form::standard_death_set();
    if (K == kNormal) {
        // The normal cube passes through the blue nebula.
        std::erase(deaths, reg.id("O_NEBULUS_AZUL"));
    }
    form::on_each(reg, t, deaths, &die<K>);
    reg.on_collision(t, reg.id(form::kSilentRemover), &vanish);
    if (c.trail != nullptr && K != kNormal) form::define_trail(reg, c.trail);
}

} // namespace

GAME_FAMILY(cubes) {
    define_cube<0>(reg);
    define_cube<1>(reg);
    define_cube<2>(reg);
    define_cube<3>(reg);

    const TypeId normal = reg.id("NORMAL");
    reg.def(normal).parent = reg.id(kAdvertParent);
    reg.on(normal, eng::Ev::Create, &normal_create);
}

} // namespace game
