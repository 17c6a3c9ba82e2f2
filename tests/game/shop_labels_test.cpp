// What a shop button says against what it does: each label is made from the
// shop's price table, and a player who has the coins the label asks for
// buys, pays the price the label shows, and one coin fewer buys nothing.
#include "tests/game/harness.h"

#include "objects/flow/shop.h"
#include "objects/looks.h"

#include <string>

namespace {

using game::shop::Purchase;

struct Said {
    std::string item;
    int needs = -1;
    int price = -1;
};

// "LEVEL 5, NEEDS 51" and the price after the price mark, read back.
Said read_label(const char* label) {
    Said s;
    if (!label) return s;
    const std::string text = label;
    const size_t mark = text.find(gfx::kPriceMark);
    const size_t needs = text.find(", NEEDS ");
    if (mark == std::string::npos || needs == std::string::npos || needs > mark) return s;
    s.item = text.substr(0, needs);
    s.needs = std::stoi(text.substr(needs + 8, mark - needs - 8));
    s.price = std::stoi(text.substr(mark + std::string(gfx::kPriceMark).size()));
    return s;
}

// Clicks the one button of a shop room with `coins`; the coins after.
double buy_with(const Purchase& p, double coins, int* bought) {
    test::Sim sim(std::string("room SHOP\nsize 1280 720\nbackground 0 0\n") + p.button + " 400 300\n");
    sim.w->score = coins;
    sim.point(450, 320);
    sim.press(eng::Button::Left);
    sim.frame();
    sim.release(eng::Button::Left);
    sim.frame();
    *bought = sim.count(p.bought);
    return sim.w->score;
}

TEST(ShopLabels, EachButtonSaysTheCoinsItNeedsAndThePriceItTakes) {
    gfx::use_looks(game::looks());
    for (const Purchase& p : game::shop::kPurchases) {
        SCOPED_TRACE(p.button);
        const Said said = read_label(gfx::look_for(p.button).label);
        ASSERT_GT(said.needs, 0) << "no \"ITEM, NEEDS N  PRICE\" label";
        EXPECT_EQ(said.item, game::shop::item(p));
        EXPECT_EQ(said.price, p.price);
        EXPECT_STREQ(gfx::look_for(p.bought).label, game::shop::item(p).c_str());

        int bought = 0;
        EXPECT_EQ(buy_with(p, said.needs - 1, &bought), said.needs - 1) << "one coin short buys nothing";
        EXPECT_EQ(bought, 0);
        EXPECT_EQ(buy_with(p, said.needs, &bought), said.needs - said.price) << "the label's coins buy, at its price";
        EXPECT_EQ(bought, 1);
    }
}

} // namespace
