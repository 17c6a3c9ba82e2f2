// Gravity balls and gravity switchers: one-button forms whose every press
// swaps them, in place, for their twin of the other gravity. The switchers
// also swap on the reverse pad and leave a trail.
#include "objects/player/form_rules.h"

namespace game {
namespace {

constexpr double kCap = 40;

struct GravityForm {
    const char* name;
    const char* twin;
    double pull;         // along 270; negative pulls up
    bool downward;       // a press sets vspeed -1 before the swap
    double jump_pad;
    double strong_pad;
    double reverse_pad;  // balls only: switchers swap there instead
    const char* trail;   // switchers only
};

// Pad values are the same sign for both gravities, not mirrored: every pad
// throws the up-pulled forms the way it throws the down-pulled ones. The up
// switcher takes its twin's -24 on the jump pad.
constexpr GravityForm kForms[] = {
    {"GRAVITY_READY_1", "GRAVITY_READY_2", 3.5, true, -65, -130, 65, nullptr},
    {"GRAVITY_READY_2", "GRAVITY_READY_1", -2.5, false, -45, -90, 45, nullptr},
    {"object295", "object292", 3, true, -24, -130, 0, "DOWN_SWITCHER_TRAIL"},
    {"object292", "object295", -3, false, -24, -130, 0, "UP_SWITCHER_TRAIL"},
};

template <int I>
void step(World& w, Id self, Id) {
    constexpr const GravityForm& f = kForms[I];
    form::ground_test(w, self, f.pull);
    form::cap_fall(w, self, kCap);
    if constexpr (f.trail != nullptr) {
        static const TypeId trail = T(f.trail);
        form::leave_trail(w, self, trail);
    }
}

// The swap works anywhere, in the air too, as often as it is pressed. The
// twin's own step runs later this frame and sets the new pull.
template <int I>
void swap(World& w, Id self, Id) {
    constexpr const GravityForm& f = kForms[I];
    static const TypeId twin = T(f.twin);
    if (f.downward) w.at(self).set_vspeed(-1);
    w.change_type(self, twin);
}

// The reverse pad on a switcher: vspeed -1 and the swap, whichever twin it is.
template <int I>
void reverse_swap(World& w, Id self, Id) {
    static const TypeId twin = T(kForms[I].twin);
    w.at(self).set_vspeed(-1);
    w.change_type(self, twin);
}

template <int I>
void jump_pad(World& w, Id self, Id) { w.at(self).set_vspeed(kForms[I].jump_pad); }
template <int I>
void strong_pad(World& w, Id self, Id) { w.at(self).set_vspeed(kForms[I].strong_pad); }
template <int I>
void reverse_pad(World& w, Id self, Id) { w.at(self).set_vspeed(kForms[I].reverse_pad); }

void land(World& w, Id self, Id) { form::land(w, self); }
void die(World& w, Id self, Id) { form::die(w, self, eng::Effect::Large, form::kPurple); }
void vanish(World& w, Id self, Id) { form::vanish(w, self); }

template <int I>
void define_form(eng::Registry& reg) {
    constexpr const GravityForm& f = kForms[I];
    TypeId t = reg.id(f.name);
    reg.define(f.name);
    reg.on(t, eng::Ev::Step, &step<I>);
    reg.on(t, eng::key_pressed(eng::Key::Up), &swap<I>);
    reg.on(t, eng::mouse_pressed(eng::Button::Left), &swap<I>);
    form::on_each(reg, t, form::ground_pieces(), &land);
    reg.on_collision(t, reg.id(form::kJumpPad), &jump_pad<I>);
    reg.on_collision(t, reg.id(form::kStrongPad), &strong_pad<I>);
    if constexpr (f.trail != nullptr) {
        // The switcher's swap on the reverse pad changes its type, which
        // ends its collisions for the frame: hazards come first, or riding
        // a reverse pad would pass through a spike beside it.
        reg.on_collision(t, reg.id("death_sufle"), &vanish);
        form::on_each(reg, t, form::standard_death_set(), &die);
        reg.on_collision(t, reg.id(form::kReversePad), &reverse_swap<I>);
        form::define_trail(reg, f.trail);
    } else {
        reg.on_collision(t, reg.id(form::kReversePad), &reverse_pad<I>);
        reg.on_collision(t, reg.id("death_sufle"), &vanish);
        form::on_each(reg, t, form::standard_death_set(), &die);
    }
}

} // namespace

GAME_FAMILY(gravity_forms) {
    define_form<0>(reg);
    define_form<1>(reg);
    define_form<2>(reg);
    define_form<3>(reg);
}

} // namespace game
