// An instance's own variables: the order the save format writes them in,
// and copies that own what they hold.
#include "platform/core/vars.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

using namespace eng;

TEST(Vars, WalkInTheOrderOfAMapOfThemWhateverOrderTheyWereSetIn) {
    // Bytes past 0x7F sort after ASCII, as std::string compares them.
    const std::vector<std::string> names = {"b", "", "ab", "B", "a", "\xff", "a\x01", "\x7f", "ba"};
    Vars v;
    std::map<std::string, double> m;
    for (size_t i = 0; i < names.size(); ++i) {
        v.set(names[i], static_cast<double>(i));
        m[names[i]] = static_cast<double>(i);
    }
    v.set("ab", 42);
    m["ab"] = 42;
    EXPECT_EQ((std::vector<std::pair<std::string, double>>(v.begin(), v.end())),
              (std::vector<std::pair<std::string, double>>(m.begin(), m.end())));
    EXPECT_EQ(v.find("ab")->second, 42);
    EXPECT_EQ(v.find("abc"), v.end());
    // A reader adds names in order only.
    EXPECT_FALSE(v.append("\xff", 0));
    EXPECT_FALSE(v.append("c", 0));
    EXPECT_TRUE(v.append("\xff\x01", 0));
}

TEST(Vars, ACopyHoldsItsOwnValues) {
    Vars a;
    a.set("x", 1);
    Vars b = a;
    b.set("x", 2);
    b.set("y", 3);
    Vars c;
    c = b;
    c.clear();
    Vars d = std::move(b);
    b = a;  // a moved-from set takes a value again
    EXPECT_EQ(a.size(), 1u);
    EXPECT_EQ(a.find("x")->second, 1);
    EXPECT_EQ(b, a);
    EXPECT_TRUE(c.empty());
    EXPECT_EQ(c.begin(), c.end());
    EXPECT_EQ(d.size(), 2u);
    EXPECT_EQ(d.find("x")->second, 2);
}
