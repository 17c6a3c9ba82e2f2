// Restart walls: where a death ends, what the walls sweep away, and the
// in-level keys.
#include "tests/game/harness.h"

#include "objects/common.h"
#include "objects/sounds.h"
#include "platform/core/file.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using eng::Key;

using test::ground_row;
using test::place;
using test::room;

// A level whose cube dies in its first frame, with one wall at `wall_x`.
std::string dying_level(const char* wall, double wall_x) {
    // The spike stands 40 pixels right of the cube, close enough to kill it in the first frame.
    // The wall's x then sets the wait: at -64 the marker meets it in the frame after the death, at
    // -200 only after 23 frames.
    return room("LEVEL", ground_row(576) + place("NORMAL", 320, 516) + place("O_PICO_RARO", 360, 512) +
                             place(wall, wall_x, 0));
}

using test::count_event;

// Events are compared as whole strings, so the key order and the lack of spaces matter here.
const std::string kPlaySong8 = R"({"sound":"play","name":"ELECTROMAN_08","loop":false})";

TEST(RestartWall, NormalWallRestartsTheRoomAndCountsTheDeath) {
    // The wall's box is [-200, -136): the marker reaches it 23 frames after
    // the death, at x = -138.
    test::Sim sim(dying_level("reinicio", -200));
    sim.frame();
    ASSERT_EQ(sim.count("O_MUERTE_01"), 1);
    sim.frames(22);
    EXPECT_EQ(sim.count("O_MUERTE_01"), 1);
    // lives counts deaths, and it is the wall that raises it: 22 frames after the death it is
    // still 0, and it turns 1 in the frame the marker arrives.
    EXPECT_EQ(sim.w->lives, 0);
    sim.frame();
    EXPECT_EQ(sim.count("O_MUERTE_01"), 0);
    EXPECT_EQ(sim.w->lives, 1);
    // The restart has put the cube back beside the same spike, so it has to be checked now, before
    // another frame kills it again.
    eng::Instance* cube = sim.one("NORMAL");
    ASSERT_NE(cube, nullptr);
    EXPECT_DOUBLE_EQ(cube->y(), 516);
    EXPECT_DOUBLE_EQ(sim.all("O_PISO_01")[0]->speed(), 15);
    EXPECT_EQ(sim.svc.adverts_loaded, 2);  // the placed cube asks again
}

std::string fixture(const char* name) {
    std::string why;
    // A failed read gives an empty string and drops the reason in why, so the caller has to check
    // for empty text.
    return eng::read_file(std::string(TEST_DATA_DIR) + "/rooms/" + name, eng::kRoomText, why).value_or("");
}

TEST(RestartWall, FixtureLevelDiesAndRestartsForEver) {
    // The spike of cube_level.room reaches the waiting cube in frame 62; the
    // marker meets the wall 23 frames later. Every attempt runs the same.
    const std::string text = fixture("cube_level.room");
    ASSERT_FALSE(text.empty());
    test::Sim sim(text);
    // One attempt takes 61 + 1 + 22 + 1 = 85 frames and ends in a freshly restarted room, which is
    // where the next begins. The same Sim is kept throughout, so lives grows from attempt - 1 to
    // attempt each time round.
    for (int attempt = 1; attempt <= 3; ++attempt) {
        SCOPED_TRACE(attempt);
        sim.frames(61);
        EXPECT_EQ(sim.count("NORMAL"), 1);
        sim.frame();
        EXPECT_EQ(sim.count("NORMAL"), 0);
        EXPECT_EQ(sim.count("O_MUERTE_01"), 1);
        sim.frames(22);
        EXPECT_EQ(sim.w->lives, attempt - 1);
        sim.frame();
        EXPECT_EQ(sim.w->lives, attempt);
        EXPECT_EQ(sim.count("O_MUERTE_01"), 0);
        EXPECT_EQ(sim.count("NORMAL"), 1);
    }
}

TEST(RestartWall, AdvertCountThenTheWallsRaise) {
    test::Sim sim(dying_level("reinicio", -64));
    sim.w->lives = 16;
    sim.frame();
    // The death itself takes 16 down to 2, before any wall is met. The wall then adds one to the
    // new value, which gives 3 and not 17.
    EXPECT_EQ(sim.w->lives, 2);
    sim.frame();
    EXPECT_EQ(sim.w->lives, 3);
}

TEST(RestartWall, PracticeWallReloadsThePracticeCheckpoint) {
    test::Sim sim(dying_level("REINCIO_D_EPRACVTICA", -64));
    sim.w->lives = 3;
    // The slot is filled while the cube is still alive and lives is 3. The later changes to score
    // and lives show which of the two a reload brings back.
    sim.w->save("lol");
    sim.w->score = 9;
    sim.w->lives = 5;
    sim.frame();  // dies
    ASSERT_EQ(sim.count("O_MUERTE_01"), 1);
    const std::vector<std::string> ev = sim.frame();  // reaches the wall
    const std::vector<std::string> expect{R"({"sound":"stop","number":)" + std::to_string(game::sound::kDeath) + "}",
                                          R"({"load":"lol"})", kPlaySong8};
    // Comparing the whole vector fixes the order (death sound stopped, slot loaded, song started)
    // and fails on any additional event in that frame.
    EXPECT_EQ(ev, expect);
    EXPECT_EQ(sim.w->score, 9) << "coins never go back";
    EXPECT_EQ(sim.w->lives, 3);
    EXPECT_EQ(sim.count("O_MUERTE_01"), 0);
    EXPECT_EQ(sim.count("NORMAL"), 1);
}

