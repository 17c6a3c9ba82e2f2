// Practice checkpoints: A saves and drops markers, releasing S goes back, a
// death at the practice restart wall goes back too; the markers' own motion.
#include "tests/game/harness.h"

#include "objects/common.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using eng::Key;

constexpr const char* kMarker = "OBJ_RASTRO_PRACTICA";
const std::string kSaveLol = R"({"save":"lol"})";
const std::string kLoadLol = R"({"load":"lol"})";

using test::count_event;
using test::ground_row;
using test::place;
using test::room;

bool declared(const char* type) {
    const eng::TypeId t = game::registry().find(type);
    return t != eng::kNoType && game::registry().def(t).defined;
}

// A practice room: the system, a cube resting on the ground.
std::string practice_room(const std::string& extra = "") {
    return room("PRACTICE", place("SISTEMA_DE_PRATICA", 0, 0) + ground_row(576) + place("NORMAL", 320, 516) + extra);
}

TEST(PracticeCheckpoint, APressSavesFirstThenDropsAMarkerAtTheCube) {
    test::Sim sim(practice_room());
    sim.press(Key::A);
    const std::vector<std::string> ev = sim.frame();
    EXPECT_EQ(count_event(ev, kSaveLol), 1);
    ASSERT_TRUE(sim.w->slot_filled("lol"));
    eng::Instance* m = sim.one(kMarker);
    ASSERT_NE(m, nullptr);
    // Made at the cube in the key phase, then one frame of motion left at 15.
    EXPECT_DOUBLE_EQ(m->x(), 305);
    EXPECT_DOUBLE_EQ(m->y(), 516);
    EXPECT_DOUBLE_EQ(m->speed(), 15);
    EXPECT_DOUBLE_EQ(m->direction(), 180);

    // The save was made before the marker existed: going back shows none.
    sim.press(Key::S);
    sim.frame();
    sim.release(Key::S);
    EXPECT_EQ(count_event(sim.frame(), kLoadLol), 1);
    EXPECT_EQ(sim.count(kMarker), 0);
    EXPECT_EQ(sim.count("NORMAL"), 1);
}

TEST(PracticeCheckpoint, HoldingAMakesOneCheckpointEachPressAnother) {
    test::Sim sim(practice_room());
    int saves = 0;
    sim.press(Key::A);
    for (int i = 0; i < 6; ++i) saves += count_event(sim.frame(), kSaveLol);
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(sim.count(kMarker), 1);
    sim.release(Key::A);
    sim.frame();
    sim.press(Key::A);
    saves += count_event(sim.frame(), kSaveLol);
    EXPECT_EQ(saves, 2);
    EXPECT_EQ(sim.count(kMarker), 2);
}

TEST(PracticeCheckpoint, SReleaseGoesBackAndSPressDoesNothing) {
    test::Sim sim(practice_room());
    sim.w->score = 3;
    sim.w->lives = 2;
    sim.press(Key::A);
    sim.frame();
    sim.release(Key::A);
    sim.frames(10);
    sim.w->score = 8;
    sim.w->lives = 5;
    const double ground_x = sim.all("O_PISO_01")[0]->x();

    sim.press(Key::S);
    EXPECT_EQ(count_event(sim.frame(), kLoadLol), 0);
    EXPECT_EQ(sim.w->score, 8);

    sim.release(Key::S);
    sim.frame();
    EXPECT_EQ(sim.w->score, 8) << "coins never go back";
    EXPECT_EQ(sim.w->lives, 2);
    // The ground is back where it stood at the save: 11 frames further right.
    EXPECT_DOUBLE_EQ(sim.all("O_PISO_01")[0]->x(), ground_x + 15 * 11);
}

TEST(PracticeCheckpoint, SReleaseWithNothingSavedChangesNothing) {
    test::Sim sim(practice_room());
    sim.w->score = 4;
    sim.frames(3);
    sim.press(Key::S);
    sim.frame();
    const double ground_x = sim.all("O_PISO_01")[0]->x();
    sim.release(Key::S);
    sim.frame();
    ASSERT_FALSE(sim.w->slot_filled("lol"));
    EXPECT_EQ(sim.w->score, 4);
    EXPECT_DOUBLE_EQ(sim.all("O_PISO_01")[0]->x(), ground_x - 15);
    EXPECT_EQ(sim.count("NORMAL"), 1);
}

