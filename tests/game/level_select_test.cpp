// The level-select tiles: which room each enters, what it shows while it is
// pressed, the locks of levels 5 and 8 and how they open, and the completed
// look.
#include "tests/game/harness.h"

#include "objects/levels.h"

#include <string>
#include <vector>

namespace {

using eng::Button;
using eng::Key;

// Pads to the two digits used in room and tile names: 3 gives "03", while 10 stays "10".
std::string two(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

using test::room;

// Every level and practice room, empty.
const std::vector<std::string>& levels() {
    // Built once, on the first call, and handed to each select page as its further rooms, so a
    // tile has a real room to enter. The rooms are empty because the tests check only which one
    // was reached.
    static const std::vector<std::string> rooms = [] {
        std::vector<std::string> v;
        for (int n = 1; n <= 10; ++n) v.push_back(room("NIVEL_" + two(n), ""));
        for (int n = 1; n <= 10; ++n) v.push_back(room("NIVEL_" + two(n) + "_P", ""));
        return v;
    }();
    return rooms;
}

// A select page with the given tiles, each "TYPE X Y" a line.
test::Sim page(const std::string& tiles) { return test::Sim(room("PAGE", tiles), levels()); }

using test::room_of;
using test::sprite_of;

// The open press/release tile of each level (the unlocked variants for 5 and 8).
std::string open_enter(int n) {
    // Levels 5 and 8 must be picked out first: the general pattern would give NIVEL_05_ENTRAR and
    // NIVEL_08_ENTRAR, which are the locked tiles and enter nothing.
    if (n == 5) return "NIVEL_05_LISTO_TL";
    if (n == 8) return "NIVEL_08_ENTRAR_LISTO_XD";
    return "NIVEL_" + two(n) + "_ENTRAR";
}

std::string open_click(int n) {
    // Level 1's click tile breaks the _TL pattern, and for 5 and 8 that pattern names the locked
    // tiles, so these three are spelled out.
    if (n == 1) return "NIVEL_01_TI";
    if (n == 5) return "NIVEL_05_TL_LISTO";
    if (n == 8) return "NIVEL_08_TL_LISTOXD";
    return "NIVEL_" + two(n) + "_TL";
}

TEST(LevelSelect, PressReleaseTilesShowTheirPicturesAndEnterTheirLevel) {
    for (int n = 1; n <= 10; ++n) {
        const std::string tile = open_enter(n);
        SCOPED_TRACE(tile);
        test::Sim sim = page(tile + " 552 336\n");
        EXPECT_EQ(sprite_of(sim.one(tile.c_str())), tile);
        // The pointer is 48 right of and 64 below the point where the tile was placed, which puts
        // it on the tile.
        sim.point(600, 400);
        sim.press(Button::Left);
        sim.frame();
        EXPECT_EQ(sprite_of(sim.one(tile.c_str())), "sprite289");
        // The press alone must change only the picture; the room changes in the frame that takes
        // the release.
        EXPECT_EQ(room_of(sim), "PAGE");
        sim.release(Button::Left);
        sim.frame();
        EXPECT_EQ(room_of(sim), "NIVEL_" + two(n));
    }
}

TEST(LevelSelect, EnterWorksTheTileWhereverThePointerIs) {
    test::Sim sim = page("NIVEL_03_ENTRAR 552 336\n");
    // Far from the tile at 552, 336, so only the key can be what works it.
    sim.point(5, 5);
    sim.press(Key::Enter);
    sim.frame();
    EXPECT_EQ(sprite_of(sim.one("NIVEL_03_ENTRAR")), "sprite289");
    sim.release(Key::Enter);
    sim.frame();
    EXPECT_EQ(room_of(sim), "NIVEL_03");
}

TEST(LevelSelect, ThePictureOnReleaseIsShownBeforeLeaving) {
    // With no level room to go to, the page stays and shows what the release
    // put on.
    test::Sim sim(room("PAGE", "NIVEL_02_ENTRAR 552 336\n"));
    sim.press(Key::Enter);
    sim.frame();
    sim.release(Key::Enter);
    sim.frame();
    EXPECT_EQ(sprite_of(sim.one("NIVEL_02_ENTRAR")), "sprite240");
}

TEST(LevelSelect, ClickTilesEnterTheirLevelOnReleaseOnly) {
    for (int n = 1; n <= 10; ++n) {
        const std::string tile = open_click(n);
        SCOPED_TRACE(tile);
        test::Sim sim = page(tile + " 384 140\n");
        sim.point(600, 200);
        sim.press(Button::Left);
        sim.frame();
        EXPECT_EQ(room_of(sim), "PAGE");
        EXPECT_EQ(sprite_of(sim.one(tile.c_str())), tile) << "a click tile has no pressed picture";
        // Enter goes down and up while the left button is still held. The page must stay, and the
        // click must survive the key, since the button's release below still has to enter the
        // level.
        sim.press(Key::Enter);
        sim.frame();
        sim.release(Key::Enter);
        sim.frame();
        EXPECT_EQ(room_of(sim), "PAGE") << "a click tile answers no key";
        sim.release(Button::Left);
        sim.frame();
        EXPECT_EQ(room_of(sim), "NIVEL_" + two(n));
    }
}

TEST(LevelSelect, PracticeTilesEnterThePracticeRoomsLockedLevelsIncluded) {
    for (int n = 1; n <= 10; ++n) {
        const std::string tile = "NIVEL" + two(n) + "_P";
        SCOPED_TRACE(tile);
        // The locked tiles of levels 5 and 8 stand on the page in every round with no flag set.
        // For n = 5 and n = 8 this shows that a level's lock doesn't hold back its practice room.
        test::Sim sim = page(tile + " 264 376\nNIVEL_05_ENTRAR 552 336\nNIVEL_08_TL 384 140\n");
        sim.point(300, 400);
        sim.press(Button::Left);
        sim.frame();
        sim.release(Button::Left);
        sim.frame();
        EXPECT_EQ(room_of(sim), "NIVEL_" + two(n) + "_P");
    }
}

TEST(LevelSelect, VideoLinksOpenEachLevelsAddress) {
    for (int n = 1; n <= 10; ++n) {
        SCOPED_TRACE(n);
        test::Sim sim = page("GP_LV_" + two(n) + " 760 376\n");
        sim.point(800, 400);
        sim.press(Button::Left);
        sim.frame();
        sim.release(Button::Left);
        // Taken from the level table, so the test checks that each link uses its own level's
        // entry, not what the address is.
        const std::string url = game::level(n).video;
        // The whole event list of the release frame is compared, so a second event, such as a
        // sound, would fail here too.
        EXPECT_EQ(sim.frame(), std::vector<std::string>{"{\"url\":\"" + url + "\"}"});
        EXPECT_EQ(room_of(sim), "PAGE");
    }
}

struct Lock {
    const char* enter;        // locked press/release tile
    const char* enter_open;
    const char* click;        // locked click tile
    const char* click_open;
    // Index into both nivel and enivel, not the level number: 1 stands for level 5 and 2 for level
    // 8.
    int flag;
};
const Lock kLocks[] = {
    {"NIVEL_05_ENTRAR", "NIVEL_05_LISTO_TL", "NIVEL_05_TL", "NIVEL_05_TL_LISTO", 1},
    {"NIVEL_08_ENTRAR", "NIVEL_08_ENTRAR_LISTO_XD", "NIVEL_08_TL", "NIVEL_08_TL_LISTOXD", 2},
};

// The two tiles are placed apart, so a pointer at 600, 400 meets the first and one at 450, 200 the
// second.
std::string locked_page(const Lock& l) {
    return std::string(l.enter) + " 552 336\n" + l.click + " 384 140\n";
}

TEST(LevelSelect, LockedTilesShowTheLockWhilePressedAndEnterNothing) {
    for (const Lock& l : kLocks) {
        SCOPED_TRACE(l.enter);
        test::Sim sim = page(locked_page(l));
        // Pointer on the press/release tile.
        sim.point(600, 400);
        sim.press(Button::Left);
        sim.frame();
        EXPECT_EQ(sprite_of(sim.one(l.enter)), "sprite307");
        sim.release(Button::Left);
        sim.frame();
        // The release leaves sprite240 on, not the tile's own picture, so the Enter round below
        // starts from sprite240.
        EXPECT_EQ(sprite_of(sim.one(l.enter)), "sprite240");
        // Enter, anywhere.
        sim.point(5, 5);
        sim.press(Key::Enter);
        sim.frame();
        EXPECT_EQ(sprite_of(sim.one(l.enter)), "sprite307");
        sim.release(Key::Enter);
        sim.frame();
        EXPECT_EQ(sprite_of(sim.one(l.enter)), "sprite240");
        // The locked click tile answers nothing.
        sim.point(450, 200);
        sim.press(Button::Left);
        sim.frame();
        sim.release(Button::Left);
        sim.frame();
        EXPECT_EQ(sprite_of(sim.one(l.click)), l.click);
        // One check at the end covers all three tries, as nothing in between would bring the page
        // back once it was left.
        EXPECT_EQ(room_of(sim), "PAGE");
    }
}

TEST(LevelSelect, LocksOpenAtTheNextEntryOnceTheirFlagIsSet) {
    for (const Lock& l : kLocks) {
        SCOPED_TRACE(l.enter);
        test::Sim sim = page(locked_page(l));
        // Bought while the page is shown: nothing changes yet.
        sim.w->globals.set("nivel", l.flag, 1);
        // The two tiles of a lock read different arrays, so both entries are needed for both tiles
        // to open.
        sim.w->globals.set("enivel", l.flag, 1);
        sim.frame();
        EXPECT_EQ(sim.count(l.enter), 1);
        EXPECT_EQ(sim.count(l.click), 1);
        // The next entry opens both, in place.
        sim.w->room_restart();
        sim.frame();
        EXPECT_EQ(sim.count(l.enter), 0);
        EXPECT_EQ(sim.count(l.click), 0);
        // Asserted, not just expected: the lines below use the result of one() as a pointer, which
        // needs exactly one such tile.
        ASSERT_EQ(sim.count(l.enter_open), 1);
        ASSERT_EQ(sim.count(l.click_open), 1);
        EXPECT_EQ(sim.one(l.enter_open)->x(), 552);
        EXPECT_EQ(sim.one(l.enter_open)->y(), 336);
        EXPECT_EQ(sprite_of(sim.one(l.enter_open)), l.enter_open);
        // Both tiles are open now, but a click tile answers no key, so Enter tests the
        // press/release tile alone.
        sim.press(Key::Enter);
        sim.frame();
        sim.release(Key::Enter);
        sim.frame();
        EXPECT_EQ(room_of(sim), std::string("NIVEL_0") + (l.flag == 1 ? "5" : "8"));
    }
}

TEST(LevelSelect, EachLockReadsItsOwnFlag) {
    // nivel opens the press/release tile, enivel the click tile; level 5's
    // flags are index 1, level 8's index 2.
    struct Case {
        const char* array;
        int index;
        int open_enter5, open_click5, open_enter8, open_click8;
    };
    // Each row sets one entry and lists how many of each open tile must follow. The last row sets
    // nivel[3], which neither lock reads, so all four tiles stay locked.
    const Case cases[] = {
        {"nivel", 1, 1, 0, 0, 0}, {"enivel", 1, 0, 1, 0, 0},
        {"nivel", 2, 0, 0, 1, 0}, {"enivel", 2, 0, 0, 0, 1},
        {"nivel", 3, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.array) + "[" + std::to_string(c.index) + "]");
        // Both pairs land on the same two spots. That does no harm here, because this test counts
        // tiles and never points at one.
        test::Sim sim = page(locked_page(kLocks[0]) + locked_page(kLocks[1]));
        sim.w->globals.set(c.array, c.index, 1);
        sim.w->room_restart();
        sim.frame();
        EXPECT_EQ(sim.count("NIVEL_05_LISTO_TL"), c.open_enter5);
        EXPECT_EQ(sim.count("NIVEL_05_TL_LISTO"), c.open_click5);
        EXPECT_EQ(sim.count("NIVEL_08_ENTRAR_LISTO_XD"), c.open_enter8);
        EXPECT_EQ(sim.count("NIVEL_08_TL_LISTOXD"), c.open_click8);
    }
}

TEST(LevelSelect, CompletionTilesShowTheCompletedLookForCompletedLevelsOnly) {
    std::string tiles;
    // These names carry the plain number, NIVEL1 to NIVEL10, so two() must not be used for them.
    for (int n = 1; n <= 10; ++n) tiles += "NIVEL" + std::to_string(n) + "_NO_LISTO " + std::to_string(n * 100) + " 0\n";
    test::Sim sim = page(tiles);
    for (int n = 1; n <= 10; ++n) {
        const std::string t = "NIVEL" + std::to_string(n) + "_NO_LISTO";
        EXPECT_EQ(sprite_of(sim.one(t.c_str())), t) << "no stored game: nothing completed";
    }
    sim.w->globals.set("niveles", 3, 1);
    sim.w->globals.set("niveles", 10, 1);
    sim.frame();
    EXPECT_EQ(sprite_of(sim.one("NIVEL3_NO_LISTO")), "NIVEL3_NO_LISTO") << "decided at room start only";
    sim.w->room_restart();
    sim.frame();
    for (int n = 1; n <= 10; ++n) {
        const std::string t = "NIVEL" + std::to_string(n) + "_NO_LISTO";
        SCOPED_TRACE(t);
        // Completed tiles share one picture, NIVEL_1_NO_LISTO, whatever their level. It isn't the
        // picture of level 1's own tile, NIVEL1_NO_LISTO, which is still expected for n = 1.
        EXPECT_EQ(sprite_of(sim.one(t.c_str())), n == 3 || n == 10 ? "NIVEL_1_NO_LISTO" : t);
    }
}

TEST(LevelSelect, FinishingALevelShowsOnItsPageAtTheNextVisit) {
    // A level room whose end the normal cube reaches at once, then its back
    // button to the page.
    std::string level = "reinicio -128 0\nNIVEL_4_TERMINADO 330 0\nNORMAL 320 516\n"
                        "ATRAS_NIVEL_1_INVISIBLE 512 560\n";
    // Floor pieces every 64 from 0 to 1280, 21 in all, give the cube placed at 516 ground to stand
    // on.
    for (int x = 0; x <= 1280; x += 64) level += "O_PISO_01 " + std::to_string(x) + " 576\n";
    test::Sim sim(room("NIVEL_04", level), {room("SELECCION_04", "NIVEL4_NO_LISTO 848 124\n")});
    sim.frame();
    // The count shows that the level end ran in the first frame and turned the placeholder into
    // level 4's back button, which the click below needs.
    ASSERT_EQ(sim.count("ATRAS_NIVEL_4_VISIBLE"), 1);
    sim.point(600, 600);
    sim.press(Button::Left);
    sim.frame();
    sim.release(Button::Left);
    sim.frame();
    ASSERT_EQ(room_of(sim), "SELECCION_04");
    // Nothing here sets niveles by hand: the entry written by the level end has to outlast the
    // room change and be read when the page starts.
    EXPECT_EQ(sprite_of(sim.one("NIVEL4_NO_LISTO")), "NIVEL_1_NO_LISTO");
}

TEST(LevelSelect, TilePicturesKeepTheTilesBox) {
    const eng::Registry& reg = game::registry();
    auto size = [&](const std::string& s) {
        const eng::SpriteId id = reg.find_sprite(s);
        EXPECT_NE(id, eng::kNoSprite) << s;
        // An unknown sprite gives 0 by 0 instead of being looked up. Two unknown names would then
        // compare equal, but the check above has already failed the test.
        return id == eng::kNoSprite ? std::pair<int, int>{0, 0}
                                    : std::pair<int, int>{reg.sprite(id).width, reg.sprite(id).height};
    };
    for (int n = 1; n <= 10; ++n) {
        EXPECT_EQ(size("NIVEL" + std::to_string(n) + "_NO_LISTO"), size("NIVEL_1_NO_LISTO"));
        EXPECT_EQ(size("NIVEL_" + two(n) + "_ENTRAR"), size("sprite289"));
    }
    for (const char* s : {"sprite307", "sprite240", "NIVEL_05_LISTO_TL", "NIVEL_08_ENTRAR_LISTO_XD"}) {
        EXPECT_EQ(size(s), size("sprite289")) << s;
    }
}

} // namespace
