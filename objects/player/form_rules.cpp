#include "objects/player/form_rules.h"

namespace game::form {

const std::vector<TypeId>& ground_pieces() { return group_of(registry(), group::kGround); }
const std::vector<TypeId>& hazards() { return group_of(registry(), group::kHazards); }

void remove_far_left(World& w, Id self, Id) {
    if (w.at(self).x() < kFarLeft) w.destroy(self);
}

eng::TypeDef& define_trail(eng::Registry& reg, const char* name) {
    eng::TypeDef& d = reg.define(name);
    d.depth = 10;  // behind the forms
    reg.on(reg.id(name), eng::Ev::EndStep, &remove_far_left);
    return d;
}

bool solid_beside(World& w, Id self, double dy) {
    const eng::Instance& in = w.at(self);
    return w.solid_at(self, in.x(), in.y() + dy);
}

void ground_test(World& w, Id self, double pull) {
    if (solid_below(w, self)) {
        w.at(self).set_gravity_amount(0);
    } else {
        w.at(self).set_gravity(270, pull);
    }
}

void cap_fall(World& w, Id self, double cap) {
    eng::Instance& in = w.at(self);
    if (in.vspeed() > cap) in.set_vspeed(cap);
}

void leave_trail(World& w, Id self, TypeId trail) {
    const eng::Instance& in = w.at(self);
    const double x = in.x(), y = in.y();
    Id t = w.create(trail, x, y);
    if (eng::Instance* tr = w.get(t)) tr->set_motion(kLeft, kScrollSpeed);
}

void land(World& w, Id self, Id) {
    // The engine has already put the form back where it stood before the
    // motion; close the gap along the way it was moving, 12 pixels at most.
    w.move_contact_solid(self, w.at(self).direction(), 12);
    w.at(self).set_vspeed(0);
}

const Dying& dying(eng::Registry& reg, const Death& death) {
    return reg.keep(Dying{death, reg.id(name::kDeathMarker)});
}

namespace {
// The frame a death marker was made in. Forms that die in the same frame (the
// wave and the anti-wave on two hazards) are one death: the first makes the
// marker, the others only go with their own effect, so the level pauses,
// counts the death and may show an advert once.
constexpr const char* kMadeInFrame = "made_in_frame";
} // namespace

void die(World& w, Id self, Id, const Dying& d) {
    const eng::Instance* in = w.get(self);
    if (in == nullptr) return;  // already gone this frame: one marker per death
    const double x = in->x(), y = in->y();
    const auto frame = static_cast<double>(w.frame_number());
    bool marked = false;
    for (Id id : w.instances_of(d.marker)) marked = marked || w.at(id).var(kMadeInFrame) == frame;
    if (!marked) {
        Id m = w.create(d.marker, 0, 0);
        if (eng::Instance* mk = w.get(m)) {
            mk->set_motion(kLeft, kMarkerSlideSpeed);
            mk->set_var(kMadeInFrame, frame);
        }
    }
    w.firework(x, y, d.death.size, d.death.colour);
    w.destroy(self);
}

void vanish(World& w, Id self, Id) { w.destroy(self); }

namespace {
void set_vspeed(World& w, Id self, Id, const double& speed) { w.at(self).set_vspeed(speed); }
} // namespace

void on_pad(eng::Registry& reg, TypeId self, const char* pad, double speed) {
    reg.on_collision(self, reg.id(pad), eng::bind<&set_vspeed>(reg.keep(speed)));
}

void on_pads(eng::Registry& reg, TypeId self, double jump, double strong, double reverse) {
    on_pad(reg, self, name::kJumpPad, jump);
    on_pad(reg, self, name::kStrongPad, strong);
    on_pad(reg, self, name::kReversePad, reverse);
}

void on_each(eng::Registry& reg, TypeId self, const std::vector<TypeId>& others, eng::Handler fn) {
    for (TypeId o : others) reg.on_collision(self, o, fn);
}

} // namespace game::form

namespace game {

// A form never moves sideways: whatever turns into one (a portal, an orb, a
// release, an exit) leaves it with no horizontal speed, even a form that a
// second portal changes in the frame in which it came out of the first, with
// the portal's scroll still on it. The eyes form alone keeps the drift that
// the eyes portal hands it, until the stopper or an arrow halts it.
GAME_FAMILY(form_rules) {
    for (TypeId f : without(group_of(reg, group::kTriggerForms), {reg.id(name::kEyes)})) reg.def(f).no_hspeed = true;
}

} // namespace game