TEST(RestartWall, PracticeWallWithNothingSavedRestartsTheRoomOnce) {
    test::Sim sim(dying_level("REINCIO_D_EPRACVTICA", -200));
    ASSERT_FALSE(sim.w->slot_filled("lol"));
    sim.frame();  // dies
    int songs = 0;
    // Songs are summed over all 23 frames up to the wall, so a restart that repeated or came early
    // would show in the total.
    for (int i = 0; i < 23; ++i) songs += count_event(sim.frame(), kPlaySong8);
    // Restarted, not frozen: the marker is gone, the cube is back and the
    // level moves again.
    EXPECT_EQ(songs, 1);
    EXPECT_EQ(sim.count("O_MUERTE_01"), 0);
    EXPECT_EQ(sim.count("NORMAL"), 1);
    EXPECT_DOUBLE_EQ(sim.all("O_PISO_01")[0]->speed(), 15);
    // Unlike the normal wall, this one restarts the room without counting the death.
    EXPECT_EQ(sim.w->lives, 0);
}

TEST(RestartWall, ReloadWallRestartsThenReloadsTheAutomaticCheckpoint) {
    test::Sim sim(dying_level("object238", -64));
    sim.w->score = 3;
    sim.w->save("SAVEG");
    sim.w->score = 5;
    sim.frame();
    const std::vector<std::string> ev = sim.frame();
    EXPECT_EQ(count_event(ev, R"({"load":"SAVEG"})"), 1);
    // The score goes from 5 back to the saved 3, whereas the practice slot leaves the score alone.
    EXPECT_EQ(sim.w->score, 3);
    EXPECT_EQ(sim.w->lives, 0);
    EXPECT_EQ(sim.count("O_MUERTE_01"), 0);
    EXPECT_EQ(sim.count("NORMAL"), 1);
}

TEST(RestartWall, ReloadWallWithNothingSavedJustRestarts) {
    test::Sim sim(dying_level("object238", -64));
    sim.w->score = 5;
    // The first frame is the death, the second the restart. The score of 5 outlives it, so
    // restarting the room does not reset the score.
    sim.frames(2);
    EXPECT_EQ(sim.w->score, 5);
    EXPECT_EQ(sim.w->lives, 0);
    EXPECT_EQ(sim.count("O_MUERTE_01"), 0);
    EXPECT_DOUBLE_EQ(sim.one("NORMAL")->y(), 516);
}

TEST(RestartWall, WhatEachWallSweepsAway) {
    const char* walls[] = {"reinicio", "REINCIO_D_EPRACVTICA", "object238"};
    // removed_by is indexed like walls, so both must keep the same order: normal, practice,
    // reload.
    struct Row { const char* type; bool removed_by[3]; };
    const Row rows[] = {
        {"object285", {true, false, true}},
        {"RASTRO_ANTI_NORMAL", {false, false, false}},
        {"RISING_WAVE_TRAIL", {true, false, false}},
        {"FALLING_WAVE_TRAIL", {true, false, false}},
        {"PARTICULA_186", {true, false, false}},
        {"PARTICULA_187", {true, false, false}},
        {"PARTICULA_188", {true, false, false}},
        {"PARTICULA_190", {true, false, false}},
        {"ANTI_NORMAL", {false, false, false}},
    };
    for (int w = 0; w < 3; ++w) {
        for (const Row& r : rows) {
            SCOPED_TRACE(std::string(r.type) + " at " + walls[w]);
            // The object starts at x = -40, already inside a wall box that begins at -64, so one
            // frame is enough. Each of the 27 pairs gets its own Sim, and NEXT is there so that an
            // unwanted room change would show in room_index.
            test::Sim sim(room("LEVEL", place(walls[w], -64, 0) + place(r.type, -40, 300)), {room("NEXT", "")});
            sim.frame();
            EXPECT_EQ(sim.w->room_index(), 0);
            EXPECT_EQ(sim.count(r.type), r.removed_by[w] ? 0 : 1);
            EXPECT_EQ(sim.count(walls[w]), 1);
        }
    }
}

TEST(RestartWall, NormalCubeAtTheNormalWallGoesToTheNextRoom) {
    test::Sim sim(room("LEVEL", place("reinicio", -64, 0) + place("NORMAL", -40, 300)), {room("NEXT", "")});
    sim.frame();
    EXPECT_EQ(sim.w->room_index(), 1);
    EXPECT_EQ(sim.w->lives, 0);
    // Passing the wall alive counts no death and does not fill FO, the slot that leaving by key
    // does fill.
    EXPECT_FALSE(sim.w->slot_filled("FO"));

    test::Sim practice(room("LEVEL", place("REINCIO_D_EPRACVTICA", -64, 0) + place("NORMAL", -40, 300)),
                       {room("NEXT", "")});
    practice.frame();
    EXPECT_EQ(practice.w->room_index(), 0);
}