TEST(PracticeCheckpoint, ACheckpointMadeInAnotherRoomTakesTheGameThere) {
    test::Sim sim(practice_room(), {room("OTHER", place("SISTEMA_DE_PRATICA", 0, 0))});
    sim.press(Key::A);
    sim.frame();
    sim.w->room_goto("OTHER");
    sim.frame();
    ASSERT_EQ(sim.w->room().name, "OTHER");
    sim.press(Key::S);
    sim.frame();
    sim.release(Key::S);
    sim.frame();
    EXPECT_EQ(sim.w->room().name, "PRACTICE");
    EXPECT_EQ(sim.count("NORMAL"), 1);
}

// One slot serves every practice room, so a checkpoint can be older than
// the progress made since: a level won after it, a purchase, coins. Going
// back to it, by S or by a death at the practice wall, keeps that progress
// and brings back the rest: the room, its instances, the death counter and
// the other globals.
TEST(PracticeCheckpoint, GoingBackNeverTakesProgressBack) {
    const std::string practice = room("PRACTICE", place("SISTEMA_DE_PRATICA", 0, 0) + ground_row(576) +
                                                      place("NORMAL", 320, 516) + place("reinicio", -320, 0) +
                                                      place("REINCIO_D_EPRACVTICA", -128, 0));
    // The cube finishes this level in its first frame.
    const std::string level = room("LEVEL", place("O_PISO_01", 320, 576) + place("NORMAL", 320, 516) +
                                                place("NIVEL_1_TERMINADO", 330, 0));
    enum Way { SReleased, DeathAtTheWall };
    for (Way way : {SReleased, DeathAtTheWall}) {
        SCOPED_TRACE(way == SReleased ? "S released" : "a death at the practice wall");
        test::Sim sim(practice, {level});
        sim.w->lives = 2;
        sim.w->globals.set("fase", 1);
        sim.press(Key::A);
        sim.frame();  // the checkpoint: no coins, nothing won
        sim.release(Key::A);
        sim.w->room_goto("LEVEL");
        sim.frame();
        sim.frame();
        ASSERT_EQ(sim.w->globals.get("niveles", 1), 1) << "level 1 won";
        const double coins = sim.w->score;
        ASSERT_GT(coins, 0);
        sim.w->globals.set("nivel", 1, 1);  // and a purchase's unlocks
        sim.w->globals.set("enivel", 1, 1);
        sim.w->lives = 5;
        sim.w->globals.set("fase", 2);
        sim.w->room_goto("PRACTICE");
        sim.frame();
        if (way == SReleased) {
            sim.press(Key::S);
            sim.frame();
            sim.release(Key::S);
            EXPECT_EQ(count_event(sim.frame(), kLoadLol), 1);
        } else {
            sim.w->create(game::T("O_MUERTE_01"), 0, 0);
            int loads = 0;
            for (int i = 0; i < 60 && loads == 0; ++i) loads += count_event(sim.frame(), kLoadLol);
            EXPECT_EQ(loads, 1);
        }
        EXPECT_EQ(sim.w->room().name, "PRACTICE");
        EXPECT_EQ(sim.count("O_MUERTE_01"), 0);
        EXPECT_EQ(sim.w->score, coins);
        EXPECT_EQ(sim.w->globals.get("niveles", 1), 1);
        EXPECT_EQ(sim.w->globals.get("nivel", 1), 1);
        EXPECT_EQ(sim.w->globals.get("enivel", 1), 1);
        EXPECT_EQ(sim.w->lives, 2) << "the death counter is the checkpoint's";
        EXPECT_EQ(sim.w->globals.get("fase"), 1) << "other globals are the checkpoint's";
    }
}

