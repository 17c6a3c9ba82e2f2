/*
 * Fills the registry's type groups while the object families are being set up, then reads them
 * back during play. A type put in the scroll group here gets a create handler that starts it
 * moving, and set_scroll_motion later steers the instances of that same group together. The two
 * functions near the end write and restore the save slots for the families that win, sell or
 * practise.
 */
#include "objects/common.h"

#include "objects/slots.h"

#include <algorithm>

namespace game {

namespace {

// Looks the ids up in the game's own registry(), so they must have come from that one.
std::vector<std::string> names_of(const std::vector<TypeId>& ids) {
    std::vector<std::string> out;
    out.reserve(ids.size());
    for (TypeId t : ids) out.push_back(registry().name(t));
    return out;
}

} // namespace

void start_scrolling(World& w, Id self, Id) { w.at(self).set_motion(kLeft, kScrollSpeed); }

void scroll_with_level(eng::Registry& reg, TypeId t, eng::Handler create) {
    reg.group(group::kScroll).push_back(t);
    reg.on(t, eng::Ev::Create, create);
}

void define_scrollers(eng::Registry& reg, std::initializer_list<const char*> names, bool solid) {
    for (const char* n : names) {
        reg.define(n).solid = solid;
        scroll_with_level(reg, reg.id(n));
    }
}

void become(World& w, Id self, Id, const TypeId& type) { w.change_type(self, type); }

// The handler receives its type by reference, so the id is put in the registry's keeping instead
// of in a local that ends with this call.
eng::Handler becomes(eng::Registry& reg, const char* type) { return eng::bind<&become>(reg.keep(reg.id(type))); }

std::vector<TypeId> ids_of(eng::Registry& reg, std::initializer_list<const char*> names) {
    std::vector<TypeId> out;
    out.reserve(names.size());
    for (const char* n : names) out.push_back(reg.id(n));
    return out;
}

void label_types(eng::Registry& reg, std::initializer_list<Labelled> types) {
    for (const Labelled& t : types) reg.def(reg.id(t.type)).label = t.label;
}

void add_to_group(eng::Registry& reg, const char* group, std::initializer_list<const char*> names) {
    std::vector<TypeId>& g = reg.group(group);
    for (const char* n : names) g.push_back(reg.id(n));
}

void add_to_group(eng::Registry& reg, const char* group, std::initializer_list<Labelled> types) {
    std::vector<TypeId>& g = reg.group(group);
    for (const Labelled& t : types) {
        g.push_back(reg.id(t.type));
        // g.back() is the id just added, which saves a second lookup by name.
        reg.def(g.back()).label = t.label;
    }
}

const std::vector<TypeId>& group_of(const eng::Registry& reg, const char* group) {
    // Gives the returned reference something lasting to point at when the group does not exist.
    static const std::vector<TypeId> none;
    const std::vector<TypeId>* g = reg.find_group(group);
    return g ? *g : none;
}

// Repeats in `from` survive: {3, 5, 3, 8} without {5} gives {3, 3, 8}.
std::vector<TypeId> without(const std::vector<TypeId>& from, const std::vector<TypeId>& spared) {
    std::vector<TypeId> out;
    for (TypeId t : from) {
        if (std::find(spared.begin(), spared.end(), t) == spared.end()) out.push_back(t);
    }
    return out;
}

const std::vector<TypeId>& scroll_group() { return group_of(registry(), group::kScroll); }
const std::vector<TypeId>& trigger_forms() { return group_of(registry(), group::kTriggerForms); }
std::vector<std::string> scroll_group_names() { return names_of(scroll_group()); }
std::vector<std::string> trigger_form_names() { return names_of(trigger_forms()); }

// Callers change coins, flags and types first, as level_end and purchase_click do, so that both
// slots hold the result.
void store_progress(World& w) {
    w.save(slot::kLevel);
    w.save(slot::kGame);
}

void return_to_practice_checkpoint(World& w) {
    // Both unlock globals are listed because purchase_click sets them as a pair and counts a level
    // as owned only when both are 1.
    static const eng::LoadKeeps progress{true, {global::kCompleted, global::kUnlocked, global::kClickUnlocked}};
    w.load(slot::kPractice, progress);
}

void set_scroll_motion(World& w, double direction, double speed) {
    // Takes the group from the world's own registry, so the ids match its instances.
    for (TypeId t : group_of(w.registry(), group::kScroll)) {
        w.for_each(t, [&](eng::Instance& in) { in.set_motion(direction, speed); });
    }
}

// The advert object is only a parent; the services it stands for live in the
// platform layer.
GAME_FAMILY(advert_parent) { reg.define(name::kAdvertParent).visible = false; }

} // namespace game
