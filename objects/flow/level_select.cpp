// The tiles of the level-select pages. Each level has a completion tile
// (gold once the level has been finished), a press/release tile and a click
// tile that both enter the level, a practice tile and a gameplay-video link.
// A locked level (one the coin shop sells) has press/release and click tiles
// that enter nothing until the shop has set its flags; the tiles look at the
// flags when a page is entered, and turn into their open variants then.
#include "objects/common.h"
#include "objects/levels.h"
#include "objects/slots.h"
#include "objects/sounds.h"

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

// Shows a picture from its first frame, animating at the normal speed.
void show(World& w, Id self, const char* sprite) {
    eng::Instance& in = w.at(self);
    in.set_sprite(w.registry().find_sprite(sprite));
    in.set_image_index(0);
    in.set_image_speed(1);
}

// A page shows one level: its song is made ready, so the level starts on it.
void done_start(World& w, Id self, Id, const Level& l) {
    if (w.globals.get(global::kCompleted, l.number) == 1) show(w, self, kCompleted);
    w.sound_prepare(l.song.score);
}

void open_pressed(World& w, Id self, Id) { show(w, self, kOpenPressed); }
void locked_pressed(World& w, Id self, Id) { show(w, self, kLockedPressed); }
void locked_released(World& w, Id self, Id) { show(w, self, kReleased); }

void open_released(World& w, Id self, Id, const Level& l) {
    show(w, self, kReleased);
    w.room_goto(l.rooms.level);
}

void enter_level(World& w, Id, Id, const Level& l) { w.room_goto(l.rooms.level); }
void enter_practice(World& w, Id, Id, const Level& l) { w.room_goto(l.rooms.practice); }
void open_video(World& w, Id, Id, const Level& l) { w.open_url(l.video); }

// A locked tile and the open tile it becomes once its flag is set (in the
// global array `flags`). The change keeps the tile where it stands and runs
// none of the open tile's handlers; it answers as an open tile from now on.
struct Lock {
    const Level& level;
    const char* flags;
    TypeId open;
};

void unlock(World& w, Id self, Id, const Lock& k) {
    if (w.globals.get(k.flags, k.level.lock.flag) == 1) w.change_type(self, k.open);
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
    const Level::Tiles& t = l.tiles;
    reg.define(t.done);
    reg.on(reg.id(t.done), eng::Ev::RoomStart, eng::bind<&done_start>(l));

    if (!l.locked()) {
        define_open_enter(reg, t.enter, eng::bind<&open_released>(l));
        define_click(reg, t.click, eng::bind<&enter_level>(l));
    } else {
        reg.define(t.enter);
        const TypeId locked = reg.id(t.enter);
        reg.on(locked, kPressOn, &locked_pressed);
        reg.on(locked, eng::key_pressed(Key::Enter), &locked_pressed);
        reg.on(locked, kReleaseOn, &locked_released);
        reg.on(locked, eng::key_released(Key::Enter), &locked_released);
        reg.on(locked, eng::Ev::RoomStart,
               eng::bind<&unlock>(reg.keep(Lock{l, global::kUnlocked, reg.id(l.lock.enter_open)})));
        define_open_enter(reg, l.lock.enter_open, eng::bind<&open_released>(l));

        // A locked click tile answers nothing until it is opened.
        reg.define(t.click);
        reg.on(reg.id(t.click), eng::Ev::RoomStart,
               eng::bind<&unlock>(reg.keep(Lock{l, global::kClickUnlocked, reg.id(l.lock.click_open)})));
        define_click(reg, l.lock.click_open, eng::bind<&enter_level>(l));
    }

    define_click(reg, t.practice, eng::bind<&enter_practice>(l));
    define_click(reg, t.video, eng::bind<&open_video>(l));
}

} // namespace

GAME_FAMILY(level_select) {
    for (const Level& l : kLevels) define_level(reg, l);
}

} // namespace game
