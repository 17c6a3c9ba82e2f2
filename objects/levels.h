// The game's levels, one row each, and the rooms outside the levels by name.
// Everything the game and its tools know of a level outside its own room
// files is in its row here: the families and the tools walk this table, so a
// new level is a row, its room files (listed in assets/rooms/order.txt) and
// its recorded run. A test holds the table, the room files and the room list
// to each other.
#pragma once

#include "objects/names.h"

#include <iterator>
#include <string_view>

// The rooms that belong to no level. Room files, saves and the trace use the
// names on the right.
namespace game::room {

// Where the game opens, and where leaving a level leads.
inline constexpr const char* kMainMenu = "MENU_PRINCIPAL";
inline constexpr const char* kSettings = "CONFIG";
inline constexpr const char* kInfo = "INFO";
inline constexpr const char* kLinks = "ENLACES_EXTERNOS";
inline constexpr const char* kThanks = "AGRADECIMIENTOS";
inline constexpr const char* kFinale = "NIVEL_FINAL_LISTO";

inline constexpr const char* kScreens[] = {kMainMenu, kSettings, kInfo, kLinks, kThanks, kFinale};

} // namespace game::room

namespace game {

// How hard a level is, as its select page says.
enum class Grade { Easy, Normal, Hard, Harder, Insane };

struct Level {
    // The level's room, its practice room and its page of the level select.
    struct Rooms {
        const char* level;
        const char* practice;
        const char* select_page;
    };
    // The score it plays (assets/songs/NAME.song) and the object in the
    // level room that plays it; a hushed level stops every numbered sound
    // under its song, not only the menu loop, its own song and the death.
    struct Song {
        const char* score;
        const char* player;
        bool hushed = false;
    };
    // The level-end object, the coins it pays, and what the end screen's
    // placeholders become: the back button (to the level's select page),
    // the final-coin button and the banner.
    struct End {
        const char* object;
        int pay;
        const char* back;
        const char* final_coin;
        const char* banner;
    };
    // The select page's tiles: completion, press/release (also Enter), click,
    // practice, gameplay video, and the difficulty ribbon (which shows the
    // level's grade).
    struct Tiles {
        const char* done;
        const char* enter;
        const char* click;
        const char* practice;
        const char* video;
        const char* difficulty;
    };
    // A level the coin shop sells: its price (a purchase needs more coins
    // than that, and takes that many), the index of the unlock flags it sets
    // (nivel[flag] and enivel[flag]), and the open tiles the locked enter and
    // click tiles become. Price 0: open from the start.
    struct Lock {
        int price = 0;
        int flag = 0;
        const char* enter_open = nullptr;
        const char* click_open = nullptr;
    };

    int number;  // from 1, in play order; its song is sound number - 1
    Rooms rooms;
    Song song;
    End end;
    Tiles tiles;
    const char* video;  // the gameplay video's address, opened by the video tile
    Grade grade;
    Lock lock{};

