// The level table (objects/levels.h) against what ships: the room list in
// assets/rooms/order.txt, the room files beside it and the recorded runs.
// A level added to one and not the others, or a row copied from its
// neighbour and not quite changed, is caught here rather than by a player.
#include "objects/flow/shop.h"
#include "objects/game.h"
#include "objects/levels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using game::Level;

std::vector<std::string> listed() {
    std::vector<std::string> v;
    for (const eng::RoomDef& r : game::rooms()) v.push_back(r.name);
    return v;
}

int at(const std::vector<std::string>& names, const std::string& name) {
    const auto it = std::find(names.begin(), names.end(), name);
    return it == names.end() ? -1 : static_cast<int>(it - names.begin());
}

const eng::RoomDef* room_named(const std::string& name) {
    for (const eng::RoomDef& r : game::rooms())
        if (r.name == name) return &r;
    return nullptr;
}

bool holds(const eng::RoomDef& r, const char* type) {
    const game::TypeId t = game::T(type);
    return std::any_of(r.placements.begin(), r.placements.end(), [&](const eng::Placement& p) { return p.type == t; });
}

// Every room in the list belongs to a level or is one of the named screens,
// each once; the game opens on the main menu.
TEST(LevelTable, TheRoomListHoldsTheLevelsAndTheScreensAndNothingElse) {
    const std::vector<std::string> names = listed();
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names.front(), game::room::kMainMenu);

    std::map<std::string, int> wanted;
    for (const char* s : game::room::kScreens) ++wanted[s];
    for (const Level& l : game::kLevels)
        for (const char* r : {l.rooms.level, l.rooms.practice, l.rooms.select_page}) ++wanted[r];
    std::map<std::string, int> found;
    for (const std::string& n : names) ++found[n];
    for (const auto& [name, times] : wanted) EXPECT_EQ(found[name], times) << name << " in order.txt";
    for (const auto& [name, times] : found) EXPECT_EQ(wanted.count(name), 1u) << name << ": in order.txt, in no row";
}

// The page arrows step through the list, so the select pages stand together
// in level order; levels and practice rooms keep level order too, and a
// level room is never last (a cube that passes its restart wall alive goes
// to the room after it).
TEST(LevelTable, TheListKeepsTheLevelsInTheirOrder) {
    const std::vector<std::string> names = listed();
    const int first_page = at(names, game::kLevels[0].rooms.select_page);
    for (int i = 1; i < game::kLevelCount; ++i) {
        const Level& l = game::kLevels[i];
        const Level& before = game::kLevels[i - 1];
        SCOPED_TRACE(l.rooms.level);
        EXPECT_EQ(at(names, l.rooms.select_page), first_page + i);
        EXPECT_GT(at(names, l.rooms.level), at(names, before.rooms.level));
        EXPECT_GT(at(names, l.rooms.practice), at(names, before.rooms.practice));
    }
    for (const Level& l : game::kLevels) EXPECT_LT(at(names, l.rooms.level) + 1, int(names.size())) << l.rooms.level;
}

// Every room file in the folder is listed (else the game never loads it),
// and every listed room is read from the file of its name.
TEST(LevelTable, EveryRoomFileIsListedAndNamedAfterItsRoom) {
    const std::vector<std::string> names = listed();
    const fs::path dir = fs::path(game::asset_dir()) / "rooms";
    for (const fs::directory_entry& e : fs::directory_iterator(dir)) {
        if (e.path().extension() != ".room") continue;
        EXPECT_GE(at(names, e.path().stem().string()), 0) << e.path() << " is not in order.txt";
    }
    for (const eng::RoomDef& r : game::rooms()) {
        EXPECT_EQ(fs::path(r.file).filename().string(), r.name + ".room");
    }
}

// A level's rooms place what its row says: the level room its own song and
// level end, the practice room the practice end, the select page its own
// tiles and, for a level for sale, its shop button; none of them another
// level's.
TEST(LevelTable, EachLevelsRoomsPlaceTheObjectsOfItsRow) {
    for (const Level& l : game::kLevels) {
        SCOPED_TRACE(l.rooms.level);
        const eng::RoomDef* level = room_named(l.rooms.level);
        const eng::RoomDef* practice = room_named(l.rooms.practice);
        const eng::RoomDef* page = room_named(l.rooms.select_page);
        ASSERT_TRUE(level && practice && page);

        EXPECT_TRUE(holds(*level, l.song.player));
        EXPECT_TRUE(holds(*level, l.end.object));
        EXPECT_TRUE(holds(*practice, game::name::kPracticeEnd));
        const Level::Tiles& t = l.tiles;
        for (const char* tile : {t.done, t.enter, t.click, t.practice, t.video, t.difficulty})
            EXPECT_TRUE(holds(*page, tile)) << tile;
        for (const game::shop::Purchase& p : game::shop::kPurchases)
            EXPECT_EQ(holds(*page, p.button), p.level == l.number) << p.button;

        for (const Level& other : game::kLevels) {
            if (other.number == l.number) continue;
            for (const char* elsewhere : {other.song.player, other.end.object}) {
                EXPECT_FALSE(holds(*level, elsewhere)) << elsewhere;
                EXPECT_FALSE(holds(*practice, elsewhere)) << elsewhere;
            }
            for (const char* tile : {other.tiles.done, other.tiles.enter, other.tiles.click})
                EXPECT_FALSE(holds(*page, tile)) << tile;
        }
    }
}

// No two rows share a room, a song, an object or an address: a row copied
// and half changed.
TEST(LevelTable, NoTwoLevelsShareARoomASongOrAnObject) {
    std::map<std::string, int> seen;
    for (const Level& l : game::kLevels) {
        const Level::Tiles& t = l.tiles;
        for (const char* s : {l.rooms.level, l.rooms.practice, l.rooms.select_page, l.song.score, l.song.player,
                              l.end.object, l.end.back, l.end.banner, t.done, t.enter, t.click, t.practice, t.video,
                              t.difficulty, l.video}) {
            EXPECT_EQ(seen[s]++, 0) << s << " (level " << l.number << ") stands in another row";
        }
        EXPECT_GT(l.end.pay, 0) << l.rooms.level;
    }
}

TEST(LevelTable, EveryLevelHasARecordedRun) {
    for (const Level& l : game::kLevels) {
        const fs::path run = fs::path(TEST_DATA_DIR) / "inputs" / (std::string(l.rooms.level) + ".solution");
        EXPECT_TRUE(fs::exists(run)) << run;
    }
}

} // namespace