TEST(PracticeCheckpoint, EarlierMarkersComeBackWithALaterCheckpoint) {
    test::Sim sim(practice_room());
    sim.press(Key::A);
    sim.frame();  // checkpoint 1: marker at 305
    sim.release(Key::A);
    sim.frames(3);  // marker at 260
    sim.press(Key::A);
    sim.frame();  // checkpoint 2 holds marker 1 at 260 (saved before it moved)
    ASSERT_EQ(sim.count(kMarker), 2);
    sim.release(Key::A);
    sim.press(Key::S);
    sim.frame();
    sim.release(Key::S);
    sim.frame();
    eng::Instance* m = sim.one(kMarker);
    ASSERT_NE(m, nullptr);
    EXPECT_DOUBLE_EQ(m->x(), 260);
}

// Every form a checkpoint may meet, and whether it gets a marker.
struct MarkCase {
    const char* type;
    bool marked;
};
const MarkCase kMarkCases[] = {
    {"NORMAL", true},           {"ANTI_NORMAL", true},       {"object148", true},
    {"object294", true},        {"object48", true},          {"nave_locasss", true},
    {"object25", true},         {"object168", true},         {"object228", true},
    {"GRAVITY_READY_2", true},  {"GRAVITY_READY_1", true},   {"ROBOT_VERSION_3", true},
    {"TELEP", true},            {"object164", true},
    {"object289", false},       {"object300", false},        {"object290", false},
    {"object291", false},       {"object295", false},        {"object292", false},
    {"object297", false},       {"object296", false},        {"object298", false},
    {"object299", false},       {"object166", false},        {"eyes_0001", false},
    {"object180", false},
    {"PERSONAJE_NEW", false},   {"MINI_NORMAL__NEW", false}, {"ANTIPEROSNAJE_NEW", false},
    {"MINI_ANTI_NORMAL_NEW", false},
    {"object162", false},       {"object163", false},        {"object165", false},
    {"object167", false},       {"TELEP_INVISIBLOE", false},
};

TEST(PracticeCheckpoint, WhichFormsGetAMarker) {
    for (const MarkCase& c : kMarkCases) {
        SCOPED_TRACE(c.type);
        ASSERT_TRUE(declared(c.type));
        // Alone in the air, well clear of everything: only the key matters.
        test::Sim sim(room("PRACTICE", place("SISTEMA_DE_PRATICA", 0, 0) + place(c.type, 640, 300)));
        const std::vector<eng::Instance*> forms = sim.all(c.type);
        ASSERT_EQ(forms.size(), 1u);
        const double x = forms[0]->x(), y = forms[0]->y();
        sim.press(Key::A);
        EXPECT_EQ(count_event(sim.frame(), kSaveLol), 1);
        const std::vector<eng::Instance*> markers = sim.all(kMarker);
        ASSERT_EQ(markers.size(), c.marked ? 1u : 0u);
        if (c.marked) {
            EXPECT_DOUBLE_EQ(markers[0]->x(), x - 15);
            EXPECT_DOUBLE_EQ(markers[0]->y(), y);
        }
    }
}

TEST(PracticeCheckpoint, MarkersFollowTheListOrderOneForEveryInstance) {
    // Placed mini cube first, then two normal cubes: the cubes' markers come
    // first, in their own order.
    test::Sim sim(room("PRACTICE", place("SISTEMA_DE_PRATICA", 0, 0) + place("ROBOT_VERSION_3", 640, 100) +
                                       place("NORMAL", 640, 200) + place("NORMAL", 640, 300)));
    sim.press(Key::A);
    sim.frame();
    const std::vector<eng::Instance*> m = sim.all(kMarker);
    ASSERT_EQ(m.size(), 3u);
    EXPECT_DOUBLE_EQ(m[0]->y(), 200);
    EXPECT_DOUBLE_EQ(m[1]->y(), 300);
    EXPECT_DOUBLE_EQ(m[2]->y(), 100);
}

