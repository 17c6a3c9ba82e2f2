// Plain hazards: spikes, blood, the dark pacman, the saws and the nebulae.
// They only scroll; the forms that touch them decide whether they die.
#include "objects/common.h"

namespace game {
namespace {

constexpr Labelled kPlainHazards[] = {
    {name::kOddSpike, "odd spike"},     {name::kGiantSpike, "giant spike"},   {name::kSmallSpike, "small spike"},
    {name::kSpike, "spike"},            {name::kBlackBlood, "black blood"},   {name::kThinSpike, "thin spike"},
    {name::kDarkPacman, "dark pacman"}, {name::kRedSaw, "red saw"},           {name::kRedNebula, "red nebula"},
    {name::kLilacNebula, "lilac nebula"}, {name::kBlueNebula, "blue nebula"}, {name::kPurpleSaw, "purple saw"},
};

} // namespace

// The hazards that move on their own join the group in their own family.
GAME_GROUPS(hazards) {
    for (const Labelled& h : kPlainHazards) add_to_group(reg, group::kHazards, {h});
}

GAME_FAMILY(hazards) {
    for (const Labelled& h : kPlainHazards) {
        reg.define(h.type);
        scroll_with_level(reg, reg.id(h.type));
    }
}

} // namespace game
