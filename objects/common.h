// Small pieces every object family uses.
#pragma once

#include "objects/game.h"

#include <initializer_list>
#include <vector>

namespace game {

// Scroll speed the level starts at, pixels per frame, and its direction.
constexpr double kScrollSpeed = 15;
constexpr double kLeft = 180;

// Create handler of every plain scroller: start moving left at 15.
void start_scrolling(World& w, Id self, Id other);

// Defines each named type as a plain scroller (create handler only).
void define_scrollers(eng::Registry& reg, std::initializer_list<const char*> names, bool solid = false);

// Type ids for a list of names.
std::vector<TypeId> type_list(std::initializer_list<const char*> names);

// The game's named groups, as plain lists of type ids. Safe to call while
// families register (type ids are stable from the first mention of a name).
const std::vector<TypeId>& scroll_group();   // the 120 types that scroll with the level
const std::vector<TypeId>& trigger_forms();  // the 27 types whose touch fires a level trigger
// The same groups as names, for code that builds its own registry.
const std::vector<const char*>& scroll_group_names();
const std::vector<const char*>& trigger_form_names();

// The advert object: parent of the normal cube, the death marker and the coin
// buttons. It carries no behaviour of its own here; the advert service's
// family may give it handlers.
inline constexpr const char* kAdvertParent = "OBJ_ANUNCIO";

// Sets direction and speed on every instance of every scroll-group type.
void set_scroll_motion(World& w, double direction, double speed);

} // namespace game
