// Hold forms: a base form that falls (or rises) under its pull, and a held
// state it turns into while the action is down, which moves straight up (or
// down) at 16. The held state leaves the gravity as the base form set it, so
// the pull still acts on the held motion: 16 from rest, 10 against a pull of
// 6, 22 with one.
#include "objects/player/form_rules.h"

namespace game {
namespace {

constexpr double kCap = 40;
constexpr double kHeldSpeed = 16;
constexpr double kPull = 6;

// Same pad values for all four, not mirrored for the up-pulled pair.
constexpr double kJumpPadSpeed = -35;
constexpr double kStrongPadSpeed = -75;
constexpr double kReversePadSpeed = 37;

struct HoldForm {
    const char* name;
    bool held;            // a held state rather than a base form
    const char* other;    // base form: its held state; held state: its base form
    double pull;          // base form: along 270, negative up
    double direction;     // held state: the way it moves
};

constexpr HoldForm kForms[] = {
    {"object148", false, "object294", kPull, 0},
    {"object294", true, "object148", 0, 90},
    {"object297", false, "object296", -kPull, 0},
    {"object296", true, "object297", 0, 270},
};

template <int I>
void base_step(World& w, Id self, Id) {
    form::ground_test(w, self, kForms[I].pull);
    form::cap_fall(w, self, kCap);
}

// No ground test, no cap, no gravity change: only the held motion.
template <int I>
void held_step(World& w, Id self, Id) {
    w.at(self).set_motion(kForms[I].direction, kHeldSpeed);
}

// Base form while held, held state on release: the swap to the partner.
template <int I>
void swap(World& w, Id self, Id) {
    static const TypeId other = T(kForms[I].other);
    w.change_type(self, other);
}

void land(World& w, Id self, Id) { form::land(w, self); }

// A held state that meets ground becomes the down-pulled base form, even the
// diving state of the up-pulled pair; no landing move, motion kept.
void held_hits_ground(World& w, Id self, Id) {
    static const TypeId base = T("object148");
    w.change_type(self, base);
}

void jump_pad(World& w, Id self, Id) { w.at(self).set_vspeed(kJumpPadSpeed); }
void strong_pad(World& w, Id self, Id) { w.at(self).set_vspeed(kStrongPadSpeed); }
void reverse_pad(World& w, Id self, Id) { w.at(self).set_vspeed(kReversePadSpeed); }
void die(World& w, Id self, Id) { form::die(w, self, eng::Effect::Large, form::kPurple); }
void vanish(World& w, Id self, Id) { form::vanish(w, self); }

template <int I>
void define_form(eng::Registry& reg) {
    constexpr const HoldForm& f = kForms[I];
    TypeId t = reg.id(f.name);
    reg.define(f.name);
    if constexpr (f.held) {
        reg.on(t, eng::Ev::Step, &held_step<I>);
        reg.on(t, eng::key_released(eng::Key::Up), &swap<I>);
        reg.on(t, eng::mouse_released(eng::Button::Left), &swap<I>);
        // Touching ground changes the held state's type, which ends its
        // collisions for the frame: hazards come first, or a form held
        // against a ceiling would pass through every spike.
        reg.on_collision(t, reg.id("death_sufle"), &vanish);
        form::on_each(reg, t, form::standard_death_set(), &die);
        form::on_each(reg, t, form::ground_pieces(), &held_hits_ground);
    } else {
        reg.on(t, eng::Ev::Step, &base_step<I>);
        reg.on(t, eng::key_held(eng::Key::Up), &swap<I>);
        reg.on(t, eng::mouse_held(eng::Button::Left), &swap<I>);
        form::on_each(reg, t, form::ground_pieces(), &land);
    }
    reg.on_collision(t, reg.id(form::kJumpPad), &jump_pad);
    reg.on_collision(t, reg.id(form::kStrongPad), &strong_pad);
    reg.on_collision(t, reg.id(form::kReversePad), &reverse_pad);
    if constexpr (!f.held) {
        reg.on_collision(t, reg.id("death_sufle"), &vanish);
        form::on_each(reg, t, form::standard_death_set(), &die);
    }
}

} // namespace

GAME_FAMILY(hold_forms) {
    define_form<0>(reg);
    define_form<1>(reg);
    define_form<2>(reg);
    define_form<3>(reg);
}

} // namespace game
