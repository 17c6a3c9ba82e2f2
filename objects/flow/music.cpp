// Music objects placed in rooms start the room's music at every room start,
// and when a stored game resumes in their room (a load runs no room start).
// A level's song object plays its song once from the top at every attempt;
// the practice and menu objects keep their loop running across rooms and
// restarts. Stops address sounds by number: 0-9 the level songs, 10 the
// death sound, 11 the menu loop, 12 the practice loop.
#include "objects/common.h"

#include <cstdio>

namespace game {
namespace {

constexpr int kDeathSound = 10;
constexpr int kMenuLoop = 11;
constexpr int kPracticeLoop = 12;
constexpr int kLastNumbered = 12;

// Level N's song has number N - 1.
constexpr const char* kLevelSongs[10] = {
    "LULLABY_01", "NOVA_02",        "SPECTRE_03",    "MONODY_04",   "UNITY_05",
    "MY_HEART_06", "WELCOME_TO_THE_CLUB_07", "ELECTROMAN_08", "NEW_SOUL_09", "ZUVEK_BITSH_10",
};

// Stops the menu loop, the level's own song and the death sound, then starts
// the song again from its beginning. Other level songs and the practice loop
// are left alone.
template <int N>
void level_song(World& w, Id, Id) {
    w.sound_stop(kMenuLoop);
    w.sound_stop(N - 1);
    w.sound_stop(kDeathSound);
    w.sound_play(kLevelSongs[N - 1], false);
}

// Level 6 wants silence under its song: every numbered sound stops.
void level_6_song(World& w, Id, Id) {
    for (int n = 0; n <= kLastNumbered; ++n) w.sound_stop(n);
    w.sound_play(kLevelSongs[5], false);
}

// Everything but the practice loop stops; the loop is started only when it
// is not already playing, so entering another practice room or restarting
// one does not cut it.
void practice_start(World& w, Id, Id) {
    for (int n = 0; n <= kLastNumbered; ++n)
        if (n != kPracticeLoop) w.sound_stop(n);
    if (!w.sound_playing(kPracticeLoop)) w.sound_play("PRACTICA", true);
}

// In practice a death is silent: the death sound lasts at most a frame.
void practice_step(World& w, Id, Id) {
    if (w.sound_playing(kDeathSound)) w.sound_stop(kDeathSound);
}

void menu_start(World& w, Id, Id) {
    for (int n = 0; n <= kLastNumbered; ++n)
        if (n != kMenuLoop) w.sound_stop(n);
    if (!w.sound_playing(kMenuLoop)) w.sound_play("INTRO", true);
}

void end_game(World& w, Id, Id) { w.game_end(); }

template <int N>
void define_level_song(eng::Registry& reg, eng::Handler fn = &level_song<N>) {
    char name[16];
    std::snprintf(name, sizeof name, "CANCION_%02d", N);
    reg.define(name).visible = false;
    reg.on(reg.id(name), eng::Ev::RoomStart, fn);
    reg.on(reg.id(name), eng::Ev::Resume, fn);
}

} // namespace

GAME_FAMILY(music) {
    define_level_song<1>(reg);
    define_level_song<2>(reg);
    define_level_song<3>(reg);
    define_level_song<4>(reg);
    define_level_song<5>(reg);
    define_level_song<6>(reg, &level_6_song);
    define_level_song<7>(reg);
    define_level_song<8>(reg);
    define_level_song<9>(reg);
    define_level_song<10>(reg);

    const TypeId practice = reg.id("PRACTICA_SONG_CX");
    reg.define("PRACTICA_SONG_CX").visible = false;
    reg.on(practice, eng::Ev::RoomStart, &practice_start);
    reg.on(practice, eng::Ev::Resume, &practice_start);
    reg.on(practice, eng::Ev::Step, &practice_step);

    const TypeId menu = reg.id("INTRO_SONG_XD");
    reg.define("INTRO_SONG_XD").visible = false;
    reg.on(menu, eng::Ev::RoomStart, &menu_start);
    reg.on(menu, eng::Ev::Resume, &menu_start);
    reg.on(menu, eng::key_released(eng::Key::Control), &end_game);
}

} // namespace game
