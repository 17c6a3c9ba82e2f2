// The coin cube and the automatic checkpoint: who takes them, that each
// answers once, and that the reload wall brings the checkpoint's state back.
#include "tests/game/harness.h"

#include "objects/common.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr const char* kCoinEffect = "ANIMACION_X1";
const std::string kCoinSound = R"({"sound":"play","name":"MONEDA_PACMAN","loop":false})";
const std::string kSaveG = R"({"save":"SAVEG"})";
const std::string kLoadG = R"({"load":"SAVEG"})";

using test::count_event;
using test::ground_row;
using test::place;
using test::room;

// Who takes a coin cube and who saves at an automatic checkpoint.
struct Partner {
    const char* type;
    bool coin;
    bool save;
};
const Partner kPartners[] = {
    {"NORMAL", true, true},
    {"ANTI_NORMAL", true, true},
    {"ROBOT_VERSION_3", true, true},
    {"object289", true, true},
    {"object48", true, true},
    {"object300", true, true},
    {"object290", true, true},
    {"nave_locasss", true, true},
    {"object25", true, true},
    {"object228", true, true},
    {"object168", false, true},
    {"object291", false, true},
    {"GRAVITY_READY_1", true, true},
    {"GRAVITY_READY_2", true, true},
    {"object295", true, true},
    {"object292", true, true},
    {"object148", true, true},
    {"object297", true, true},
    {"object294", true, true},
    {"object296", true, true},
    {"object298", true, true},
    {"object299", true, true},
    {"PERSONAJE_NEW", false, true},
    {"MINI_NORMAL__NEW", false, true},
    {"ANTIPEROSNAJE_NEW", false, true},
    {"MINI_ANTI_NORMAL_NEW", false, true},
    {"object164", false, true},
    {"object166", false, false},
    {"eyes_0001", true, true},
    {"object180", true, true},
    {"TELEP", true, true},
    {"object162", false, false},
    {"object163", false, false},
    {"object165", false, false},
    {"object167", false, false},
    {"TELEP_INVISIBLOE", false, false},
};

TEST(CoinCube, PartnersTakeItOnceOthersPassThrough) {
    for (const Partner& p : kPartners) {
        SCOPED_TRACE(p.type);
        // The cube scrolls into the form in the first frame: at x 635 it
        // overlaps a form at 640 of any size.
        test::Sim sim(room("LEVEL", place(p.type, 640, 300) + place("CUBO", 650, 290)));
        const std::vector<std::string> ev = sim.frame();
        EXPECT_EQ(count_event(ev, kCoinSound), p.coin ? 1 : 0);
        EXPECT_EQ(sim.w->score, p.coin ? 1 : 0);
        EXPECT_EQ(sim.count("CUBO"), p.coin ? 0 : 1);
        EXPECT_EQ(sim.count(kCoinEffect), p.coin ? 1 : 0);
        EXPECT_EQ(sim.count(p.type), 1);  // the form is left alone
        EXPECT_FALSE(sim.w->slot_filled("SAVEG"));
        if (p.coin) {
            // The effect stands where the cube was taken, not scrolling.
            const eng::Instance* fx = sim.one(kCoinEffect);
            ASSERT_NE(fx, nullptr);
            EXPECT_DOUBLE_EQ(fx->x(), 635);
            EXPECT_DOUBLE_EQ(fx->y(), 290);
            EXPECT_DOUBLE_EQ(fx->speed(), 0);
        } else {
            EXPECT_DOUBLE_EQ(sim.one("CUBO")->x(), 635);
            EXPECT_DOUBLE_EQ(sim.one("CUBO")->speed(), 15);
        }
    }
}

