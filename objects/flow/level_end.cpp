// The end of a run. When the normal cube reaches the room's level-end
// object, the cube and the object go, coins are paid, and the hidden
// placeholders of the room become the end screen: a back button, a
// final-coin button, a banner, the coin counter and a decoration. A
// numbered level also plays the victory sound, marks itself completed in
// niveles and writes FO and GAMEX; the practice end and the reload wall do neither.
// Only the normal cube counts: any other form passes through.
#include "objects/common.h"
#include "objects/sounds.h"

#include <utility>

namespace game {
namespace {

// Hidden stand-ins that every level and practice room places where the end
// screen shows. One back-button placeholder serves every level: the
// level-end object decides which back button it becomes.
constexpr const char* kBackPlaceholder = "ATRAS_NIVEL_1_INVISIBLE";
constexpr const char* kCoinPlaceholder = "MONEDA_FINAL_INIVISBLE";
constexpr const char* kBannerPlaceholder = "object322";
constexpr const char* kCounterPlaceholder = "PUNTOS_INVISIBLES";
constexpr const char* kDecorPlaceholder = "FINAL_LEVEL_DECOR";

// What the placeholders turn into.
constexpr const char* kCounter = name::kCoinCounter;
constexpr const char* kDecor = "DECORACION_FINAL";
constexpr const char* kPracticeBanner = "BANNER_PRACTICA";
constexpr const char* kPracticeBack = name::kBackToMenu;
constexpr const char* kPracticeCoin = name::kFinalCoin1;


struct LevelEnd {
    const char* type;
    int coins;            // paid on arrival
    const char* back;     // leads to the level's select page
    const char* final_coin;
    const char* banner;
};

// Later levels pay more, and offer a bigger final coin.
constexpr LevelEnd kLevels[10] = {
    {"NIVEL_1_TERMINADO", 5, "ATRAS_NIVEL_1_VISIBLE", name::kFinalCoin2, "BANNER_NIVEL_01"},
    {"NIVEL_2_TERMINADO", 8, "ATRAS_NIVEL_2_VISIBLE", name::kFinalCoin5, "BANNER_NIVEL_02"},
    {"NIVEL_3_TERMINADO", 12, "ATRAS_NIVEL_3_VISIBLE", name::kFinalCoin5, "BANNER_NIVEL_03"},
    {"NIVEL_4_TERMINADO", 15, "ATRAS_NIVEL_4_VISIBLE", name::kFinalCoin10, "BANNER_NIVEL_04"},
    {"NIVEL_5_TERMINADO", 25, "ATRAS_NIVEL_5_VISIBLE", name::kFinalCoin10, "BANNER_NIVEL_05"},
    {"NIVEL_6_TERMINADO", 30, "ATRAS_NIVEL_6_VISIBLE", name::kFinalCoin15, "BANNER_NIVEL_06"},
    {"NIVEL_7_TERMINADO", 35, "ATRAS_NIVEL_7_VISIBLE", name::kFinalCoin15, "BANNER_NIVEL_07"},
    {"NIVEL_8_TERMINADO", 40, "ATRAS_NIVEL_8_VISIBLE", name::kFinalCoin20, "BANNER_NIVEL_08"},
    {"NIVEL_9_TERMINADO", 45, "ATRAS_NIVEL_9_VISIBLE", name::kFinalCoin20, "BANNER_NIVEL_09"},
    {"NIVEL_10_TERMINADO", 50, "ATRAS_NIVEL_10_VISIBLE", name::kFinalCoin30, "BANNER_NIVEL_10"},
};

void change_all(World& w, const char* from, const char* to) {
    const TypeId target = T(to);
    for (Id id : w.instances_of(T(from))) w.change_type(id, target);
}

// The type changes run no handler of the new types: the coin counter shown
// here does not reset the coins as a counter placed at game start does.
void show_end_screen(World& w, const char* back, const char* final_coin, const char* banner) {
    change_all(w, kBackPlaceholder, back);
    change_all(w, kCoinPlaceholder, final_coin);
    change_all(w, kBannerPlaceholder, banner);
    change_all(w, kCounterPlaceholder, kCounter);
    change_all(w, kDecorPlaceholder, kDecor);
}

// The song plays on under the victory sound and the level keeps scrolling;
// the player leaves through the back button or the in-level keys. FO is
// written last, so it holds the finished end screen.
template <int N>
void level_end(World& w, Id self, Id cube) {
    const LevelEnd& l = kLevels[N - 1];
    w.sound_play(sound::kVictoryName, false);
    w.destroy(self);
    w.destroy(cube);
    w.globals.set("niveles", N, 1);
    w.score += l.coins;
    show_end_screen(w, l.back, l.final_coin, l.banner);
    w.save("FO");
    w.save("GAMEX");  // on disk now, so a crash keeps the level won
}

void practice_end(World& w, Id self, Id cube) {
    w.score += 1;
    w.destroy(self);
    w.destroy(cube);
    show_end_screen(w, kPracticeBack, kPracticeCoin, kPracticeBanner);
}

// The reload wall ends a run the way the practice end does, on the stripes.
void reload_wall_end(World& w, Id self, Id cube) {
    w.score += 1;
    w.background = 7;
    w.destroy(self);
    w.destroy(cube);
    show_end_screen(w, kPracticeBack, kPracticeCoin, kPracticeBanner);
}

template <int N>
void define_level_end(eng::Registry& reg) {
    const TypeId t = reg.id(kLevels[N - 1].type);
    reg.define(kLevels[N - 1].type);
    reg.on_collision(t, reg.id(name::kCube), &level_end<N>);
}

template <int... N>
void define_level_ends(eng::Registry& reg, std::integer_sequence<int, N...>) {
    (define_level_end<N + 1>(reg), ...);
}

} // namespace

GAME_FAMILY(level_end) {
    define_level_ends(reg, std::make_integer_sequence<int, 10>{});

    reg.define(name::kPracticeEnd);
    reg.on_collision(reg.id(name::kPracticeEnd), reg.id(name::kCube), &practice_end);
    // The reload wall is the restart walls' type; this is its second role.
    reg.on_collision(reg.id(name::kReloadWall), reg.id(name::kCube), &reload_wall_end);

    for (const char* n : {kBackPlaceholder, kCoinPlaceholder, kBannerPlaceholder, kCounterPlaceholder,
                          kDecorPlaceholder}) {
        reg.define(n).visible = false;
    }

    // Banners and the decoration only show their picture: the banner over
    // the level, the star burst just behind the final coin in its middle.
    constexpr int kBannerDepth = -1000;
    reg.define(kPracticeBanner).depth = kBannerDepth;
    for (const LevelEnd& l : kLevels) reg.define(l.banner).depth = kBannerDepth;
    reg.define(kDecor).depth = 1;

    // The buttons and the counter belong to the menus and the coins; naming
    // them here lets the registry check catch a misspelt one.
    for (const char* n : {kCounter, kPracticeBack, kPracticeCoin}) reg.id(n);
    for (const LevelEnd& l : kLevels) {
        reg.id(l.back);
        reg.id(l.final_coin);
    }
}

} // namespace game