// In-level keys: the level room is the second room, so a game restart shows
// as a return to the first.
struct KeyRoom {
    test::Sim sim;
    explicit KeyRoom(const std::string& body)
        : sim(room("START", ""), {room("LEVEL", body), room("MENU_PRINCIPAL", "")}) {
        // The constructor moves on to LEVEL and runs a frame, so each test starts inside the level
        // with no key pressed yet.
        sim.w->room_goto("LEVEL");
        sim.frame();
    }
    std::string room_name() { return sim.w->room().name; }
};

TEST(LevelKeys, DeleteRestartsTheGameAsSoonAsItGoesDown) {
    for (const char* holder : {"reinicio", "REINCIO_D_EPRACVTICA", "object238", "NIVEL_1_TERMINADO",
                               "NIVEL_10_TERMINADO", "PRACTICAS"}) {
        SCOPED_TRACE(holder);
        KeyRoom k(place(holder, -64, 0));
        k.sim.press(Key::Delete);
        // No release is sent before this check, so the restart must come from the press alone.
        k.sim.frame();
        EXPECT_EQ(k.room_name(), "START");
    }
    // gloobal_variabl waits for the release.
    KeyRoom k(place("gloobal_variabl", 0, 0));
    k.sim.press(Key::Delete);
    k.sim.frame();
    EXPECT_EQ(k.room_name(), "LEVEL");
    k.sim.release(Key::Delete);
    k.sim.frame();
    EXPECT_EQ(k.room_name(), "START");
}

TEST(LevelKeys, ControlEndsTheGame) {
    for (const char* holder : {"reinicio", "REINCIO_D_EPRACVTICA", "object238", "NIVEL_5_TERMINADO"}) {
        SCOPED_TRACE(holder);
        KeyRoom k(place(holder, -64, 0));
        k.sim.press(Key::Control);
        k.sim.frame();
        EXPECT_TRUE(k.sim.w->ended());
    }
    KeyRoom k(place("gloobal_variabl", 0, 0));
    k.sim.press(Key::Control);
    k.sim.frame();
    k.sim.release(Key::Control);
    k.sim.frame();
    // Neither the press nor the release of Control ends the game here, though this same object
    // does answer Delete.
    EXPECT_FALSE(k.sim.w->ended());
}

TEST(LevelKeys, EscapeOrBackspaceAtTheNormalWallLeavesAndSavesTheLevel) {
    for (Key key : {Key::Escape, Key::Backspace}) {
        KeyRoom k(place("reinicio", -64, 0));
        k.sim.w->score = 4;
        k.sim.press(key);
        k.sim.frame();
        // With the key down for a whole frame the level is still current; leaving happens on the
        // release, unlike Delete at the walls.
        EXPECT_EQ(k.room_name(), "LEVEL");
        k.sim.release(key);
        k.sim.frame();
        EXPECT_EQ(k.room_name(), "MENU_PRINCIPAL");
        ASSERT_TRUE(k.sim.w->slot_filled("FO"));
        // FO holds the level as it was at the release.
        k.sim.w->score = 0;
        // The score was 4 at the release and has just been zeroed, so the 4 expected below can
        // only come from the slot.
        k.sim.w->load("FO");
        k.sim.frame();
        EXPECT_EQ(k.room_name(), "LEVEL");
        EXPECT_EQ(k.sim.w->score, 4);
    }
}

TEST(LevelKeys, BackspaceAtTheReloadWallLeavesAtOnceWithoutSaving) {
    // Both walls are present on purpose. The reload wall acts on the press and leaves first, so by
    // the release the level with the normal wall is gone and nothing fills FO.
    KeyRoom k(place("reinicio", -64, 0) + place("object238", -128, 0));
    k.sim.press(Key::Backspace);
    k.sim.frame();
    EXPECT_EQ(k.room_name(), "MENU_PRINCIPAL");
    k.sim.release(Key::Backspace);
    k.sim.frame();
    EXPECT_FALSE(k.sim.w->slot_filled("FO"));
}

TEST(LevelKeys, OtherWallsIgnoreEscapeAndBackspace) {
    for (const char* holder : {"REINCIO_D_EPRACVTICA", "object238"}) {
        SCOPED_TRACE(holder);
        KeyRoom k(place(holder, -64, 0));
        k.sim.press(Key::Escape);
        k.sim.frame();
        k.sim.release(Key::Escape);
        k.sim.frame();
        EXPECT_EQ(k.room_name(), "LEVEL");
        // Backspace is tried only at the practice wall, because at object238 it does leave the
        // level, as the test before this one shows.
        if (std::string(holder) == "REINCIO_D_EPRACVTICA") {
            k.sim.press(Key::Backspace);
            k.sim.frame();
            k.sim.release(Key::Backspace);
            k.sim.frame();
            EXPECT_EQ(k.room_name(), "LEVEL");
        }
        EXPECT_FALSE(k.sim.w->slot_filled("FO"));
    }
}

} // namespace
