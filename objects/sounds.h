// The game's sounds: the score each one plays (assets/songs/NAME.song) and
// the number that stop and is-playing address it by. Level N's song (its row
// in objects/levels.h) has number N - 1; the death sound, the menu loop and
// the practice loop follow. The coin and the victory have no number: they
// are only ever played.
#pragma once

#include "objects/levels.h"

#include <string>
#include <vector>

namespace game::sound {

struct Entry {
    const char* name;
    int number;   // -1: only ever played
};

inline constexpr int kLevelSongCount = kLevelCount;
inline constexpr int kLastLevelSong = kLevelSongCount - 1;
inline constexpr int kDeath = kLevelSongCount;
inline constexpr int kMenuLoop = kDeath + 1;
inline constexpr int kPracticeLoop = kMenuLoop + 1;
inline constexpr int kLastNumbered = kPracticeLoop;

// The score of the level song with this number.
constexpr const char* level_song(int number) { return kLevels[number].song.score; }

inline constexpr const char* kDeathName = "MUERTE_01";
inline constexpr const char* kMenuLoopName = "INTRO";
inline constexpr const char* kPracticeLoopName = "PRACTICA";
inline constexpr const char* kVictoryName = "TRIUNFO_EL_MAL_XD";
inline constexpr const char* kCoinName = "MONEDA_PACMAN";

// Every sound, numbered ones first in number order.
inline const std::vector<Entry>& all() {
    static const std::vector<Entry> list = [] {
        std::vector<Entry> v;
        for (int n = 0; n < kLevelSongCount; ++n) v.push_back({level_song(n), n});
        v.push_back({kDeathName, kDeath});
        v.push_back({kMenuLoopName, kMenuLoop});
        v.push_back({kPracticeLoopName, kPracticeLoop});
        v.push_back({kVictoryName, -1});
        v.push_back({kCoinName, -1});
        return v;
    }();
    return list;
}

// What the sound back end renders ahead and keeps, in this order: the menu
// loop first (it plays at once), then the short effects. Songs and the
// practice loop are rendered when a room asks for them, and kept only while
// they can be heard.
inline std::vector<std::string> render_ahead() { return {kMenuLoopName, kCoinName, kDeathName, kVictoryName}; }

// The level songs in level order: the back end finds how loud each is ahead,
// so a song asked for can start while it is still being written.
inline std::vector<std::string> level_songs() {
    std::vector<std::string> v;
    for (const Level& l : kLevels) v.push_back(l.song.score);
    return v;
}

}  // namespace game::sound
