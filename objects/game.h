// The game's object types, sprites, sounds and rooms, built once.
#pragma once

#include "platform/core/registry.h"
#include "platform/core/world.h"

#include <memory>
#include <string>
#include <vector>

namespace game {

using eng::Id;
using eng::TypeId;
using eng::World;

// Registers a family of object types. Families run in name order, so type
// ids are the same in every binary.
using FamilyFn = void (*)(eng::Registry&);
struct FamilyRegistrar {
    FamilyRegistrar(const char* name, FamilyFn fn);
};
#define GAME_FAMILY(NAME)                                                    \
    static void game_family_##NAME(eng::Registry& reg);                     \
    static const ::game::FamilyRegistrar game_family_registrar_##NAME(#NAME, \
                                                                     &game_family_##NAME); \
    static void game_family_##NAME([[maybe_unused]] eng::Registry& reg)

// Where assets live: $GAME_ASSETS when set, else the source tree's assets/.
std::string asset_dir();

// The game registry: every family, every sprite sheet under assets/sprites/,
// every sound. Built on first use; aborts with a message naming the file and
// line when an asset is broken.
eng::Registry& registry();
// Type id by name in the game registry (cache it in a function-local static
// in hot code). Unknown names are added as undeclared types, which the
// registry check reports.
TypeId T(const char* name);

// Sounds the game knows, with their numbers.
const std::vector<eng::SoundInfo>& sounds();

// Rooms of the game in their order (assets/rooms/order.txt). Exits with a
// message on a broken room file.
const std::vector<eng::RoomDef>& rooms();

// A world over the game's rooms and sounds, not yet started.
std::unique_ptr<World> make_world(eng::Services& services, std::vector<eng::RoomDef> rooms);
std::unique_ptr<World> make_world(eng::Services& services);

} // namespace game
