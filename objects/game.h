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

// Registers a family of object types. Families run in two rounds, each in
// name order, so type ids are the same in every binary: first every
// GAME_GROUPS block, which adds the family's types to the shared groups of
// objects/names.h, then every GAME_FAMILY block, which defines the types and
// their handlers. So a family may read any group while it registers.
using FamilyFn = void (*)(eng::Registry&);
struct FamilyRegistrar {
    enum Round { Groups, Handlers };
    FamilyRegistrar(const char* name, FamilyFn fn, Round round = Handlers);
};
#define GAME_FAMILY_BLOCK(NAME, KIND, ROUND)                                  \
    static void game_##KIND##_##NAME(eng::Registry& reg);                     \
    static const ::game::FamilyRegistrar game_##KIND##_registrar_##NAME(      \
        #NAME, &game_##KIND##_##NAME, ::game::FamilyRegistrar::ROUND);       \
    static void game_##KIND##_##NAME([[maybe_unused]] eng::Registry& reg)
#define GAME_FAMILY(NAME) GAME_FAMILY_BLOCK(NAME, family, Handlers)
#define GAME_GROUPS(NAME) GAME_FAMILY_BLOCK(NAME, groups, Groups)

// The name of the game's data folder, and of the game in its messages.
inline constexpr const char* kAppName = "cube-cadence";

// Where assets live: $GAME_ASSETS when set, else the source tree's assets/.
std::string asset_dir();

// The game registry: every family, every sprite sheet under assets/sprites/,
// every sound. Built on first use; aborts with a message naming the file and
// line when an asset is broken.
eng::Registry& registry();
// Type id by name in the game registry, for code outside the families
// (tests, tools). Families resolve names through the registry they are given.
// Unknown names are added as undeclared types, which the registry check
// reports.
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
