// The teleport section: the avatar is a pair of twins at two fixed spots, one
// visible (it fires triggers and can be hit) and one hidden. Each press swaps
// them. The exits stand still in the level and become a form when the
// scrolling switch reaches them, which is how a room that has lost its form
// gets one back.
#include "objects/player/teleport.h"

#include "objects/player/form_rules.h"

namespace game {
namespace {

constexpr const char* kStart = "INICIO_TELEP_1";
constexpr const char* kEnd = "FINAL_TELEP";
constexpr const char* kVisible = name::kTeleportTwin;
constexpr const char* kHidden = "TELEP_INVISIBLOE";
constexpr const char* kVisibleSpot = "INICIO_TELEPO_";
constexpr const char* kHiddenSpot = "INICIO_TELEP_INVISIBLE";
constexpr const char* kSwitch = "change_teleport";

using Exit = TeleportExit;
constexpr Exit kExits[] = {
    {"TELEP_NORMAL", name::kCube},
    {"TELEP__FLECHA", name::kWave},
    {"tELEP_FLECHA_ALREVES_XD", name::kAntiWave},
};

// The section's types, looked up.
struct Types {
    TypeId visible, hidden, visible_spot, hidden_spot;
};

void change_all(World& w, TypeId from, TypeId to) {
    for (Id id : w.instances_of(from)) w.change_type(id, to);
}

// Section start: it goes, the form that reached it goes quietly, and the
// placeholders become the pair.
void start_section(World& w, Id self, Id other, const Types& t) {
    w.destroy(self);
    w.destroy(other);
    change_all(w, t.visible_spot, t.visible);
    change_all(w, t.hidden_spot, t.hidden);
}

// Section end: each twin goes back to the placeholder it came from, so a
// later start in the same room shows the visible twin where it was last seen.
void end_section(World& w, Id self, Id, const Types& t) {
    w.destroy(self);
    change_all(w, t.visible, t.visible_spot);
    change_all(w, t.hidden, t.hidden_spot);
}

// The acting twin hides last, so the twin it shows does not take the same
// press; every press swaps the pair exactly once.
void swap(World& w, Id self, Id, const Types& t) {
    change_all(w, t.hidden, t.visible);
    w.change_type(self, t.hidden);
}

// The new form starts where the exit stands, still; no create handler runs,
// so a normal cube made here asks for no advert.
void exit_reached(World& w, Id self, Id switch_id, const TypeId& form) {
    w.destroy(switch_id);
    w.change_type(self, form);
}

} // namespace

GAME_GROUPS(teleport) {
    add_to_group(reg, group::kTriggerForms, {{name::kTeleportTwin, "teleport"}});
    add_to_group(reg, group::kSections, {{kStart, "teleport section start"}, {kEnd, "teleport section end"},
                                         {kSwitch, "teleport exit switch"}});
}

GAME_FAMILY(teleport) {
    const Types& types =
        reg.keep(Types{reg.id(kVisible), reg.id(kHidden), reg.id(kVisibleSpot), reg.id(kHiddenSpot)});
    const TypeId visible = types.visible;
    const TypeId hidden = types.hidden;
    const TypeId remover = reg.id(name::kSilentRemover);

    reg.define(kVisibleSpot).visible = false;
    reg.define(kHiddenSpot).visible = false;

    // The visible twin: swaps on every press, dies on the hazards that can
    // reach its spots (the hazards group less the spikes, the blood and the
    // green and red nebulae), vanishes on the remover.
    reg.define(kVisible);
    reg.on(visible, eng::key_pressed(eng::Key::Up), eng::bind<&swap>(types));
    reg.on(visible, eng::mouse_pressed(eng::Button::Left), eng::bind<&swap>(types));
    form::on_each(reg, visible,
                  ids_of(reg, {name::kPacmanShot, name::kDarkPacman, name::kGhost, name::kRedSaw,
                               name::kLilacNebula, name::kBlueNebula, name::kPurpleSaw}),
                  form::dies(reg, form::kMagentaDeath));
    reg.on_collision(visible, remover, &form::vanish);

    // The hidden twin: only the remover touches it.
    reg.define(kHidden);
    reg.on_collision(hidden, remover, &form::vanish);

    // Start and end answer every trigger form but the visible twin.
    define_scrollers(reg, {kStart, kEnd});
    const TypeId start = reg.id(kStart);
    const TypeId end = reg.id(kEnd);
    for (TypeId f : group_of(reg, group::kTriggerForms)) {
        if (f == visible) continue;
        reg.on_collision(start, f, eng::bind<&start_section>(types));
        reg.on_collision(end, f, eng::bind<&end_section>(types));
    }

    // The switch is felt, not seen; the exits wait for it.
    define_scrollers(reg, {kSwitch});
    reg.def(reg.id(kSwitch)).visible = false;
    for (const Exit& e : kExits) {
        reg.define(e.exit);
        reg.on_collision(reg.id(e.exit), reg.id(kSwitch),
                         eng::bind<&exit_reached>(reg.keep(reg.id(e.becomes))));
    }
}

std::span<const TeleportExit> teleport_exits() { return kExits; }

} // namespace game
