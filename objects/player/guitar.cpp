// The guitar section: the avatar gives way to three lanes that stand still
// while notes scroll through them. A lane is one instance that changes in
// place between its placeholder, idle and pressed types; a pressed lane
// catches one note and goes idle again. A note nobody catches restarts the
// room when it reaches the normal restart wall, with no death counted.
// Also the silent remover, which takes away lanes and on which every form
// vanishes without dying.
#include "objects/player/form_rules.h"

namespace game {
namespace {

constexpr const char* kStart = "INICIO_GUITAR";
constexpr const char* kEnd = "FINAL_GUITAR";
constexpr const char* kNote = "object159";
constexpr const char* kReloadSlot = "SAVEG";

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
    {"object156", "object162", "object165", eng::Key::Left, false, eng::Button::Left},
    {"object157", "object164", "object166", eng::Key::Down, true, eng::Button::Middle},
    {"object158", "object163", "object167", eng::Key::Right, true, eng::Button::Right},
};
enum : int { kLeftLane, kMiddleLane, kRightLane };

void change_all(World& w, const char* from, const char* to) {
    const TypeId t = T(to);
    for (Id id : w.instances_of(T(from))) w.change_type(id, t);
}

// Section start: it goes, the placeholders become idle lanes, and the form
// that reached it goes too, quietly.
void start_section(World& w, Id self, Id other) {
    w.destroy(self);
    for (const Lane& l : kLanes) change_all(w, l.placeholder, l.idle);
    w.destroy(other);
}

// Section end: every lane, in any state, back to its placeholder. The order
// is fixed so that a middle lane that fired it is turned back with the rest.
void end_section(World& w, Id self, Id) {
    w.destroy(self);
    const Lane& left = kLanes[kLeftLane];
    const Lane& middle = kLanes[kMiddleLane];
    const Lane& right = kLanes[kRightLane];
    change_all(w, left.idle, left.placeholder);
    change_all(w, left.pressed, left.placeholder);
    change_all(w, middle.pressed, middle.placeholder);
    change_all(w, right.idle, right.placeholder);
    change_all(w, right.pressed, right.placeholder);
    change_all(w, middle.idle, middle.placeholder);
}

template <int L>
void press_lane(World& w, Id self, Id) {
    static const TypeId pressed = T(kLanes[L].pressed);
    w.change_type(self, pressed);
}

template <int L>
void release_lane(World& w, Id self, Id) {
    static const TypeId idle = T(kLanes[L].idle);
    w.change_type(self, idle);
}

// A caught note is gone and the lane needs a new press for the next one. The
// lane's change ends its collisions for this frame, so a press that meets two
// notes at once catches only the first.
template <int L>
void catch_note(World& w, Id self, Id note) {
    static const TypeId idle = T(kLanes[L].idle);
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
    w.load(kReloadSlot);
    w.destroy(self);
}

void remove_lane(World& w, Id, Id lane) { w.destroy(lane); }

template <int L>
void register_lane(eng::Registry& reg) {
    const Lane& l = kLanes[L];
    reg.define(l.placeholder).visible = false;
    reg.define(l.idle);
    reg.define(l.pressed);

    const TypeId idle = reg.id(l.idle);
    reg.on(idle, eng::key_pressed(l.key), &press_lane<L>);
    if (l.has_button) reg.on(idle, eng::inst_pressed(l.button), &press_lane<L>);

    const TypeId pressed = reg.id(l.pressed);
    reg.on(pressed, eng::key_released(l.key), &release_lane<L>);
    reg.on_collision(pressed, reg.id(kNote), &catch_note<L>);
}

} // namespace

GAME_FAMILY(guitar) {
    register_lane<kLeftLane>(reg);
    register_lane<kMiddleLane>(reg);
    register_lane<kRightLane>(reg);
    const TypeId middle_idle = reg.id(kLanes[kMiddleLane].idle);
    const TypeId middle_pressed = reg.id(kLanes[kMiddleLane].pressed);

    // The start answers every trigger form but the middle lane it makes.
    define_scrollers(reg, {kStart, kEnd});
    const TypeId start = reg.id(kStart);
    for (TypeId f : trigger_forms()) {
        if (f != middle_idle && f != middle_pressed) reg.on_collision(start, f, &start_section);
    }
    const TypeId end = reg.id(kEnd);
    for (TypeId f : trigger_forms()) reg.on_collision(end, f, &end_section);

    // Notes draw over the lanes they pass through.
    define_scrollers(reg, {kNote});
    reg.def(reg.id(kNote)).depth = -1;
    const TypeId note = reg.id(kNote);
    reg.on(note, eng::inst_pressed(eng::Button::Left), &remove_note);
    reg.on(note, eng::inst_held(eng::Button::Left), &remove_note);
    reg.on(note, eng::inst_released(eng::Button::Left), &remove_note);
    reg.on_collision(note, reg.id("reinicio"), &note_at_restart_wall);
    reg.on_collision(note, reg.id("object238"), &note_at_reload_wall);

    // Felt but not seen. Forms handle their own vanishing; the lanes have no
    // handlers, so the remover takes them.
    define_scrollers(reg, {form::kSilentRemover});
    const TypeId remover = reg.id(form::kSilentRemover);
    reg.def(remover).visible = false;
    for (const Lane& l : kLanes) {
        reg.on_collision(remover, reg.id(l.idle), &remove_lane);
        reg.on_collision(remover, reg.id(l.pressed), &remove_lane);
    }
}

} // namespace game
