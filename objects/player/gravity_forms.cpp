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
    {name::kGravityBall, name::kAntiGravityBall, 3.5, true, -65, -130, 65, nullptr},
    {name::kAntiGravityBall, name::kGravityBall, -2.5, false, -45, -90, 45, nullptr},
    {name::kDownSwitcher, name::kUpSwitcher, 3, true, -24, -130, 0, "DOWN_SWITCHER_TRAIL"},
    {name::kUpSwitcher, name::kDownSwitcher, -3, false, -24, -130, 0, "UP_SWITCHER_TRAIL"},
};

// A form's row with its names looked up.
struct Row {
    const GravityForm& form;
    TypeId twin;
    TypeId trail;  // kNoType: leaves none
};

void step(World& w, Id self, Id, const Row& r) {
    form::ground_test(w, self, r.form.pull);
    form::cap_fall(w, self, kCap);
    if (r.trail != eng::kNoType) form::leave_trail(w, self, r.trail);
}

// The swap works anywhere, in the air too, as often as it is pressed. The
// twin's own step runs later this frame and sets the new pull.
void swap(World& w, Id self, Id, const Row& r) {
    if (r.form.downward) w.at(self).set_vspeed(-1);
    w.change_type(self, r.twin);
}

// The reverse pad on a switcher: vspeed -1 and the swap, whichever twin it is.
void reverse_swap(World& w, Id self, Id, const Row& r) {
    w.at(self).set_vspeed(-1);
    w.change_type(self, r.twin);
}

void define_form(eng::Registry& reg, const GravityForm& f) {
    TypeId t = reg.id(f.name);
    reg.define(f.name);
    const Row& row = reg.keep(Row{f, reg.id(f.twin), f.trail ? reg.id(f.trail) : eng::kNoType});
    reg.on(t, eng::Ev::Step, eng::bind<&step>(row));
    reg.on(t, eng::key_pressed(eng::Key::Up), eng::bind<&swap>(row));
    reg.on(t, eng::mouse_pressed(eng::Button::Left), eng::bind<&swap>(row));
    form::on_each(reg, t, group_of(reg, group::kGround), &form::land);
    form::on_pad(reg, t, name::kJumpPad, f.jump_pad);
    form::on_pad(reg, t, name::kStrongPad, f.strong_pad);
    const eng::Handler dies = form::dies(reg, form::kPurpleDeath);
    if (f.trail != nullptr) {
        // The switcher's swap on the reverse pad changes its type, which
        // ends its collisions for the frame: hazards come first, or riding
        // a reverse pad would pass through a spike beside it.
        reg.on_collision(t, reg.id(name::kSilentRemover), &form::vanish);
        form::on_each(reg, t, group_of(reg, group::kHazards), dies);
        reg.on_collision(t, reg.id(name::kReversePad), eng::bind<&reverse_swap>(row));
        form::define_trail(reg, f.trail);
    } else {
        form::on_pad(reg, t, name::kReversePad, f.reverse_pad);
        reg.on_collision(t, reg.id(name::kSilentRemover), &form::vanish);
        form::on_each(reg, t, group_of(reg, group::kHazards), dies);
    }
}

} // namespace

GAME_GROUPS(gravity_forms) {
    add_to_group(reg, group::kTriggerForms,
                 {{name::kGravityBall, "gravity ball"}, {name::kAntiGravityBall, "gravity ball, pulled up"},
                  {name::kDownSwitcher, "gravity switcher"}, {name::kUpSwitcher, "gravity switcher, pulled up"}});
}

GAME_FAMILY(gravity_forms) {
    for (const GravityForm& f : kForms) define_form(reg, f);
}

} // namespace game
