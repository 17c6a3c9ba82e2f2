// The type table: every name a family refers to is declared by some family,
// so a misspelt name cannot silently match nothing.
#include "objects/common.h"
#include "objects/game.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

TEST(Registry, EveryReferredTypeIsDeclared) {
    // Referred to by handlers already, declared by families still to come.
    const std::set<std::string> still_to_come = {};
    for (const std::string& name : game::registry().undeclared())
        EXPECT_TRUE(still_to_come.count(name)) << name << " is referred to but no family declares it";
}

// The tools print a type's label and not its name: every form, and every
// member of a group of things a level sets before the player, has one.
TEST(Registry, EveryFormAndEveryThingALevelSetsHasALabel) {
    const eng::Registry& reg = game::registry();
    for (const char* group :
         {game::group::kTriggerForms, game::group::kGround, game::group::kHazards, game::group::kPads,
          game::group::kOrbs, game::group::kPortals, game::group::kSpeedPortals, game::group::kFlashTriggers,
          game::group::kThemes, game::group::kBackgroundChangers, game::group::kRotators, game::group::kSections,
          game::group::kCoinCube, game::group::kCheckpoint}) {
        SCOPED_TRACE(group);
        EXPECT_FALSE(game::group_of(reg, group).empty());
        for (eng::TypeId t : game::group_of(reg, group)) EXPECT_FALSE(reg.def(t).label.empty()) << reg.name(t);
    }
}
