#include "objects/player/form_rules.h"

namespace game::form {

const std::vector<TypeId>& ground_pieces() {
    registry();  // built first, so its families may call this too
    static const std::vector<TypeId> ids = type_list({
        "O_PISO_01", "O_PON_TODO", "O_PMM", "O_PON_ARRIBA", "O_PON_ARRIBA_IZQ",
        "O_PON_ARRIBA_DERECHA", "O_PON_ABAJO", "O_PON_ABAJO_IZQ", "O_PON_ABAJO_DER",
        "O_PON_IZQ_DER_ABA", "O_PON_IZQ_DER_ARRI", "O_PON_HOR", "O_PON_VER", "O_PON_IZQ",
        "O_PON_DER", "O_PON_CENTRO", "O_PMG", "O_PMC", "O_PISO_INVISIBLE",
    });
    return ids;
}

const std::vector<TypeId>& standard_death_set() {
    registry();  // built first, so its families may call this too
    static const std::vector<TypeId> ids = type_list({
        // plain hazards
        "O_PICO_RARO", "O_PICO_GIGANTE", "O_PICO_PEQUE", "O_PICO_02", "O_SANGRE_NEGRA",
        "O_PICO_05", "O_DARK_PACMAN", "object123", "O_NEBULUS_ROJO", "O_NEBULUS_LILA",
        "O_NEBULUS_AZUL", "object188",
        // hazards that move on their own
        "O_NEBULUS_VERDE", kPacmanShot, "PAFANTASMA_VOLADOR",
    });
    return ids;
}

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

void land(World& w, Id self) {
    // The engine has already put the form back where it stood before the
    // motion; close the gap along the way it was moving, 12 pixels at most.
    w.move_contact_solid(self, w.at(self).direction(), 12);
    w.at(self).set_vspeed(0);
}

void die(World& w, Id self, eng::Effect::Size size, int32_t colour) {
    const eng::Instance* in = w.get(self);
    if (in == nullptr) return;  // already gone this frame: one marker per death
    const double x = in->x(), y = in->y();
    static const TypeId kMarker = T(kDeathMarker);
    Id m = w.create(kMarker, 0, 0);
    if (eng::Instance* mk = w.get(m)) mk->set_motion(kLeft, 6);
    w.firework(x, y, size, colour);
    w.destroy(self);
}

void vanish(World& w, Id self) { w.destroy(self); }

void on_each(eng::Registry& reg, TypeId self, const std::vector<TypeId>& others, eng::Handler fn) {
    for (TypeId o : others) reg.on_collision(self, o, fn);
}

} // namespace game::form
