// The coin shop: a purchase needs more coins than its price, sets its unlock
// flags together, turns the button into its bought item and saves FO; a
// level already unlocked is not sold again.
#include "tests/game/harness.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace {

std::string shop_room(const char* button) {
    return test::room("SHOP", test::place(button, 400, 300));
}

using test::click;

const std::string kCoinSound = R"({"sound":"play","name":"MONEDA_PACMAN","loop":false})";
const std::string kSaveFo = R"({"save":"FO"})";

using test::has_event;

struct Item {
    const char* button;
    double price;
    int flag;  // nivel[flag] and enivel[flag]; 0: none
    const char* bought;
};
const Item kItems[] = {
    {"object360", 50, 1, "COMPRADO_NIVEL_05"},
    {"object368", 70, 0, "COMPRADO_ESTRELLA"},
    {"object372", 150, 2, "COMPRADO_NIVEL_08"},
    {"object376", 1000, 0, "COMPRADO_CORONA"},
};

// Every unlock flag, as the select pages read them.
std::vector<double> flags(const eng::World& w) {
    return {w.globals.get("nivel", 1), w.globals.get("enivel", 1), w.globals.get("nivel", 2),
            w.globals.get("enivel", 2), w.globals.get("nivel", 3)};
}

} // namespace

TEST(Shop, ThePriceItselfBuysNothing) {
    for (const Item& it : kItems) {
        for (double coins : {0.0, it.price - 1, it.price}) {
            SCOPED_TRACE(std::string(it.button) + " with " + std::to_string(coins));
            test::Sim sim(shop_room(it.button));
            sim.w->score = coins;
            const auto ev = click(sim, 450, 320);
            EXPECT_EQ(sim.w->score, coins);
            EXPECT_EQ(sim.count(it.button), 1);
            EXPECT_FALSE(has_event(ev, kCoinSound));
            EXPECT_FALSE(has_event(ev, kSaveFo));
            EXPECT_FALSE(sim.w->slot_filled("FO"));
            EXPECT_EQ(flags(*sim.w), std::vector<double>(5, 0));
        }
    }
}

TEST(Shop, OneCoinMoreBuysSetsTheFlagsTogetherAndSavesFo) {
    for (const Item& it : kItems) {
        SCOPED_TRACE(it.button);
        test::Sim sim(shop_room(it.button));
        sim.w->score = it.price + 1;
        const auto ev = click(sim, 450, 320);
        EXPECT_EQ(sim.w->score, 1);
        EXPECT_TRUE(has_event(ev, kCoinSound));
        EXPECT_TRUE(has_event(ev, kSaveFo));
        EXPECT_EQ(sim.count(it.button), 0);
        eng::Instance* b = sim.one(it.bought);
        ASSERT_NE(b, nullptr);
        EXPECT_DOUBLE_EQ(b->x(), 400);
        EXPECT_DOUBLE_EQ(b->y(), 300);
        std::vector<double> expect(5, 0);
        if (it.flag) expect[static_cast<size_t>(2 * (it.flag - 1))] = expect[static_cast<size_t>(2 * (it.flag - 1) + 1)] = 1;
        EXPECT_EQ(flags(*sim.w), expect);

        // FO holds the state after the purchase: loading it gives it back.
        sim.w->score = 500;
        sim.w->globals = {};
        sim.w->load("FO");
        sim.frame();
        EXPECT_EQ(sim.w->score, 1);
        EXPECT_EQ(flags(*sim.w), expect);
        EXPECT_EQ(sim.count(it.bought), 1);

        // A bought item sells nothing.
        sim.w->score = 5000;
        click(sim, 450, 320);
        EXPECT_EQ(sim.w->score, 5000);
    }
}

// The shop shown again after its purchases: a level already unlocked
// (both of its flags at 1) turns into its bought item and costs nothing, at
// any coin count; one flag alone, the other level's flags or no flags at all (the
// gold star, the crown) leave it on sale.
TEST(Shop, AnUnlockedLevelIsNotSoldTwice) {
    struct Case {
        const char* name;
        const char* button;
        std::vector<std::pair<const char*, int>> set;   // flags set before
        double coins;
        bool sells;      // takes the price, plays the sound, saves
    };
    const Case cases[] = {
        {"level 5 unlocked", "object360", {{"nivel", 1}, {"enivel", 1}}, 200, false},
        {"level 5 unlocked, no coins", "object360", {{"nivel", 1}, {"enivel", 1}}, 0, false},
        {"level 8 unlocked", "object372", {{"nivel", 2}, {"enivel", 2}}, 200, false},
        {"only nivel set", "object360", {{"nivel", 1}}, 200, true},
        {"only enivel set", "object360", {{"enivel", 1}}, 200, true},
        {"the other level unlocked", "object372", {{"nivel", 1}, {"enivel", 1}}, 200, true},
        {"gold star, levels unlocked", "object368", {{"nivel", 1}, {"enivel", 1}, {"nivel", 2}, {"enivel", 2}}, 200, true},
        {"crown, levels unlocked", "object376", {{"nivel", 1}, {"enivel", 1}, {"nivel", 2}, {"enivel", 2}}, 1200, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Item& it = *std::find_if(std::begin(kItems), std::end(kItems),
                                       [&](const Item& i) { return std::string(i.button) == c.button; });
        test::Sim sim(shop_room(c.button));
        for (const auto& [flag, i] : c.set) sim.w->globals.set(flag, i, 1);
        const std::vector<double> before = flags(*sim.w);
        sim.w->score = c.coins;
        const auto ev = click(sim, 450, 320);
        EXPECT_EQ(sim.w->score, c.sells ? c.coins - it.price : c.coins);
        EXPECT_EQ(has_event(ev, kCoinSound), c.sells);
        EXPECT_EQ(has_event(ev, kSaveFo), c.sells);
        EXPECT_EQ(sim.count(it.bought), 1) << "bought either way";
        if (!c.sells) {
            EXPECT_EQ(flags(*sim.w), before);
        }
    }
}

// The whole road: bought once, the shop entered again, the level button
// is shown bought for free and the gold star sells again.
TEST(Shop, ShownAgainOnlyTheGoldStarSellsAgain) {
    test::Sim sim(test::room("SHOP", "object360 400 300\nobject368 700 300\n"));
    sim.w->score = 200;
    click(sim, 450, 320);
    click(sim, 750, 320);
    ASSERT_EQ(sim.w->score, 80);
    sim.w->room_restart();
    sim.frame();
    ASSERT_EQ(sim.count("object360"), 1);
    ASSERT_EQ(sim.count("object368"), 1);
    auto ev = click(sim, 450, 320);
    EXPECT_EQ(sim.w->score, 80);
    EXPECT_FALSE(has_event(ev, kCoinSound));
    EXPECT_EQ(sim.count("COMPRADO_NIVEL_05"), 1);
    ev = click(sim, 750, 320);
    EXPECT_EQ(sim.w->score, 10);
    EXPECT_TRUE(has_event(ev, kCoinSound));
    EXPECT_EQ(sim.count("COMPRADO_ESTRELLA"), 1);
}
