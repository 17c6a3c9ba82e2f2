// Level ends: the normal cube at a level-end object (or at the reload wall)
// ends the run, pays, marks the level and turns the placeholders into the
// end screen.
#include "tests/game/harness.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using test::place;
using test::room;

// The floor across the view.
std::string ground() { return test::ground_row(576, "O_PISO_01", 1280); }

// The end screen as the room frame lays it out, with two back-button
// placeholders to show that every instance changes.
std::string end_screen() {
    return place("ATRAS_NIVEL_1_INVISIBLE", 64, 600) + place("ATRAS_NIVEL_1_INVISIBLE", 1000, 600) +
           place("MONEDA_FINAL_INIVISBLE", 600, 420) + place("object322", 320, 120) +
           place("PUNTOS_INVISIBLES", 40, 30) + place("FINAL_LEVEL_DECOR", 480, 200);
}

// A cube standing on the ground inside the end object's column: the touch
// comes in the first frame.
std::string finish_room(const std::string& end_type, const std::string& form = "NORMAL") {
    return room("LEVEL", ground() + place(form, 320, 516) + place(end_type, 330, 0) + end_screen() +
                             place("O_PICO_RARO", 1200, 512));
}

using test::has_event;

const std::string kVictory = R"({"sound":"play","name":"TRIUNFO_EL_MAL_XD","loop":false})";
const std::string kSaveFO = R"({"save":"FO"})";

const char* const kPlaceholders[] = {"ATRAS_NIVEL_1_INVISIBLE", "MONEDA_FINAL_INIVISBLE", "object322",
                                     "PUNTOS_INVISIBLES", "FINAL_LEVEL_DECOR"};

struct EndCase {
    const char* type;
    int coins;
    int level;  // the niveles entry set, 0 for none
    const char* back;
    const char* final_coin;
    const char* banner;
    int background;  // after the end (the room's is 0)
};

const EndCase kEnds[] = {
    {"NIVEL_1_TERMINADO", 5, 1, "ATRAS_NIVEL_1_VISIBLE", "MONEDA_FINAL_NIVEL", "BANNER_NIVEL_01", 0},
    {"NIVEL_2_TERMINADO", 8, 2, "ATRAS_NIVEL_2_VISIBLE", "MONEDA_FINAL_X5", "BANNER_NIVEL_02", 0},
    {"NIVEL_3_TERMINADO", 12, 3, "ATRAS_NIVEL_3_VISIBLE", "MONEDA_FINAL_X5", "BANNER_NIVEL_03", 0},
    {"NIVEL_4_TERMINADO", 15, 4, "ATRAS_NIVEL_4_VISIBLE", "MONEDA_FINAL_X10", "BANNER_NIVEL_04", 0},
    {"NIVEL_5_TERMINADO", 25, 5, "ATRAS_NIVEL_5_VISIBLE", "MONEDA_FINAL_X10", "BANNER_NIVEL_05", 0},
    {"NIVEL_6_TERMINADO", 30, 6, "ATRAS_NIVEL_6_VISIBLE", "MONEDA_FINAL_X15", "BANNER_NIVEL_06", 0},
    {"NIVEL_7_TERMINADO", 35, 7, "ATRAS_NIVEL_7_VISIBLE", "MONEDA_FINAL_X15", "BANNER_NIVEL_07", 0},
    {"NIVEL_8_TERMINADO", 40, 8, "ATRAS_NIVEL_8_VISIBLE", "MONEDA_FINAL_X20", "BANNER_NIVEL_08", 0},
    {"NIVEL_9_TERMINADO", 45, 9, "ATRAS_NIVEL_9_VISIBLE", "MONEDA_FINAL_X20", "BANNER_NIVEL_09", 0},
    {"NIVEL_10_TERMINADO", 50, 10, "ATRAS_NIVEL_10_VISIBLE", "MONEDA_FINAL_X30", "BANNER_NIVEL_10", 0},
    {"PRACTICAS", 1, 0, "ATRAS_MENU_VISIBLE", "MONEDA_FINAL_X1", "BANNER_PRACTICA", 0},
    {"object238", 1, 0, "ATRAS_MENU_VISIBLE", "MONEDA_FINAL_X1", "BANNER_PRACTICA", 7},
};

TEST(LevelEnd, NormalCubeEndsTheRunAndShowsTheEndScreen) {
    for (const EndCase& c : kEnds) {
        SCOPED_TRACE(c.type);
        test::Sim sim(finish_room(c.type));
        sim.w->score = 3;
        sim.w->lives = 4;
        const auto& ev = sim.frame();

        EXPECT_EQ(sim.count("NORMAL"), 0);
        EXPECT_EQ(sim.count(c.type), 0);
        EXPECT_DOUBLE_EQ(sim.w->score, 3 + c.coins);
        EXPECT_DOUBLE_EQ(sim.w->lives, 4);
        EXPECT_EQ(sim.w->background, c.background);
        for (int n = 1; n <= 10; ++n)
            EXPECT_EQ(sim.w->globals.get("niveles", n), n == c.level ? 1 : 0) << "niveles[" << n << "]";

        for (const char* p : kPlaceholders) EXPECT_EQ(sim.count(p), 0) << p;
        EXPECT_EQ(sim.count(c.back), 2);
        EXPECT_EQ(sim.count(c.final_coin), 1);
        EXPECT_EQ(sim.count(c.banner), 1);
        EXPECT_EQ(sim.count("info_de_monedas"), 1);
        EXPECT_EQ(sim.count("DECORACION_FINAL"), 1);
        // In place: each keeps its placeholder's position.
        if (eng::Instance* b = sim.one(c.banner)) {
            EXPECT_DOUBLE_EQ(b->x(), 320);
            EXPECT_DOUBLE_EQ(b->y(), 120);
            EXPECT_TRUE(b->visible());
        }

        const bool numbered = c.level != 0;
        EXPECT_EQ(has_event(ev, kVictory), numbered);
        EXPECT_EQ(has_event(ev, kSaveFO), numbered);
        EXPECT_EQ(sim.w->slot_filled("FO"), numbered);
        // No sound is stopped: the song plays on under the victory sound.
        EXPECT_TRUE(std::none_of(ev.begin(), ev.end(),
                                 [](const std::string& e) { return e.rfind(R"({"sound":"stop")", 0) == 0; }));
        // The level keeps scrolling and the room stays.
        EXPECT_DOUBLE_EQ(sim.all("O_PICO_RARO")[0]->speed(), 15);
        sim.frames(10);
        EXPECT_EQ(sim.w->room().name, "LEVEL");
        EXPECT_EQ(sim.count(c.banner), 1);
    }
}

