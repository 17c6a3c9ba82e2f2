// Coins outside the levels' coin cubes: the counter that shows them, the
// buttons that pay them out (final-coin, free-coin, restarting coin), the
// short "+N" effects that mark a gain, and the coin shop that spends them.
//
// Coin effect names (other families create them by name):
//   ANIMACION_X1 +1, ANIMACION_X2 +2, ANIMACION_X5 +5, ANIMACION_X10 +10,
//   ANIMACION_X15 +15, ANIMACION_X20 +20, ANIMACION_X30 +30.
#include "objects/common.h"
#include "objects/flow/settings_values.h"
#include "objects/sounds.h"

#include <cmath>
#include <cstdio>
#include <iterator>
#include <string>
#include <utility>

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

// The shop. A purchase needs strictly more coins than the price. The level
// unlocks set nivel[i] and enivel[i] together; flag 0 sets nothing. A level
// unlock whose flags are both set already (the shop shown again after the
// purchase) is owned: the button shows it bought and charges nothing.
struct Purchase {
    const char* name;
    int price;
    int flag;
    const char* bought;
};
constexpr Purchase kPurchases[] = {
    {"object360", 50, 1, "COMPRADO_NIVEL_05"},
    {"object368", 70, 0, "COMPRADO_ESTRELLA"},
    {"object372", 150, 2, "COMPRADO_NIVEL_08"},
    {"object376", 1000, 0, "COMPRADO_CORONA"},
};

// Created where the gain happened, standing still.
void coin_effect_at(World& w, const char* effect, double x, double y) {
    Id fx = w.create(T(effect), x, y);
    if (eng::Instance* in = w.get(fx)) in->set_motion(0, 0);
}

void counter_start(World& w, Id, Id) {
    w.score = 0;
    w.lives = 0;
}

void counter_draw(World& w, Id self, Id) {
    const eng::Instance& in = w.at(self);
    char text[32];
    if (w.score == std::floor(w.score) && std::fabs(w.score) < 1e15)
        std::snprintf(text, sizeof text, "%lld", static_cast<long long>(w.score));
    else
        std::snprintf(text, sizeof text, "%g", w.score);
    w.draw_text(text, in.x(), in.y(), kCounterColour, kCounterSize, -1);
}

void effect_done(World& w, Id self, Id) { w.destroy(self); }

template <int K>
void final_coin_click(World& w, Id self, Id) {
    constexpr const FinalCoin& c = kFinalCoins[K];
    static const TypeId kType = T(c.name);
    const double x = w.at(self).x(), y = w.at(self).y();
    w.sound_play(sound::kCoinName);
    coin_effect_at(w, c.effect, x, y);
    w.event_inherited(kType, kClick, self);
    w.advert_show();
    w.score += c.value;
    w.destroy(self);
}

void free_coin_click(World& w, Id self, Id) {
    static const TypeId kSpent = T(kFreeCoinSpent);
    w.sound_play(sound::kCoinName);
    w.change_type(self, kSpent);
    w.score += kFreeCoinValue;
    w.advert_init(settings::kAdvertUnit);
    eng::Instance& in = w.at(self);
    in.set_alarm(0, kAdvertLoadDelay);
    coin_effect_at(w, kPlusTwo, in.x(), in.y());
}

// Both on the free-coin button and on the spent one it turns into at the
// click, so the load and the show follow the click 30 and 60 frames later.
void free_coin_alarm0(World& w, Id self, Id) {
    w.event_inherited(w.at(self).type(), eng::alarm_ev(0), self);
    w.advert_load();
    if (eng::Instance* in = w.get(self)) in->set_alarm(1, kAdvertShowDelay);
}

void free_coin_alarm1(World& w, Id, Id) { w.advert_show(); }

void restart_coin_click(World& w, Id self, Id) {
    static const TypeId kType = T(kRestartCoin);
    const double x = w.at(self).x(), y = w.at(self).y();
    w.sound_play(sound::kCoinName);
    coin_effect_at(w, kPlusTwo, x, y);
    w.score += kRestartCoinValue;
    // Taken after this handler: the advert request below comes first.
    w.room_restart();
    w.event_inherited(kType, kClick, self);
    w.advert_show();
}

template <int K>
void purchase_click(World& w, Id self, Id) {
    constexpr const Purchase& p = kPurchases[K];
    static const TypeId kBought = T(p.bought);
    if (p.flag != 0 && w.globals.get("nivel", p.flag) == 1 && w.globals.get("enivel", p.flag) == 1) {
        w.change_type(self, kBought);
        return;
    }
    if (!(w.score > p.price)) return;
    if (p.flag != 0) {
        w.globals.set("nivel", p.flag, 1);
        w.globals.set("enivel", p.flag, 1);
    }
    w.score -= p.price;
    w.sound_play(sound::kCoinName);
    w.change_type(self, kBought);
    w.save("FO");  // last, so the slot holds the purchase
    w.save("GAMEX");  // on disk now, so a crash keeps the purchase
}

template <int K>
void define_final_coin(eng::Registry& reg) {
    reg.define(kFinalCoins[K].name).parent = reg.id(name::kAdvertParent);
    reg.on(reg.id(kFinalCoins[K].name), kClick, &final_coin_click<K>);
}

template <int K>
void define_purchase(eng::Registry& reg) {
    reg.define(kPurchases[K].name);
    reg.on(reg.id(kPurchases[K].name), kClick, &purchase_click<K>);
    reg.define(kPurchases[K].bought);
}

template <int... K>
void define_final_coins(eng::Registry& reg, std::integer_sequence<int, K...>) {
    (define_final_coin<K>(reg), ...);
}
template <int... K>
void define_purchases(eng::Registry& reg, std::integer_sequence<int, K...>) {
    (define_purchase<K>(reg), ...);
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

    define_final_coins(reg, std::make_integer_sequence<int, std::size(kFinalCoins)>{});

    for (const char* name : {kFreeCoin, kFreeCoinSpent}) {
        reg.define(name).parent = reg.id(name::kAdvertParent);
        reg.on(reg.id(name), eng::alarm_ev(0), &free_coin_alarm0);
        reg.on(reg.id(name), eng::alarm_ev(1), &free_coin_alarm1);
    }
    reg.on(reg.id(kFreeCoin), kClick, &free_coin_click);

    reg.define(kRestartCoin).parent = reg.id(name::kAdvertParent);
    reg.on(reg.id(kRestartCoin), kClick, &restart_coin_click);

    define_purchases(reg, std::make_integer_sequence<int, std::size(kPurchases)>{});
}

} // namespace game
