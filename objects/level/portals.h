// The form-change portals, one row each: which portal makes which form, and
// how. The portal family (portals.cpp) runs them; the looks show each
// portal's target in it.
#pragma once

#include <span>

namespace game {

struct PortalRule {
    enum class Style { PlayerChanging, SelfChanging };
    const char* portal;
    const char* target;
    Style style;
    const char* also_passes = nullptr;   // a second form the portal ignores
    const char* remap_to = nullptr;      // the gravity balls become this instead
};

std::span<const PortalRule> portal_rules();

} // namespace game
