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
    {"object298", 270, 90, "SHIP_TRAIL"},
    {"object299", 90, 270, "UPSIDE_DOWN_SHIP_TRAIL"},
};

template <int K>
void end_step(World& w, Id self, Id) {
    w.at(self).set_gravity(kShips[K].released_direction, kGravity);
    form::cap_fall(w, self, kCap);
}

template <int K>
void held(World& w, Id self, Id) {
    w.at(self).set_gravity(kShips[K].held_direction, kGravity);
}

template <int K>
void step(World& w, Id self, Id) {
    static const TypeId trail = T(kShips[K].trail);
    form::leave_trail(w, self, trail);
}

void land(World& w, Id self, Id) { form::land(w, self); }
void die(World& w, Id self, Id) { form::die(w, self, eng::Effect::Large, form::kPurple); }
void vanish(World& w, Id self, Id) { form::vanish(w, self); }

// The standard death set less O_PICO_05, which the ships pass through.
std::vector<TypeId> ship_death_set(eng::Registry& reg) {
    const TypeId spared = reg.id("O_PICO_05");
    std::vector<TypeId> out;
    for (TypeId t : form::standard_death_set()) {
        if (t != spared) out.push_back(t);
    }
    return out;
}

template <int K>
void define_ship(eng::Registry& reg) {
    const ShipKind& k = kShips[K];
    reg.define(k.type);
    const TypeId t = reg.id(k.type);
    reg.on(t, eng::Ev::EndStep, &end_step<K>);
    reg.on(t, eng::key_held(eng::Key::Up), &held<K>);
    reg.on(t, eng::mouse_held(eng::Button::Left), &held<K>);
    reg.on(t, eng::Ev::Step, &step<K>);
    form::on_each(reg, t, form::ground_pieces(), &land);
    form::on_each(reg, t, ship_death_set(reg), &die);
    reg.on_collision(t, reg.id("death_sufle"), &vanish);
    form::define_trail(reg, k.trail);
}

} // namespace

GAME_FAMILY(ships) {
    define_ship<0>(reg);
    define_ship<1>(reg);
}

} // namespace game
