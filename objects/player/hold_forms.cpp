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
    {name::kHoldForm, false, name::kHoldFormHeld, kPull, 0},
    {name::kHoldFormHeld, true, name::kHoldForm, 0, 90},
    {name::kAntiHoldForm, false, name::kAntiHoldFormHeld, -kPull, 0},
    {name::kAntiHoldFormHeld, true, name::kAntiHoldForm, 0, 270},
};

void base_step(World& w, Id self, Id, const HoldForm& f) {
    form::ground_test(w, self, f.pull);
    form::cap_fall(w, self, kCap);
}

// No ground test, no cap, no gravity change: only the held motion.
void held_step(World& w, Id self, Id, const HoldForm& f) {
    w.at(self).set_motion(f.direction, kHeldSpeed);
}

void define_form(eng::Registry& reg, const HoldForm& f) {
    TypeId t = reg.id(f.name);
    reg.define(f.name);
    // The swap to the partner: base form while held, held state on release.
    const eng::Handler swap = becomes(reg, f.other);
    const eng::Handler dies = form::dies(reg, form::kPurpleDeath);
    if (f.held) {
        reg.on(t, eng::Ev::Step, eng::bind<&held_step>(f));
        reg.on(t, eng::key_released(eng::Key::Up), swap);
        reg.on(t, eng::mouse_released(eng::Button::Left), swap);
        // Touching ground changes the held state's type, which ends its
        // collisions for the frame: hazards come first, or a form held
        // against a ceiling would pass through every spike.
        reg.on_collision(t, reg.id(name::kSilentRemover), &form::vanish);
        form::on_each(reg, t, group_of(reg, group::kHazards), dies);
        // A held state that meets ground becomes the down-pulled base form,
        // even the diving state of the up-pulled pair; no landing move,
        // motion kept.
        form::on_each(reg, t, group_of(reg, group::kGround), becomes(reg, name::kHoldForm));
    } else {
        reg.on(t, eng::Ev::Step, eng::bind<&base_step>(f));
        reg.on(t, eng::key_held(eng::Key::Up), swap);
        reg.on(t, eng::mouse_held(eng::Button::Left), swap);
        form::on_each(reg, t, group_of(reg, group::kGround), &form::land);
    }
    form::on_pads(reg, t, kJumpPadSpeed, kStrongPadSpeed, kReversePadSpeed);
    if (!f.held) {
        reg.on_collision(t, reg.id(name::kSilentRemover), &form::vanish);
        form::on_each(reg, t, group_of(reg, group::kHazards), dies);
    }
}

} // namespace

GAME_GROUPS(hold_forms) {
    add_to_group(reg, group::kTriggerForms,
                 {{name::kHoldForm, "hold form"}, {name::kHoldFormHeld, "hold form, held"},
                  {name::kAntiHoldForm, "upside-down hold form"},
                  {name::kAntiHoldFormHeld, "upside-down hold form, held"}});
}

GAME_FAMILY(hold_forms) {
    for (const HoldForm& f : kForms) define_form(reg, f);
}

} // namespace game
