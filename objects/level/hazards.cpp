// Plain hazards: spikes, blood, the dark pacman, the saws and the nebulae.
// They only scroll; the forms that touch them decide whether they die.
#include "objects/common.h"

namespace game {
namespace {

constexpr const char* kPlainHazards[] = {
    name::kOddSpike,  name::kGiantSpike, name::kSmallSpike, name::kSpike,
    name::kBlackBlood, name::kThinSpike, name::kDarkPacman, name::kRedSaw,
    name::kRedNebula, name::kLilacNebula, name::kBlueNebula, name::kPurpleSaw,
};

} // namespace

// The hazards that move on their own join the group in their own family.
GAME_GROUPS(hazards) {
    for (const char* n : kPlainHazards) reg.group(group::kHazards).push_back(reg.id(n));
}

GAME_FAMILY(hazards) {
    for (const char* n : kPlainHazards) {
        reg.define(n);
        scroll_with_level(reg, reg.id(n));
    }
}

} // namespace game
