// The four cubes: the normal cube, the upside-down cube and their two minis.
// They only move up and down; the level scrolls past them. What the orbs do
// to a cube lives with the orbs' cube handlers.
#include "objects/player/cube_orbs.h"
#include "objects/player/form_rules.h"
#include "objects/slots.h"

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
    form::Death death;
};

// The upside-down cube's trail: an ordinary form trail.
constexpr const char* kAntiNormalTrail = "RASTRO_ANTI_NORMAL";

constexpr Cube kCubes[] = {
    {name::kCube, 3.5, 20, +1, -25, name::kCubeTrail, -34, -50, 34, form::kPurpleDeath},
    {name::kAntiCube, -2.5, 20, -1, 28, kAntiNormalTrail, 30, 50, -30, form::kPurpleDeath},
    {name::kMiniCube, 7, 40, +1, -35, nullptr, -45, -75, 45, form::kRedDeath},
    {name::kMiniAntiCube, -7, 40, -1, 42, nullptr, -45, -75, 45, form::kRedDeath},
};

// A cube's row with its trail looked up.
struct Row {
    const Cube& cube;
    TypeId trail;  // kNoType: leaves none
};

void step(World& w, Id self, Id, const Row& r) {
    form::ground_test(w, self, r.cube.pull);
    form::cap_fall(w, self, r.cube.cap);
    if (r.trail != eng::kNoType) form::leave_trail(w, self, r.trail);
}

// Held up arrow or held left button: both may run in one frame with the
// same result as one.
void jump(World& w, Id self, Id, const Cube& c) {
    if (form::solid_beside(w, self, c.jump_side)) w.at(self).set_vspeed(c.jump);
}

// A placed normal cube asks for an advert to be loaded each time its room
// starts; one made by a form change runs no create handler and asks nothing.
void normal_create(World& w, Id self, Id) {
    w.event_inherited(w.at(self).type(), eng::Ev::Create, self);
    w.advert_load();
    w.globals.set(global::kAdvertLoading, 1);
}

void define_cube(eng::Registry& reg, const Cube& c) {
    reg.define(c.name);
    const TypeId t = reg.id(c.name);
    const Row& row = reg.keep(Row{c, c.trail ? reg.id(c.trail) : eng::kNoType});
    reg.on(t, eng::Ev::Step, eng::bind<&step>(row));
    reg.on(t, eng::key_held(eng::Key::Up), eng::bind<&jump>(c));
    reg.on(t, eng::mouse_held(eng::Button::Left), eng::bind<&jump>(c));

    // Collisions reach a cube in the order they are registered: landing,
    // pads, orbs, then hazards. So a cube landing on an orb is first set on
    // the ground and then jumps off it, and an orb beats a pad it overlaps.
    form::on_each(reg, t, group_of(reg, group::kGround), &form::land);
    form::on_pads(reg, t, c.jump_pad, c.strong_pad, c.reverse_pad);
    register_orb_handlers(reg, t);

    std::vector<TypeId> deaths = group_of(reg, group::kHazards);
    const bool normal = std::string(c.name) == name::kCube;
    // The normal cube passes through the blue nebula.
    if (normal) std::erase(deaths, reg.id(name::kBlueNebula));
    form::on_each(reg, t, deaths, form::dies(reg, c.death));
    reg.on_collision(t, reg.id(name::kSilentRemover), &form::vanish);
    // The normal cube's trail is the death marker family's: the walls clear it.
    if (c.trail != nullptr && !normal) form::define_trail(reg, c.trail);
}

} // namespace

GAME_GROUPS(cubes) {
    add_to_group(reg, group::kTriggerForms, {{name::kCube, "cube"}, {name::kAntiCube, "upside-down cube"},
                                             {name::kMiniCube, "mini cube"},
                                             {name::kMiniAntiCube, "mini upside-down cube"}});
}

GAME_FAMILY(cubes) {
    for (const Cube& c : kCubes) define_cube(reg, c);

    const TypeId normal = reg.id(name::kCube);
    reg.def(normal).parent = reg.id(name::kAdvertParent);
    reg.on(normal, eng::Ev::Create, &normal_create);
}

} // namespace game
