// The two ships fly under a gravity of 1 that the action reverses, so they
// climb and dive in curves. The end step sets the released gravity and the
// cap for the next frame; a held handler replaces the gravity before the
// motion. Their gravity is never switched off: a ship resting on a floor is
// pulled into it, put back and landed every frame.
#include "objects/player/form_rules.h"

namespace game {
namespace {

struct ShipKind {
    const char* type;
    double released_direction;
    double held_direction;
    const char* trail;
};

constexpr double kGravity = 1;
// Downward speed only; the ship's held climb and the upside-down ship's rise
// have no limit.
constexpr double kCap = 20;

constexpr ShipKind kShips[] = {
    {name::kShip, 270, 90, "SHIP_TRAIL"},
    {name::kAntiShip, 90, 270, "UPSIDE_DOWN_SHIP_TRAIL"},
};

void end_step(World& w, Id self, Id, const ShipKind& k) {
    w.at(self).set_gravity(k.released_direction, kGravity);
    form::cap_fall(w, self, kCap);
}

void held(World& w, Id self, Id, const ShipKind& k) { w.at(self).set_gravity(k.held_direction, kGravity); }

void step(World& w, Id self, Id, const TypeId& trail) { form::leave_trail(w, self, trail); }

void define_ship(eng::Registry& reg, const ShipKind& k) {
    reg.define(k.type);
    const TypeId t = reg.id(k.type);
    reg.on(t, eng::Ev::EndStep, eng::bind<&end_step>(k));
    reg.on(t, eng::key_held(eng::Key::Up), eng::bind<&held>(k));
    reg.on(t, eng::mouse_held(eng::Button::Left), eng::bind<&held>(k));
    reg.on(t, eng::Ev::Step, eng::bind<&step>(reg.keep(reg.id(k.trail))));
    form::on_each(reg, t, group_of(reg, group::kGround), &form::land);
    // The ships pass through the thin spike.
    form::on_each(reg, t, without(group_of(reg, group::kHazards), {reg.id(name::kThinSpike)}),
                  form::dies(reg, form::kPurpleDeath));
    reg.on_collision(t, reg.id(name::kSilentRemover), &form::vanish);
    form::define_trail(reg, k.trail);
}

} // namespace

GAME_GROUPS(ships) {
    add_to_group(reg, group::kTriggerForms, {{name::kShip, "ship"}, {name::kAntiShip, "upside-down ship"}});
}

GAME_FAMILY(ships) {
    for (const ShipKind& k : kShips) define_ship(reg, k);
}

} // namespace game