    constexpr bool locked() const { return lock.price > 0; }
};

// Later levels pay more, and offer a bigger final coin.
inline constexpr Level kLevels[] = {
    {1, {"NIVEL_01", "NIVEL_01_P", "SELECCION_01"}, {"LULLABY_01", "CANCION_01"},
     {"NIVEL_1_TERMINADO", 5, "ATRAS_NIVEL_1_VISIBLE", name::kFinalCoin2, "BANNER_NIVEL_01"},
     {"NIVEL1_NO_LISTO", "NIVEL_01_ENTRAR", "NIVEL_01_TI", "NIVEL01_P", "GP_LV_01", "DIFICULTAD_01"},
     "https://example.com/cube-cadence/videos/level-01", Grade::Easy},
    {2, {"NIVEL_02", "NIVEL_02_P", "SELECCION_02"}, {"NOVA_02", "CANCION_02"},
     {"NIVEL_2_TERMINADO", 8, "ATRAS_NIVEL_2_VISIBLE", name::kFinalCoin5, "BANNER_NIVEL_02"},
     {"NIVEL2_NO_LISTO", "NIVEL_02_ENTRAR", "NIVEL_02_TL", "NIVEL02_P", "GP_LV_02", "DIFICULTAD_02"},
     "https://example.com/cube-cadence/videos/level-02", Grade::Easy},
    {3, {"NIVEL_03", "NIVEL_03_P", "SELECCION_03"}, {"SPECTRE_03", "CANCION_03"},
     {"NIVEL_3_TERMINADO", 12, "ATRAS_NIVEL_3_VISIBLE", name::kFinalCoin5, "BANNER_NIVEL_03"},
     {"NIVEL3_NO_LISTO", "NIVEL_03_ENTRAR", "NIVEL_03_TL", "NIVEL03_P", "GP_LV_03", "DIFICULTAD_03"},
     "https://example.com/cube-cadence/videos/level-03", Grade::Normal},
    {4, {"NIVEL_04", "NIVEL_04_P", "SELECCION_04"}, {"MONODY_04", "CANCION_04"},
     {"NIVEL_4_TERMINADO", 15, "ATRAS_NIVEL_4_VISIBLE", name::kFinalCoin10, "BANNER_NIVEL_04"},
     {"NIVEL4_NO_LISTO", "NIVEL_04_ENTRAR", "NIVEL_04_TL", "NIVEL04_P", "GP_LV_04", "DIFICULTAD_04"},
     "https://example.com/cube-cadence/videos/level-04", Grade::Normal},
    {5, {"NIVEL_05", "NIVEL_05_P", "SELECCION_05"}, {"UNITY_05", "CANCION_05"},
     {"NIVEL_5_TERMINADO", 25, "ATRAS_NIVEL_5_VISIBLE", name::kFinalCoin10, "BANNER_NIVEL_05"},
     {"NIVEL5_NO_LISTO", "NIVEL_05_ENTRAR", "NIVEL_05_TL", "NIVEL05_P", "GP_LV_05", "DIFICULTAD_05"},
     "https://example.com/cube-cadence/videos/level-05", Grade::Hard,
     {50, 1, "NIVEL_05_LISTO_TL", "NIVEL_05_TL_LISTO"}},
    {6, {"NIVEL_06", "NIVEL_06_P", "SELECCION_06"}, {"MY_HEART_06", "CANCION_06", true},
     {"NIVEL_6_TERMINADO", 30, "ATRAS_NIVEL_6_VISIBLE", name::kFinalCoin15, "BANNER_NIVEL_06"},
     {"NIVEL6_NO_LISTO", "NIVEL_06_ENTRAR", "NIVEL_06_TL", "NIVEL06_P", "GP_LV_06", "DIFICULTAD_06"},
     "https://example.com/cube-cadence/videos/level-06", Grade::Hard},
    {7, {"NIVEL_07", "NIVEL_07_P", "SELECCION_07"}, {"WELCOME_TO_THE_CLUB_07", "CANCION_07"},
     {"NIVEL_7_TERMINADO", 35, "ATRAS_NIVEL_7_VISIBLE", name::kFinalCoin15, "BANNER_NIVEL_07"},
     {"NIVEL7_NO_LISTO", "NIVEL_07_ENTRAR", "NIVEL_07_TL", "NIVEL07_P", "GP_LV_07", "DIFICULTAD_07"},
     "https://example.com/cube-cadence/videos/level-07", Grade::Harder},
    {8, {"NIVEL_08", "NIVEL_08_P", "SELECCION_08"}, {"ELECTROMAN_08", "CANCION_08"},
     {"NIVEL_8_TERMINADO", 40, "ATRAS_NIVEL_8_VISIBLE", name::kFinalCoin20, "BANNER_NIVEL_08"},
     {"NIVEL8_NO_LISTO", "NIVEL_08_ENTRAR", "NIVEL_08_TL", "NIVEL08_P", "GP_LV_08", "DIFICULTAD_08"},
     "https://example.com/cube-cadence/videos/level-08", Grade::Harder,
     {150, 2, "NIVEL_08_ENTRAR_LISTO_XD", "NIVEL_08_TL_LISTOXD"}},
    {9, {"NIVEL_09", "NIVEL_09_P", "SELECCION_09"}, {"NEW_SOUL_09", "CANCION_09"},
     {"NIVEL_9_TERMINADO", 45, "ATRAS_NIVEL_9_VISIBLE", name::kFinalCoin20, "BANNER_NIVEL_09"},
     {"NIVEL9_NO_LISTO", "NIVEL_09_ENTRAR", "NIVEL_09_TL", "NIVEL09_P", "GP_LV_09", "DIFICULTAD_09"},
     "https://example.com/cube-cadence/videos/level-09", Grade::Insane},
    {10, {"NIVEL_10", "NIVEL_10_P", "SELECCION_10"}, {"ZUVEK_BITSH_10", "CANCION_10"},
     {"NIVEL_10_TERMINADO", 50, "ATRAS_NIVEL_10_VISIBLE", name::kFinalCoin30, "BANNER_NIVEL_10"},
     {"NIVEL10_NO_LISTO", "NIVEL_10_ENTRAR", "NIVEL_10_TL", "NIVEL10_P", "GP_LV_10", "DIFICULTAD_10"},
     "https://example.com/cube-cadence/videos/level-10", Grade::Insane},
};

inline constexpr int kLevelCount = static_cast<int>(std::size(kLevels));

// Level n, from 1.
constexpr const Level& level(int n) { return kLevels[n - 1]; }

// The level whose level or practice room this is; nullptr for any other room.
constexpr const Level* level_of_room(std::string_view room) {
    for (const Level& l : kLevels)
        if (room == l.rooms.level || room == l.rooms.practice) return &l;
    return nullptr;
}

// Rows in number order from 1, so level(n) is level n.
constexpr bool numbered_in_order() {
    for (int i = 0; i < kLevelCount; ++i)
        if (kLevels[i].number != i + 1) return false;
    return true;
}
static_assert(numbered_in_order());

} // namespace game