TEST(CoinCube, OneCoinHoweverLongOrHowManyFormsTouchIt) {
    struct Case {
        const char* name;
        std::string forms;
        double cube_y;
    };
    const Case cases[] = {
        {"a resting cube that could touch it for several frames", ground_row(576) + place("NORMAL", 320, 516), 516},
        {"the wave and the anti-wave side by side", place("object25", 320, 300) + place("object228", 320, 300), 300},
        {"two cubes", place("NORMAL", 320, 300) + place("ROBOT_VERSION_3", 330, 310), 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::Sim sim(room("LEVEL", c.forms + place("CUBO", 340, c.cube_y)));
        int sounds = 0;
        for (int i = 0; i < 8; ++i) {
            const int n = count_event(sim.frame(), kCoinSound);
            // The effect may end with its animation; count it in its frame.
            if (n > 0) {
                EXPECT_EQ(sim.count(kCoinEffect), 1);
            }
            sounds += n;
        }
        EXPECT_EQ(sounds, 1);
        EXPECT_EQ(sim.w->score, 1);
        EXPECT_EQ(sim.count("CUBO"), 0);
    }
}

TEST(AutomaticCheckpoint, ExactlyThePartnersSave) {
    for (const Partner& p : kPartners) {
        SCOPED_TRACE(p.type);
        test::Sim sim(room("LEVEL", place(p.type, 640, 300) + place("NIVEL_COMPLETO", 650, 200)));
        const std::vector<std::string> ev = sim.frame();
        EXPECT_EQ(count_event(ev, kSaveG), p.save ? 1 : 0);
        EXPECT_EQ(sim.w->slot_filled("SAVEG"), p.save);
        EXPECT_EQ(sim.count("NIVEL_COMPLETO"), p.save ? 0 : 1);
        EXPECT_EQ(sim.count(p.type), 1);
        EXPECT_EQ(sim.w->score, 0);
        // Another frame: a checkpoint answers only once.
        EXPECT_EQ(count_event(sim.frame(), kSaveG), 0);
    }
}

TEST(AutomaticCheckpoint, TwoFormsAtOnceSaveOnce) {
    test::Sim sim(room("LEVEL", place("object25", 640, 300) + place("object228", 640, 300) +
                                    place("NIVEL_COMPLETO", 650, 200)));
    EXPECT_EQ(count_event(sim.frame(), kSaveG), 1);
    EXPECT_EQ(sim.count("NIVEL_COMPLETO"), 0);
}

TEST(AutomaticCheckpoint, TheSaveHoldsTheCheckpointItselfWhichSavesAgain) {
    test::Sim sim(room("LEVEL", ground_row(576) + place("NORMAL", 320, 516) + place("NIVEL_COMPLETO", 340, 400)));
    sim.frame();
    ASSERT_EQ(sim.count("NIVEL_COMPLETO"), 0);
    sim.w->score = 5;
    sim.w->load("SAVEG");
    sim.frame();
    // Back where it overlapped the cube, with the level as it was then.
    const eng::Instance* cp = sim.one("NIVEL_COMPLETO");
    ASSERT_NE(cp, nullptr);
    EXPECT_DOUBLE_EQ(cp->x(), 325);
    EXPECT_DOUBLE_EQ(cp->speed(), 15);
    EXPECT_EQ(sim.w->score, 0);
    // Still touching the cube: it saves the later frame and goes.
    EXPECT_EQ(count_event(sim.frame(), kSaveG), 1);
    EXPECT_EQ(sim.count("NIVEL_COMPLETO"), 0);
}

// A level run: a coin, the checkpoint, a second coin, then a spike; the
// death marker reaches the reload wall 23 frames after the death.
std::string checkpoint_level() {
    return room("LEVEL", ground_row(576) + place("NORMAL", 320, 516) + place("CUBO", 450, 516) +
                             place("NIVEL_COMPLETO", 700, 400) + place("CUBO", 1000, 516) +
                             place("O_PICO_RARO", 1300, 512) + place("object238", -200, 0));
}

TEST(AutomaticCheckpoint, TheReloadWallResumesFromTheCheckpoint) {
    test::Sim sim(checkpoint_level());
    int frame = 0;
    int saved_at = 0;
    while (sim.count("NORMAL") == 1 && frame < 120) {
        ++frame;
        if (count_event(sim.frame(), kSaveG) == 1) {
            saved_at = frame;
            EXPECT_EQ(sim.w->score, 1);  // the first coin is in, the second not yet
        }
    }
    ASSERT_GT(saved_at, 0);
    ASSERT_EQ(sim.count("NORMAL"), 0);
    EXPECT_EQ(sim.w->score, 2);
    const double checkpoint_x = 700 - 15.0 * saved_at;

    int loads = 0;
    while (sim.count("O_MUERTE_01") == 1 && frame < 200) {
        ++frame;
        loads += count_event(sim.frame(), kLoadG);
    }
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(sim.count("O_MUERTE_01"), 0);
    // The coin taken after the checkpoint is lost and its cube is back; the
    // one taken before stays taken.
    EXPECT_EQ(sim.w->score, 1);
    EXPECT_EQ(sim.w->lives, 0);
    ASSERT_EQ(sim.count("CUBO"), 1);
    EXPECT_DOUBLE_EQ(sim.one("CUBO")->x(), 1000 - 15.0 * saved_at);
    ASSERT_EQ(sim.count("NORMAL"), 1);
    EXPECT_DOUBLE_EQ(sim.one("NORMAL")->y(), 516);
    const eng::Instance* cp = sim.one("NIVEL_COMPLETO");
    ASSERT_NE(cp, nullptr);
    EXPECT_DOUBLE_EQ(cp->x(), checkpoint_x);
    EXPECT_DOUBLE_EQ(sim.all("O_PISO_01")[0]->speed(), 15);
    // It saves again at once and the run goes on.
    EXPECT_EQ(count_event(sim.frame(), kSaveG), 1);
    EXPECT_EQ(sim.count("NIVEL_COMPLETO"), 0);
}

TEST(AutomaticCheckpoint, OneSlotForTheWholeGameTheLastCheckpointWins) {
    // FIRST and SECOND each hold a checkpoint the cube touches at once; DEATH
    // has none, only a spike and the reload wall.
    const std::string touched = ground_row(576) + place("NORMAL", 320, 516) + place("NIVEL_COMPLETO", 340, 400);
    test::Sim sim(room("FIRST", touched),
                  {room("SECOND", touched),
                   room("DEATH", ground_row(576) + place("NORMAL", 320, 516) + place("O_PICO_RARO", 400, 512) +
                                      place("object238", -64, 0))});
    sim.frame();  // saved in FIRST
    sim.w->score = 4;
    sim.w->room_goto("SECOND");
    sim.frame();
    ASSERT_EQ(sim.w->room().name, "SECOND");
    EXPECT_EQ(count_event(sim.frame(), kSaveG), 1);
    sim.w->score = 9;
    sim.w->room_goto("DEATH");
    sim.frame();
    ASSERT_EQ(sim.w->room().name, "DEATH");
    int loads = 0;
    for (int i = 0; i < 20 && loads == 0; ++i) loads += count_event(sim.frame(), kLoadG);
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(sim.w->room().name, "SECOND");
    EXPECT_EQ(sim.w->score, 4);
    EXPECT_EQ(sim.count("NIVEL_COMPLETO"), 1);
}

} // namespace
