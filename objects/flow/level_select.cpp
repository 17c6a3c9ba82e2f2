// The tiles of the level-select pages. Each level has a completion tile
// (gold once the level has been finished), a press/release tile and a click
// tile that both enter the level, a practice tile and a gameplay-video link.
// Levels 5 and 8 start locked: their press/release and click tiles enter
// nothing until the coin shop has set their flags; the tiles look at the
// flags when a page is entered, and turn into their open variants then.
#include "objects/common.h"
#include "objects/flow/settings_values.h"
#include "objects/slots.h"
#include "objects/sounds.h"

#include <iterator>

namespace game {
namespace {

using eng::Button;
using eng::Key;

constexpr eng::Ev kPressOn = eng::inst_pressed(Button::Left);
constexpr eng::Ev kReleaseOn = eng::inst_released(Button::Left);

// Pictures the tiles put on.
constexpr const char* kOpenPressed = "sprite289";
constexpr const char* kLockedPressed = "sprite307";
constexpr const char* kReleased = "sprite240";
constexpr const char* kCompleted = "NIVEL_1_NO_LISTO";

struct Level {
    int n;
    const char* room;
    const char* practice_room;
    const char* done;      // completion tile
    const char* enter;     // press/release tile (locked for levels 5 and 8)
    const char* click;     // click tile (locked for levels 5 and 8)
    const char* practice;
    const char* video;
    // Locked levels only: the open variants and the index of their flags
    // (nivel[i] for the press/release tile, enivel[i] for the click tile).
    const char* enter_open;
    const char* click_open;
    int flag;
};

constexpr Level kLevels[10] = {
    {1, "NIVEL_01", "NIVEL_01_P", "NIVEL1_NO_LISTO", "NIVEL_01_ENTRAR", "NIVEL_01_TI", "NIVEL01_P", "GP_LV_01",
     nullptr, nullptr, 0},
    {2, "NIVEL_02", "NIVEL_02_P", "NIVEL2_NO_LISTO", "NIVEL_02_ENTRAR", "NIVEL_02_TL", "NIVEL02_P", "GP_LV_02",
     nullptr, nullptr, 0},
    {3, "NIVEL_03", "NIVEL_03_P", "NIVEL3_NO_LISTO", "NIVEL_03_ENTRAR", "NIVEL_03_TL", "NIVEL03_P", "GP_LV_03",
     nullptr, nullptr, 0},
    {4, "NIVEL_04", "NIVEL_04_P", "NIVEL4_NO_LISTO", "NIVEL_04_ENTRAR", "NIVEL_04_TL", "NIVEL04_P", "GP_LV_04",
     nullptr, nullptr, 0},
    {5, "NIVEL_05", "NIVEL_05_P", "NIVEL5_NO_LISTO", "NIVEL_05_ENTRAR", "NIVEL_05_TL", "NIVEL05_P", "GP_LV_05",
     "NIVEL_05_LISTO_TL", "NIVEL_05_TL_LISTO", 1},
    {6, "NIVEL_06", "NIVEL_06_P", "NIVEL6_NO_LISTO", "NIVEL_06_ENTRAR", "NIVEL_06_TL", "NIVEL06_P", "GP_LV_06",
     nullptr, nullptr, 0},
    {7, "NIVEL_07", "NIVEL_07_P", "NIVEL7_NO_LISTO", "NIVEL_07_ENTRAR", "NIVEL_07_TL", "NIVEL07_P", "GP_LV_07",
     nullptr, nullptr, 0},
    {8, "NIVEL_08", "NIVEL_08_P", "NIVEL8_NO_LISTO", "NIVEL_08_ENTRAR", "NIVEL_08_TL", "NIVEL08_P", "GP_LV_08",
     "NIVEL_08_ENTRAR_LISTO_XD", "NIVEL_08_TL_LISTOXD", 2},
    {9, "NIVEL_09", "NIVEL_09_P", "NIVEL9_NO_LISTO", "NIVEL_09_ENTRAR", "NIVEL_09_TL", "NIVEL09_P", "GP_LV_09",
     nullptr, nullptr, 0},
    {10, "NIVEL_10", "NIVEL_10_P", "NIVEL10_NO_LISTO", "NIVEL_10_ENTRAR", "NIVEL_10_TL", "NIVEL10_P", "GP_LV_10",
     nullptr, nullptr, 0},
};
static_assert(settings::kLevelVideos.size() == std::size(kLevels));

// Shows a picture from its first frame, animating at the normal speed.
void show(World& w, Id self, const char* sprite) {
    eng::Instance& in = w.at(self);
    in.set_sprite(w.registry().find_sprite(sprite));
    in.set_image_index(0);
    in.set_image_speed(1);
}

// A page shows one level: its song is made ready, so the level starts on it.
void done_start(World& w, Id self, Id, const Level& l) {
    if (w.globals.get(global::kCompleted, l.n) == 1) show(w, self, kCompleted);
    w.sound_prepare(sound::kLevelSongs[l.n - 1]);
}

void open_pressed(World& w, Id self, Id) { show(w, self, kOpenPressed); }
void locked_pressed(World& w, Id self, Id) { show(w, self, kLockedPressed); }
void locked_released(World& w, Id self, Id) { show(w, self, kReleased); }

void open_released(World& w, Id self, Id, const Level& l) {
    show(w, self, kReleased);
    w.room_goto(l.room);
}

void enter_level(World& w, Id, Id, const Level& l) { w.room_goto(l.room); }
void enter_practice(World& w, Id, Id, const Level& l) { w.room_goto(l.practice_room); }
void open_video(World& w, Id, Id, const Level& l) {
    w.open_url(settings::kLevelVideos[static_cast<size_t>(l.n - 1)]);
}

// A locked tile and the open tile it becomes once its flag is set (in the
// global array `flags`). The change keeps the tile where it stands and runs
// none of the open tile's handlers; it answers as an open tile from now on.
struct Lock {
    const Level& level;
    const char* flags;
    TypeId open;
};

void unlock(World& w, Id self, Id, const Lock& k) {
    if (w.globals.get(k.flags, k.level.flag) == 1) w.change_type(self, k.open);
}

void define_open_enter(eng::Registry& reg, const char* name, eng::Handler released) {
    reg.define(name);
    const TypeId t = reg.id(name);
    reg.on(t, kPressOn, &open_pressed);
    reg.on(t, eng::key_pressed(Key::Enter), &open_pressed);
    reg.on(t, kReleaseOn, released);
    reg.on(t, eng::key_released(Key::Enter), released);
}

void define_click(eng::Registry& reg, const char* name, eng::Handler go) {
    reg.define(name);
    reg.on(reg.id(name), kReleaseOn, go);
}

void define_level(eng::Registry& reg, const Level& l) {
    reg.define(l.done);
    reg.on(reg.id(l.done), eng::Ev::RoomStart, eng::bind<&done_start>(l));

    if (l.flag == 0) {
        define_open_enter(reg, l.enter, eng::bind<&open_released>(l));
        define_click(reg, l.click, eng::bind<&enter_level>(l));
    } else {
        reg.define(l.enter);
        const TypeId locked = reg.id(l.enter);
        reg.on(locked, kPressOn, &locked_pressed);
        reg.on(locked, eng::key_pressed(Key::Enter), &locked_pressed);
        reg.on(locked, kReleaseOn, &locked_released);
        reg.on(locked, eng::key_released(Key::Enter), &locked_released);
        reg.on(locked, eng::Ev::RoomStart,
               eng::bind<&unlock>(reg.keep(Lock{l, global::kUnlocked, reg.id(l.enter_open)})));
        define_open_enter(reg, l.enter_open, eng::bind<&open_released>(l));

        // A locked click tile answers nothing until it is opened.
        reg.define(l.click);
        reg.on(reg.id(l.click), eng::Ev::RoomStart,
               eng::bind<&unlock>(reg.keep(Lock{l, global::kClickUnlocked, reg.id(l.click_open)})));
        define_click(reg, l.click_open, eng::bind<&enter_level>(l));
    }

    define_click(reg, l.practice, eng::bind<&enter_practice>(l));
    define_click(reg, l.video, eng::bind<&open_video>(l));
}

} // namespace

GAME_FAMILY(level_select) {
    for (const Level& l : kLevels) define_level(reg, l);
}

} // namespace game
