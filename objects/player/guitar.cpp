// The guitar section: the avatar gives way to three lanes that stand still
// while notes scroll through them. A lane is one instance that changes in
// place between its placeholder, idle and pressed types; a pressed lane
// catches one note and goes idle again. A note nobody catches restarts the
// room when it reaches the normal restart wall, with no death counted.
// Also the silent remover, which takes away lanes and on which every form
// vanishes without dying.
#include "objects/player/form_rules.h"
#include "objects/slots.h"

#include <array>

namespace game {
namespace {

constexpr const char* kStart = "INICIO_GUITAR";
constexpr const char* kEnd = "FINAL_GUITAR";
constexpr const char* kNote = name::kGuitarNote;

// One row per lane. The pointer button is pressed on the idle lane itself.
struct Lane {
    const char* placeholder;
    const char* idle;
    const char* pressed;
    eng::Key key;
    bool has_button;
    eng::Button button;
};

constexpr Lane kLanes[] = {
    {"object156", name::kLeftLane, name::kLeftLanePressed, eng::Key::Left, false, eng::Button::Left},
    {"object157", name::kMiddleLane, name::kMiddleLanePressed, eng::Key::Down, true, eng::Button::Middle},
    {"object158", name::kRightLane, name::kRightLanePressed, eng::Key::Right, true, eng::Button::Right},
};
enum : int { kLeftLane, kMiddleLane, kRightLane, kLaneCount };

// A lane's three types, looked up.
struct LaneTypes {
    TypeId placeholder, idle, pressed;
};
using Lanes = std::array<LaneTypes, kLaneCount>;

void change_all(World& w, TypeId from, TypeId to) {
    for (Id id : w.instances_of(from)) w.change_type(id, to);
}

// Section start: it goes, the placeholders become idle lanes, and the form
// that reached it goes too, quietly.
void start_section(World& w, Id self, Id other, const Lanes& lanes) {
    w.destroy(self);
    for (const LaneTypes& l : lanes) change_all(w, l.placeholder, l.idle);
    w.destroy(other);
}

// Section end: every lane, in any state, back to its placeholder. The order
// is fixed so that a middle lane that fired it is turned back with the rest.
void end_section(World& w, Id self, Id, const Lanes& lanes) {
    w.destroy(self);
    const LaneTypes& left = lanes[kLeftLane];
    const LaneTypes& middle = lanes[kMiddleLane];
    const LaneTypes& right = lanes[kRightLane];
    change_all(w, left.idle, left.placeholder);
    change_all(w, left.pressed, left.placeholder);
    change_all(w, middle.pressed, middle.placeholder);
    change_all(w, right.idle, right.placeholder);
    change_all(w, right.pressed, right.placeholder);
    change_all(w, middle.idle, middle.placeholder);
}

// A caught note is gone and the lane needs a new press for the next one. The
// lane's change ends its collisions for this frame, so a press that meets two
// notes at once catches only the first.
void catch_note(World& w, Id self, Id note, const TypeId& idle) {
    w.destroy(note);
    w.change_type(self, idle);
}

void remove_note(World& w, Id self, Id) { w.destroy(self); }

// A missed note restarts the room on the spot: no marker, no death counted,
// no sound stopped or played.
void note_at_restart_wall(World& w, Id self, Id) {
    w.room_restart();
    w.destroy(self);
}

// At the reload wall it asks what the death marker asks there: the restart,
// then the automatic checkpoint's state.
void note_at_reload_wall(World& w, Id self, Id) {
    w.room_restart();
    w.load(slot::kCheckpoint);
    w.destroy(self);
}

void remove_lane(World& w, Id, Id lane) { w.destroy(lane); }

void register_lane(eng::Registry& reg, const Lane& l, const LaneTypes& t) {
    reg.define(l.placeholder).visible = false;
    reg.define(l.idle);
    reg.define(l.pressed);

    const eng::Handler press = becomes(reg, l.pressed);
    reg.on(t.idle, eng::key_pressed(l.key), press);
    if (l.has_button) reg.on(t.idle, eng::inst_pressed(l.button), press);

    reg.on(t.pressed, eng::key_released(l.key), becomes(reg, l.idle));
    reg.on_collision(t.pressed, reg.id(kNote), eng::bind<&catch_note>(t.idle));
}

} // namespace

GAME_GROUPS(guitar) {
    add_to_group(reg, group::kTriggerForms,
                 {{name::kMiddleLane, "guitar"}, {name::kMiddleLanePressed, "guitar, pressed"}});
    add_to_group(reg, group::kSections, {{kStart, "guitar section start"}, {kEnd, "guitar section end"}});
    label_types(reg, {{name::kLeftLane, "guitar left lane"}, {name::kRightLane, "guitar right lane"},
                      {name::kLeftLanePressed, "guitar left lane, pressed"},
                      {name::kRightLanePressed, "guitar right lane, pressed"}, {kNote, "guitar note"}});
}

GAME_FAMILY(guitar) {
    Lanes resolved;
    for (int i = 0; i < kLaneCount; ++i) {
        const Lane& l = kLanes[i];
        resolved[static_cast<size_t>(i)] = {reg.id(l.placeholder), reg.id(l.idle), reg.id(l.pressed)};
    }
    const Lanes& lanes = reg.keep(resolved);
    for (int i = 0; i < kLaneCount; ++i) register_lane(reg, kLanes[i], lanes[static_cast<size_t>(i)]);
    const TypeId middle_idle = lanes[kMiddleLane].idle;
    const TypeId middle_pressed = lanes[kMiddleLane].pressed;

    // The start answers every trigger form but the middle lane it makes.
    define_scrollers(reg, {kStart, kEnd});
    const TypeId start = reg.id(kStart);
    for (TypeId f : group_of(reg, group::kTriggerForms)) {
        if (f != middle_idle && f != middle_pressed) reg.on_collision(start, f, eng::bind<&start_section>(lanes));
    }
    const TypeId end = reg.id(kEnd);
    for (TypeId f : group_of(reg, group::kTriggerForms)) reg.on_collision(end, f, eng::bind<&end_section>(lanes));

    // Notes draw over the lanes they pass through.
    define_scrollers(reg, {kNote});
    reg.def(reg.id(kNote)).depth = -1;
    const TypeId note = reg.id(kNote);
    reg.on(note, eng::inst_pressed(eng::Button::Left), &remove_note);
    reg.on(note, eng::inst_held(eng::Button::Left), &remove_note);
    reg.on(note, eng::inst_released(eng::Button::Left), &remove_note);
    reg.on_collision(note, reg.id(name::kRestartWall), &note_at_restart_wall);
    reg.on_collision(note, reg.id(name::kReloadWall), &note_at_reload_wall);

    // Felt but not seen. Forms handle their own vanishing; the lanes have no
    // handlers, so the remover takes them.
    define_scrollers(reg, {name::kSilentRemover});
    const TypeId remover = reg.id(name::kSilentRemover);
    reg.def(remover).visible = false;
    reg.def(remover).label = "silent remover";
    for (const LaneTypes& l : lanes) {
        reg.on_collision(remover, l.idle, &remove_lane);
        reg.on_collision(remover, l.pressed, &remove_lane);
    }
}

} // namespace game
