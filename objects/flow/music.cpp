// Music objects placed in rooms start the room's music at every room start,
// and when a stored game resumes in their room (a load runs no room start).
// A level's song object plays its song once from the top at every attempt
// and counts the frames the level has run since; a game resumed in the
// level plays the song from that point, so it keeps to the level's beat.
// The practice and menu objects keep their loop running across rooms and
// restarts. Stops address sounds by their numbers in objects/sounds.h.
#include "objects/common.h"
#include "objects/sounds.h"

namespace game {
namespace {

using sound::kLastNumbered;
using sound::kMenuLoop;
using sound::kPracticeLoop;

// The level's frames since its attempt began, kept on the song object so a
// stored game carries it (a checkpoint's reload brings back its own).
constexpr const char* kFramesVar = "frames";

// At the room start the song starts from its beginning; resumed, from where
// the level stands.
void play_song(World& w, Id self, int number, bool resumed) {
    const double frames = resumed ? w.at(self).var(kFramesVar) : 0;
    if (!resumed) w.at(self).set_var(kFramesVar, 0);
    if (frames > 0) w.sound_play_from(sound::level_song(number), frames / eng::kFps);
    else w.sound_play(sound::level_song(number), false);
}

// Stops the menu loop, the level's own song and the death sound, then starts
// the song. Other level songs and the practice loop are left alone.
// Bound to the song's number, N - 1 for level N.
template <bool resumed>
void level_song(World& w, Id self, Id, const int& number) {
    w.sound_stop(kMenuLoop);
    w.sound_stop(number);
    w.sound_stop(sound::kDeath);
    play_song(w, self, number, resumed);
}

// A hushed level wants silence under its song: every numbered sound stops.
template <bool resumed>
void hushed_song(World& w, Id self, Id, const int& number) {
    for (int n = 0; n <= kLastNumbered; ++n) w.sound_stop(n);
    play_song(w, self, number, resumed);
}

void count_level_frame(World& w, Id self, Id) {
    eng::Instance& song = w.at(self);
    song.set_var(kFramesVar, song.var(kFramesVar) + 1);
}

// Everything but the practice loop stops; the loop is started only when it
// is not already playing, so entering another practice room or restarting
// one does not cut it.
void practice_start(World& w, Id, Id) {
    for (int n = 0; n <= kLastNumbered; ++n)
        if (n != kPracticeLoop) w.sound_stop(n);
    if (!w.sound_playing(kPracticeLoop)) w.sound_play(sound::kPracticeLoopName, true);
}

// In practice a death is silent: the death sound lasts at most a frame.
void practice_step(World& w, Id, Id) {
    if (w.sound_playing(sound::kDeath)) w.sound_stop(sound::kDeath);
}

void menu_start(World& w, Id, Id) {
    for (int n = 0; n <= kLastNumbered; ++n)
        if (n != kMenuLoop) w.sound_stop(n);
    if (!w.sound_playing(kMenuLoop)) w.sound_play(sound::kMenuLoopName, true);
}

void end_game(World& w, Id, Id) { w.game_end(); }

void define_level_song(eng::Registry& reg, const char* name, eng::Handler start, eng::Handler resume) {
    reg.define(name).visible = false;
    reg.on(reg.id(name), eng::Ev::RoomStart, start);
    reg.on(reg.id(name), eng::Ev::Resume, resume);
    reg.on(reg.id(name), eng::Ev::Step, &count_level_frame);
}

} // namespace

GAME_FAMILY(music) {
    for (const Level& l : kLevels) {
        const int& number = reg.keep(l.number - 1);
        if (l.song.hushed) {
            define_level_song(reg, l.song.player, eng::bind<&hushed_song<false>>(number),
                              eng::bind<&hushed_song<true>>(number));
        } else {
            define_level_song(reg, l.song.player, eng::bind<&level_song<false>>(number),
                              eng::bind<&level_song<true>>(number));
        }
    }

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
