// The end of a run. When the normal cube reaches the room's level-end
// object, the cube and the object go, coins are paid, and the hidden
// placeholders of the room become the end screen: a back button, a
// final-coin button, a banner, the coin counter and a decoration. A
// numbered level also plays the victory sound, marks itself completed in
// niveles and writes FO and GAMEX; the practice end and the reload wall do neither.
// Only the normal cube counts: any other form passes through.
#include "objects/common.h"
#include "objects/levels.h"
#include "objects/slots.h"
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

// The end screen's placeholders and what each turns into, looked up.
struct EndScreen {
    std::vector<std::pair<TypeId, TypeId>> changes;  // placeholder, shown
};

EndScreen end_screen(eng::Registry& reg, const char* back, const char* final_coin, const char* banner) {
    EndScreen e;
    for (const auto& [from, to] : {std::pair{kBackPlaceholder, back}, {kCoinPlaceholder, final_coin},
                                  {kBannerPlaceholder, banner}, {kCounterPlaceholder, kCounter},
                                  {kDecorPlaceholder, kDecor}})
        e.changes.emplace_back(reg.id(from), reg.id(to));
    return e;
}

// The type changes run no handler of the new types: the coin counter shown
// here does not reset the coins as a counter placed at game start does.
void show_end_screen(World& w, const EndScreen& e) {
    for (const auto& [from, to] : e.changes) {
        for (Id id : w.instances_of(from)) w.change_type(id, to);
    }
}

struct LevelEndRow {
    const Level& level;
    EndScreen screen;
};

// The song plays on under the victory sound and the level keeps scrolling;
// the player leaves through the back button or the in-level keys. FO is
// written last, so it holds the finished end screen.
void level_end(World& w, Id self, Id cube, const LevelEndRow& r) {
    w.sound_play(sound::kVictoryName, false);
    w.destroy(self);
    w.destroy(cube);
    w.globals.set(global::kCompleted, r.level.number, 1);
    coins(w) += r.level.end.pay;
    show_end_screen(w, r.screen);
    store_progress(w);
}

void practice_end(World& w, Id self, Id cube, const EndScreen& screen) {
    coins(w) += 1;
    w.destroy(self);
    w.destroy(cube);
    show_end_screen(w, screen);
}

// The reload wall ends a run the way the practice end does, on the stripes.
void reload_wall_end(World& w, Id self, Id cube, const EndScreen& screen) {
    coins(w) += 1;
    w.background = 7;
    w.destroy(self);
    w.destroy(cube);
    show_end_screen(w, screen);
}

} // namespace

GAME_FAMILY(level_end) {
    const TypeId cube = reg.id(name::kCube);
    for (const Level& l : kLevels) {
        const Level::End& e = l.end;
        reg.define(e.object);
        const LevelEndRow& row = reg.keep(LevelEndRow{l, end_screen(reg, e.back, e.final_coin, e.banner)});
        reg.on_collision(reg.id(e.object), cube, eng::bind<&level_end>(row));
    }

    const EndScreen& practice = reg.keep(end_screen(reg, kPracticeBack, kPracticeCoin, kPracticeBanner));
    reg.define(name::kPracticeEnd);
    reg.on_collision(reg.id(name::kPracticeEnd), cube, eng::bind<&practice_end>(practice));
    // The reload wall is the restart walls' type; this is its second role.
    reg.on_collision(reg.id(name::kReloadWall), cube, eng::bind<&reload_wall_end>(practice));

    for (const char* n : {kBackPlaceholder, kCoinPlaceholder, kBannerPlaceholder, kCounterPlaceholder,
                          kDecorPlaceholder}) {
        reg.define(n).visible = false;
    }

    // Banners and the decoration only show their picture: the banner over
    // the level, the star burst just behind the final coin in its middle.
    constexpr int kBannerDepth = -1000;
    reg.define(kPracticeBanner).depth = kBannerDepth;
    for (const Level& l : kLevels) reg.define(l.end.banner).depth = kBannerDepth;
    reg.define(kDecor).depth = 1;

    // The buttons and the counter belong to the menus and the coins; naming
    // them here lets the registry check catch a misspelt one.
    for (const char* n : {kCounter, kPracticeBack, kPracticeCoin}) reg.id(n);
    for (const Level& l : kLevels) {
        reg.id(l.end.back);
        reg.id(l.end.final_coin);
    }
}

} // namespace game
