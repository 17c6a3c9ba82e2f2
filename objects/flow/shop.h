// The coin shop's price table: what each purchase button sells, what it
// costs and what it turns into once bought. The shop (objects/flow/coins.cpp)
// charges from this table and the buttons' labels are written from it, so
// what a button says and what it takes never part.
#pragma once

#include "objects/levels.h"

#include <string>

namespace game::shop {

struct Purchase {
    const char* button;
    const char* bought;  // what the button turns into
    int level;           // the level it unlocks, whose row holds the price and the flags; 0: none
    int price;           // taken by a purchase
    const char* item;    // what it sells, for a purchase that unlocks no level
};

// A purchase that unlocks level n, at the level's price.
constexpr Purchase unlocks(int n, const char* button, const char* bought) {
    return {button, bought, n, level(n).lock.price, nullptr};
}

inline constexpr Purchase kPurchases[] = {
    unlocks(5, "object360", "COMPRADO_NIVEL_05"),
    {"object368", "COMPRADO_ESTRELLA", 0, 70, "GOLD STAR"},
    unlocks(8, "object372", "COMPRADO_NIVEL_08"),
    {"object376", "COMPRADO_CORONA", 0, 1000, "CROWN"},
};

// Every locked level is for sale, or it could never be opened.
constexpr bool sells_every_locked_level() {
    for (const Level& l : kLevels) {
        bool sold = !l.locked();
        for (const Purchase& p : kPurchases) sold = sold || p.level == l.number;
        if (!sold) return false;
    }
    return true;
}
static_assert(sells_every_locked_level());

// A purchase needs more coins than its price: it never leaves the player
// with none.
constexpr bool affords(double coins, const Purchase& p) { return coins > p.price; }
// The fewest whole coins that buy it.
constexpr int coins_needed(const Purchase& p) { return p.price + 1; }

// The index of the unlock flags it sets (nivel[i] and enivel[i]); 0: none.
constexpr int flag(const Purchase& p) { return p.level != 0 ? level(p.level).lock.flag : 0; }

// What it sells, as the player reads it: "LEVEL 5", "CROWN".
inline std::string item(const Purchase& p) { return p.level != 0 ? "LEVEL " + std::to_string(p.level) : p.item; }

} // namespace game::shop