TEST(PracticeMarker, KeepsTheBaseSpeedWhateverTheLevelDoes) {
    // A spike reaches the cube and freezes the level; the marker moves on.
    test::Sim sim(practice_room(place("O_PICO_RARO", 500, 512)));
    sim.press(Key::A);
    sim.frame();
    int frame = 1;
    while (sim.count("NORMAL") == 1 && frame < 30) {
        sim.frame();
        ++frame;
    }
    ASSERT_EQ(sim.count("O_MUERTE_01"), 1);
    EXPECT_DOUBLE_EQ(sim.all("O_PISO_01")[0]->speed(), 0);
    const double x = sim.one(kMarker)->x();
    sim.frame();
    EXPECT_DOUBLE_EQ(sim.one(kMarker)->x(), x - 15);

    // A speed change of the level (as a portal makes) leaves it alone too.
    game::set_scroll_motion(*sim.w, 180, 41);
    sim.one(kMarker)->set_motion(0, 3);
    sim.frame();
    EXPECT_DOUBLE_EQ(sim.one(kMarker)->x(), x - 30);
}

TEST(PracticeMarker, OnlyTheNormalRestartWallRemovesIt) {
    struct Case {
        const char* wall;
        bool removed;
    };
    for (const Case& c : {Case{"reinicio", true}, Case{"REINCIO_D_EPRACVTICA", false}, Case{"object238", false}}) {
        SCOPED_TRACE(c.wall);
        test::Sim sim(room("LEVEL", place(c.wall, -64, 0) + place(kMarker, 20, 300)));
        sim.frames(2);  // 20 -> 5 -> -10: inside the wall
        if (c.removed) {
            EXPECT_EQ(sim.count(kMarker), 0);
        } else {
            sim.frames(10);
            eng::Instance* m = sim.one(kMarker);
            ASSERT_NE(m, nullptr);
            EXPECT_DOUBLE_EQ(m->x(), 20 - 15 * 12);
        }
        EXPECT_EQ(sim.count(c.wall), 1);
        EXPECT_EQ(sim.w->lives, 0);
    }
}

// A practice level: a spike reaches the cube about 12 frames in, the death
// marker meets the practice restart wall 23 frames after the death.
std::string dying_practice_level() {
    return practice_room(place("O_PICO_RARO", 520, 512) + place("REINCIO_D_EPRACVTICA", -200, 0));
}

// Runs until the cube is gone; returns the frame count.
int run_until_death(test::Sim& sim, int limit = 60) {
    for (int i = 1; i <= limit; ++i) {
        sim.frame();
        if (sim.count("NORMAL") == 0) return i;
    }
    ADD_FAILURE() << "the cube never died";
    return limit;
}

TEST(PracticeRestartWall, ADeathGoesBackToTheCheckpoint) {
    test::Sim sim(dying_practice_level());
    sim.w->score = 6;
    sim.press(Key::A);
    sim.frame();
    sim.release(Key::A);
    const double spike_x = sim.one("O_PICO_RARO")->x();
    sim.w->score = 9;
    run_until_death(sim);
    int loads = 0, frames = 0;
    while (sim.count("O_MUERTE_01") == 1 && frames < 60) {
        loads += count_event(sim.frame(), kLoadLol);
        ++frames;
    }
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(sim.count("O_MUERTE_01"), 0);
    ASSERT_EQ(sim.count("NORMAL"), 1);
    EXPECT_DOUBLE_EQ(sim.one("NORMAL")->y(), 516);
    // Back at the checkpoint: the spike where it was then, moving again.
    EXPECT_DOUBLE_EQ(sim.one("O_PICO_RARO")->x(), spike_x + 15);
    EXPECT_DOUBLE_EQ(sim.one("O_PICO_RARO")->speed(), 15);
    EXPECT_EQ(sim.w->score, 9) << "coins never go back";
    EXPECT_EQ(sim.w->lives, 0);
    EXPECT_EQ(sim.count(kMarker), 0);
}

TEST(PracticeRestartWall, ACheckpointDuringTheSlideReplaysItForEver) {
    test::Sim sim(dying_practice_level());
    run_until_death(sim);
    sim.frames(3);
    sim.press(Key::A);
    sim.frame();  // saved with the death marker sliding
    sim.release(Key::A);
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE(round);
        int loads = 0;
        for (int i = 0; i < 40 && loads == 0; ++i) loads += count_event(sim.frame(), kLoadLol);
        EXPECT_EQ(loads, 1);
        EXPECT_EQ(sim.count("O_MUERTE_01"), 1);
        EXPECT_EQ(sim.count("NORMAL"), 0);
    }
}

} // namespace
