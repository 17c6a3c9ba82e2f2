// Coins outside the levels' coin cubes: the counter that shows them, the
// buttons that pay them out (final-coin, free-coin, restarting coin), the
// short "+N" effects that mark a gain, and the coin shop that spends them.
//
// Coin effect names (other families create them by name):
//   ANIMACION_X1 +1, ANIMACION_X2 +2, ANIMACION_X5 +5, ANIMACION_X10 +10,
//   ANIMACION_X15 +15, ANIMACION_X20 +20, ANIMACION_X30 +30.
#include "objects/common.h"
#include "objects/flow/settings_values.h"
#include "objects/flow/shop.h"
#include "objects/slots.h"
#include "objects/sounds.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace game {
namespace {

constexpr eng::Ev kClick = eng::inst_released(eng::Button::Left);

// The counter: a bare green number, left-aligned at the instance.
constexpr int32_t kCounterColour = 65280;
constexpr int kCounterSize = 36;

constexpr const char* kPlusTwo = "ANIMACION_X2";

struct CoinEffect {
    const char* name;
    int gain;
};
constexpr CoinEffect kEffects[] = {
    {name::kPlusOne, 1},  {"ANIMACION_X2", 2},  {"ANIMACION_X5", 5},   {"ANIMACION_X10", 10},
    {"ANIMACION_X15", 15}, {"ANIMACION_X20", 20}, {"ANIMACION_X30", 30},
};

struct FinalCoin {
    const char* name;
    int value;
    const char* effect;
};
constexpr FinalCoin kFinalCoins[] = {
    {name::kFinalCoin1, 1, name::kPlusOne},   {name::kFinalCoin2, 2, "ANIMACION_X2"},
    {name::kFinalCoin5, 5, "ANIMACION_X5"},   {name::kFinalCoin10, 10, "ANIMACION_X10"},
    {name::kFinalCoin15, 15, "ANIMACION_X15"}, {name::kFinalCoin20, 20, "ANIMACION_X20"},
    {name::kFinalCoin30, 30, "ANIMACION_X30"},
};

constexpr const char* kFreeCoin = "MONEDA_GRATIS_DE_JUEGO";
constexpr const char* kFreeCoinSpent = "MONEDA_GRATIS_USADA";
constexpr const char* kRestartCoin = "object390";
constexpr int kFreeCoinValue = 2;
constexpr int kRestartCoinValue = 2;
// Frames from the free-coin click to the advert load, and from there to the show.
constexpr int kAdvertLoadDelay = 30;
constexpr int kAdvertShowDelay = 30;

// The shop sells from its price table (objects/flow/shop.h). The level
// unlocks set nivel[i] and enivel[i] together. A level unlock whose flags
// are both set already (the shop shown again after the purchase) is owned:
// the button shows it bought and charges nothing.
using shop::Purchase;

// Created where the gain happened, standing still.
void coin_effect_at(World& w, TypeId effect, double x, double y) {
    Id fx = w.create(effect, x, y);
    if (eng::Instance* in = w.get(fx)) in->set_motion(0, 0);
}

void counter_start(World& w, Id, Id) {
    coins(w) = 0;
    deaths(w) = 0;
}

void counter_draw(World& w, Id self, Id) {
    const eng::Instance& in = w.at(self);
    char text[32];
    if (coins(w) == std::floor(coins(w)) && std::fabs(coins(w)) < 1e15)
        std::snprintf(text, sizeof text, "%lld", static_cast<long long>(coins(w)));
    else
        std::snprintf(text, sizeof text, "%g", coins(w));
    w.draw_text(text, in.x(), in.y(), kCounterColour, kCounterSize, -1);
}

void effect_done(World& w, Id self, Id) { w.destroy(self); }

// A button's own type (whose parent, the advert object, also hears the
// click) and the +N effect it makes.
struct Button {
    TypeId type;
    TypeId effect;
};

struct FinalCoinRow {
    const FinalCoin& coin;
    Button button;
};

void final_coin_click(World& w, Id self, Id, const FinalCoinRow& r) {
    const double x = w.at(self).x(), y = w.at(self).y();
    w.sound_play(sound::kCoinName);
    coin_effect_at(w, r.button.effect, x, y);
    w.event_inherited(r.button.type, kClick, self);
    w.advert_show();
    coins(w) += r.coin.value;
    w.destroy(self);
}

// Bound to the spent button's type and the +2 effect.
void free_coin_click(World& w, Id self, Id, const Button& spent) {
    w.sound_play(sound::kCoinName);
    w.change_type(self, spent.type);
    coins(w) += kFreeCoinValue;
    w.advert_init(settings::kAdvertUnit);
    eng::Instance& in = w.at(self);
    in.set_alarm(0, kAdvertLoadDelay);
    coin_effect_at(w, spent.effect, in.x(), in.y());
}

// Both on the free-coin button and on the spent one it turns into at the
// click, so the load and the show follow the click 30 and 60 frames later.
void free_coin_alarm0(World& w, Id self, Id) {
    w.event_inherited(w.at(self).type(), eng::alarm_ev(0), self);
    w.advert_load();
    if (eng::Instance* in = w.get(self)) in->set_alarm(1, kAdvertShowDelay);
}

void free_coin_alarm1(World& w, Id, Id) { w.advert_show(); }

void restart_coin_click(World& w, Id self, Id, const Button& b) {
    const double x = w.at(self).x(), y = w.at(self).y();
    w.sound_play(sound::kCoinName);
    coin_effect_at(w, b.effect, x, y);
    coins(w) += kRestartCoinValue;
    // Taken after this handler: the advert request below comes first.
    w.room_restart();
    w.event_inherited(b.type, kClick, self);
    w.advert_show();
}

struct PurchaseRow {
    const Purchase& purchase;
    TypeId bought;
};

void purchase_click(World& w, Id self, Id, const PurchaseRow& r) {
    const Purchase& p = r.purchase;
    const int flag = shop::flag(p);
    if (flag != 0 && w.globals.get(global::kUnlocked, flag) == 1 &&
        w.globals.get(global::kClickUnlocked, flag) == 1) {
        w.change_type(self, r.bought);
        return;
    }
    if (!shop::affords(coins(w), p)) return;
    if (flag != 0) {
        w.globals.set(global::kUnlocked, flag, 1);
        w.globals.set(global::kClickUnlocked, flag, 1);
    }
    coins(w) -= p.price;
    w.sound_play(sound::kCoinName);
    w.change_type(self, r.bought);
    store_progress(w);  // last, so the slots hold the purchase
}

} // namespace