TEST(LevelEnd, FOHoldsTheFinishedEndScreen) {
    test::Sim sim(finish_room("NIVEL_4_TERMINADO"));
    sim.frame();
    // Spend the coins and take the screen away; loading FO brings back the
    // moment of the save, after every change of the level end.
    sim.w->score = 0;
    for (const char* t : {"BANNER_NIVEL_04", "MONEDA_FINAL_X10", "info_de_monedas"})
        for (eng::Id id : sim.w->instances_of(game::T(t))) sim.w->destroy(id);
    sim.w->load("FO");
    sim.frame();
    EXPECT_DOUBLE_EQ(sim.w->score, 15);
    EXPECT_EQ(sim.w->globals.get("niveles", 4), 1);
    EXPECT_EQ(sim.count("NORMAL"), 0);
    EXPECT_EQ(sim.count("NIVEL_4_TERMINADO"), 0);
    EXPECT_EQ(sim.count("BANNER_NIVEL_04"), 1);
    EXPECT_EQ(sim.count("MONEDA_FINAL_X10"), 1);
    EXPECT_EQ(sim.count("info_de_monedas"), 1);
    EXPECT_EQ(sim.count("object322"), 0);
}

TEST(LevelEnd, CompletingAgainPaysAgain) {
    test::Sim sim(finish_room("NIVEL_2_TERMINADO"));
    sim.frame();
    sim.w->room_restart();
    sim.frame();  // the restart; the cube touches in the next frame
    const auto& ev = sim.frame();
    EXPECT_DOUBLE_EQ(sim.w->score, 16);
    EXPECT_EQ(sim.w->globals.get("niveles", 2), 1);
    EXPECT_TRUE(has_event(ev, kSaveFO));
    EXPECT_EQ(sim.count("BANNER_NIVEL_02"), 1);
}

TEST(LevelEnd, OtherFormsPassThrough) {
    for (const char* end : {"NIVEL_1_TERMINADO", "PRACTICAS", "object238"}) {
        for (const char* form : {"ANTI_NORMAL", "ROBOT_VERSION_3", "object48", "GRAVITY_READY_1"}) {
            SCOPED_TRACE(std::string(end) + " " + form);
            test::Sim sim(finish_room(end, form));
            sim.frames(3);
            EXPECT_EQ(sim.count(end), 1);
            EXPECT_EQ(sim.count(form), 1);
            EXPECT_DOUBLE_EQ(sim.w->score, 0);
            EXPECT_EQ(sim.count("object322"), 1);
            EXPECT_FALSE(sim.w->slot_filled("FO"));
        }
    }
}

TEST(LevelEnd, MissingPlaceholdersLeaveTheRestOfTheScreen) {
    test::Sim sim(room("LEVEL", ground() + place("NORMAL", 320, 516) + place("NIVEL_8_TERMINADO", 330, 0) +
                                    place("object322", 320, 120)));
    sim.frame();
    EXPECT_EQ(sim.count("BANNER_NIVEL_08"), 1);
    EXPECT_DOUBLE_EQ(sim.w->score, 40);
    EXPECT_TRUE(sim.w->slot_filled("FO"));
}

TEST(LevelEnd, TheCounterShownAtTheEndDoesNotResetTheCoins) {
    // The counter made from its placeholder runs no start handler: the coins
    // and the death counter stand.
    test::Sim sim(finish_room("NIVEL_1_TERMINADO"));
    sim.w->score = 20;
    sim.w->lives = 6;
    sim.frames(5);
    EXPECT_DOUBLE_EQ(sim.w->score, 25);
    EXPECT_DOUBLE_EQ(sim.w->lives, 6);
}

TEST(LevelEnd, FinishedLevelKeepsItsKeysOnlyThroughTheWalls) {
    // The level-end object's Delete goes with it; a wall in the room still
    // restarts the game.
    test::Sim sim(finish_room("NIVEL_3_TERMINADO"));
    sim.frame();
    sim.press(eng::Key::Delete);
    sim.frame();
    EXPECT_EQ(sim.count("BANNER_NIVEL_03"), 1) << "no wall in the room: Delete does nothing";

    test::Sim walled(room("LEVEL", ground() + place("NORMAL", 320, 516) + place("NIVEL_3_TERMINADO", 330, 0) +
                                       place("object322", 320, 120) + place("REINCIO_D_EPRACVTICA", -200, 0)));
    walled.frame();
    walled.press(eng::Key::Delete);
    walled.frame();
    EXPECT_EQ(walled.count("object322"), 1) << "the game restarted";
    EXPECT_EQ(walled.count("NIVEL_3_TERMINADO"), 1);
}

} // namespace
