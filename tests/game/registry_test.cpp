// The type table: every name a family refers to is declared by some family,
// so a misspelt name cannot silently match nothing.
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