GAME_FAMILY(coins) {
    // The coin effects first: the coin cube creates the +1 by name.
    for (const CoinEffect& e : kEffects) {
        eng::TypeDef& d = reg.define(e.name);
        d.depth = -100;  // over the buttons that made them
        reg.on(reg.id(e.name), eng::Ev::AnimationEnd, &effect_done);
    }

    const TypeId counter = reg.id(name::kCoinCounter);
    reg.define(name::kCoinCounter).depth = -50;
    reg.on(counter, eng::Ev::GameStart, &counter_start);
    reg.on(counter, eng::Ev::Draw, &counter_draw);

    for (const FinalCoin& c : kFinalCoins) {
        reg.define(c.name).parent = reg.id(name::kAdvertParent);
        const TypeId t = reg.id(c.name);
        reg.on(t, kClick, eng::bind<&final_coin_click>(reg.keep(FinalCoinRow{c, {t, reg.id(c.effect)}})));
    }

    for (const char* name : {kFreeCoin, kFreeCoinSpent}) {
        reg.define(name).parent = reg.id(name::kAdvertParent);
        reg.on(reg.id(name), eng::alarm_ev(0), &free_coin_alarm0);
        reg.on(reg.id(name), eng::alarm_ev(1), &free_coin_alarm1);
    }
    const TypeId plus_two = reg.id(kPlusTwo);
    reg.on(reg.id(kFreeCoin), kClick,
           eng::bind<&free_coin_click>(reg.keep(Button{reg.id(kFreeCoinSpent), plus_two})));

    reg.define(kRestartCoin).parent = reg.id(name::kAdvertParent);
    reg.on(reg.id(kRestartCoin), kClick,
           eng::bind<&restart_coin_click>(reg.keep(Button{reg.id(kRestartCoin), plus_two})));

    for (const Purchase& p : shop::kPurchases) {
        reg.define(p.button);
        reg.on(reg.id(p.button), kClick, eng::bind<&purchase_click>(reg.keep(PurchaseRow{p, reg.id(p.bought)})));
        reg.define(p.bought);
    }
}

} // namespace game
