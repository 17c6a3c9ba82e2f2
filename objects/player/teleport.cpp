// The teleport section: the avatar is a pair of twins at two fixed spots, one
// visible (it fires triggers and can be hit) and one hidden. Each press swaps
// them. The exits stand still in the level and become a form when the
// scrolling switch reaches them, which is how a room that has lost its form
// gets one back.
#include "objects/player/form_rules.h"

namespace game {
namespace {

constexpr const char* kStart = "INICIO_TELEP_1";
constexpr const char* kEnd = "FINAL_TELEP";
constexpr const char* kVisible = "TELEP";
constexpr const char* kHidden = "TELEP_INVISIBLOE";
constexpr const char* kVisibleSpot = "INICIO_TELEPO_";
constexpr const char* kHiddenSpot = "INICIO_TELEP_INVISIBLE";
constexpr const char* kSwitch = "change_teleport";

constexpr int32_t kMagenta = 16711935;  // red 255, blue 255

struct Exit {
    const char* exit;
    const char* becomes;
};
constexpr Exit kExits[] = {
    {"TELEP_NORMAL", "NORMAL"},
    {"TELEP__FLECHA", "object25"},
    {"tELEP_FLECHA_ALREVES_XD", "object228"},
};

void change_all(World& w, TypeId from, TypeId to) {
    for (Id id : w.instances_of(from)) w.change_type(id, to);
}

// Section start: it goes, the form that reached it goes quietly, and the
// placeholders become the pair.
void start_section(World& w, Id self, Id other) {
    static const TypeId visible = T(kVisible), hidden = T(kHidden);
    static const TypeId visible_spot = T(kVisibleSpot), hidden_spot = T(kHiddenSpot);
    w.destroy(self);
    w.destroy(other);
    change_all(w, visible_spot, visible);
    change_all(w, hidden_spot, hidden);
}

// Section end: each twin goes back to the placeholder it came from, so a
// later start in the same room shows the visible twin where it was last seen.
void end_section(World& w, Id self, Id) {
    static const TypeId visible = T(kVisible), hidden = T(kHidden);
    static const TypeId visible_spot = T(kVisibleSpot), hidden_spot = T(kHiddenSpot);
    w.destroy(self);
    change_all(w, visible, visible_spot);
    change_all(w, hidden, hidden_spot);
}

// The acting twin hides last, so the twin it shows does not take the same
// press; every press swaps the pair exactly once.
void swap(World& w, Id self, Id) {
    static const TypeId visible = T(kVisible), hidden = T(kHidden);
    change_all(w, hidden, visible);
    w.change_type(self, hidden);
}

void die(World& w, Id self, Id) { form::die(w, self, eng::Effect::Large, kMagenta); }
void vanish(World& w, Id self, Id) { form::vanish(w, self); }

// The new form starts where the exit stands, still; no create handler runs,
// so a normal cube made here asks for no advert.
template <int E>
void exit_reached(World& w, Id self, Id switch_id) {
    static const TypeId form = T(kExits[E].becomes);
    w.destroy(switch_id);
    w.change_type(self, form);
}

template <int E>
void register_exit(eng::Registry& reg) {
    reg.define(kExits[E].exit);
    reg.on_collision(reg.id(kExits[E].exit), reg.id(kSwitch), &exit_reached<E>);
}

} // namespace

GAME_FAMILY(teleport) {
    const TypeId visible = reg.id(kVisible);
    const TypeId hidden = reg.id(kHidden);
    const TypeId remover = reg.id(form::kSilentRemover);

    reg.define(kVisibleSpot).visible = false;
    reg.define(kHiddenSpot).visible = false;

    // The visible twin: swaps on every press, dies on the hazards that can
    // reach its spots (the standard set less the spikes, the blood and the
    // green and red nebulae), vanishes on the remover.
    reg.define(kVisible);
    reg.on(visible, eng::key_pressed(eng::Key::Up), &swap);
    reg.on(visible, eng::mouse_pressed(eng::Button::Left), &swap);
    form::on_each(reg, visible,
                  type_list({form::kPacmanShot, "O_DARK_PACMAN", "PAFANTASMA_VOLADOR", "object123",
                             "O_NEBULUS_LILA", "O_NEBULUS_AZUL", "object188"}),
                  &die);
    reg.on_collision(visible, remover, &vanish);

    // The hidden twin: only the remover touches it.
    reg.define(kHidden);
    reg.on_collision(hidden, remover, &vanish);

    // Start and end answer every trigger form but the visible twin.
    define_scrollers(reg, {kStart, kEnd});
    const TypeId start = reg.id(kStart);
    const TypeId end = reg.id(kEnd);
    for (TypeId f : trigger_forms()) {
        if (f == visible) continue;
        reg.on_collision(start, f, &start_section);
        reg.on_collision(end, f, &end_section);
    }

    // The switch is felt, not seen; the exits wait for it.
    define_scrollers(reg, {kSwitch});
    reg.def(reg.id(kSwitch)).visible = false;
    register_exit<0>(reg);
    register_exit<1>(reg);
    register_exit<2>(reg);
}

} // namespace game
