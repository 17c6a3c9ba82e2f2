// Small pieces every object family uses.
#pragma once

#include "objects/game.h"
#include "objects/names.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace game {

// Scroll speed the level starts at, pixels per frame, and its direction.
constexpr double kScrollSpeed = 15;
constexpr double kLeft = 180;

// Create handler of every plain scroller: start moving left at 15.
void start_scrolling(World& w, Id self, Id other);

// Puts the type in the scroll group and gives it `create` (by default the
// plain scroller's) as its create handler.
void scroll_with_level(eng::Registry& reg, TypeId t, eng::Handler create = &start_scrolling);
// Defines each named type as a plain scroller (create handler only).
void define_scrollers(eng::Registry& reg, std::initializer_list<const char*> names, bool solid = false);

// Changes self, in place, into the type it is bound to; runs no handler.
void become(World& w, Id self, Id other, const TypeId& type);
// A handler that turns self into the named type.
eng::Handler becomes(eng::Registry& reg, const char* type);

// A type with its label, the words the tools print for it ("ship").
struct Labelled {
    const char* type;
    const char* label;
};
// Gives each type its label.
void label_types(eng::Registry& reg, std::initializer_list<Labelled> types);

// Type ids for a list of names.
std::vector<TypeId> ids_of(eng::Registry& reg, std::initializer_list<const char*> names);
// Adds the named types to a group, in order.
void add_to_group(eng::Registry& reg, const char* group, std::initializer_list<const char*> names);
// Adds the types to a group, in order, each with its label.
void add_to_group(eng::Registry& reg, const char* group, std::initializer_list<Labelled> types);
// A group of the registry; empty when no family filled it.
const std::vector<TypeId>& group_of(const eng::Registry& reg, const char* group);
// `from` without the types in `spared`, in order.
std::vector<TypeId> without(const std::vector<TypeId>& from, const std::vector<TypeId>& spared);

// The game registry's groups, for code outside the families.
const std::vector<TypeId>& scroll_group();   // the 120 types that scroll with the level
const std::vector<TypeId>& trigger_forms();  // the 27 types whose touch fires a level trigger
// The same groups as names, for code that builds its own registry.
std::vector<std::string> scroll_group_names();
std::vector<std::string> trigger_form_names();

// Stores the level slot and then the whole game: what was just won or bought
// is on disk at once, so a crash loses no more than the level in play.
void store_progress(World& w);

// Goes back to the practice checkpoint at the end of the frame: its room,
// instances and death counter, but never its coins, completed levels or
// unlocks. Those stay as they are then: one slot serves every practice room,
// and a checkpoint made before a level was won must not take the win back.
void return_to_practice_checkpoint(World& w);

// The game's words for the engine's two counters: the score is the player's
// coins, the lives are the deaths counted towards the next advert.
inline double& coins(World& w) { return w.score; }
inline double& deaths(World& w) { return w.lives; }

// Sets direction and speed on every instance of every scroll-group type.
void set_scroll_motion(World& w, double direction, double speed);

} // namespace game
