// The teleport section's exits: each stands still in the level and becomes
// its form when the section's switch reaches it (objects/player/teleport.cpp).
// The looks show each exit's form in it.
#pragma once

#include <span>

namespace game {

struct TeleportExit {
    const char* exit;
    const char* becomes;
};

std::span<const TeleportExit> teleport_exits();

} // namespace game
