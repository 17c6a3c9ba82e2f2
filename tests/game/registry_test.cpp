// The type table: every name a family refers to is declared by some family,
// so a misspelt name cannot silently match nothing.
#include "objects/game.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

TEST(Registry, EveryReferredTypeIsDeclared) {
    // Referred to by handlers already, declared with the sections that are
    // still to come: the guitar lanes, the visible teleport twin, and the
    // level-end and practice-end objects.
    const std::set<std::string> still_to_come = {
        "object164",         "object166",         "TELEP",
        "NIVEL_1_TERMINADO", "NIVEL_2_TERMINADO", "NIVEL_3_TERMINADO", "NIVEL_4_TERMINADO",
        "NIVEL_5_TERMINADO", "NIVEL_6_TERMINADO", "NIVEL_7_TERMINADO", "NIVEL_8_TERMINADO",
        "NIVEL_9_TERMINADO", "NIVEL_10_TERMINADO", "PRACTICAS"};
    for (const std::string& name : game::registry().undeclared())
        EXPECT_TRUE(still_to_come.count(name)) << name << " is referred to but no family declares it";
}
