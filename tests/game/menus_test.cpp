// Moving between the screens: menu and back buttons lead where they should
// on a click (a release over them) and, for some, on a key release; page
// arrows turn once per animation; links, the contact message, the quit
// button and the title animation do what they say. Last, the game's own
// room list: it loads, and every room runs.
#include "tests/game/harness.h"

#include "objects/flow/settings_values.h"
#include "platform/headless/headless_services.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

using eng::Button;
using eng::Key;

using test::room;

// Every room a menu button can lead to, as empty rooms.
const std::vector<std::string>& targets() {
    // The list is built by the lambda on the first call and then reused, so the tests that open
    // many screens don't build it again.
    static const std::vector<std::string> rooms = [] {
        std::vector<std::string> v;
        for (const char* n : {"MENU_PRINCIPAL", "CONFIG", "INFO", "ENLACES_EXTERNOS", "AGRADECIMIENTOS",
                              "NIVEL_FINAL_LISTO"}) {
            v.push_back(room(n, ""));
        }
        // Pads to two digits: 1 gives SELECCION_01, 10 gives SELECCION_10. These names must match
        // the room column of kNav exactly.
        for (int i = 1; i <= 10; ++i) v.push_back(room("SELECCION_" + std::string(i < 10 ? "0" : "") + std::to_string(i), ""));
        return v;
    }();
    return rooms;
}

// A screen holding one button of `type` at (100, 100), and the flash.
test::Sim screen(const std::string& type, bool with_targets = true) {
    // The button has to stay at (100, 100), because the tests point at (110, 110) to be on it.
    // Without targets the screen is the only room, so a button that tries to leave stays where its
    // effects can be counted.
    return test::Sim(room("SCREEN", type + " 100 100\nOBJ_RESPLANDOR 0 0\n"),
                     with_targets ? targets() : std::vector<std::string>{});
}

using test::room_of;

using test::click;

// One row of kNav: what a button does on a click, on a key and to the flash. The tests walk the
// whole table, so a new row is checked for all three.
struct NavCase {
    const char* button;
    const char* room;
    // Compared with int(k) for each key tried, hence an int and not a Key, which leaves room for
    // the -1.
    int key;       // -1: answers no key
    bool flash;
};

// Button type, room reached, key, flash. A room named here must also be in targets(), or the click
// has nowhere to go and the test still finds SCREEN.
const NavCase kNav[] = {
    {"OM_PLAY_INICIAL", "SELECCION_01", int(Key::Enter), false},
    {"object365", "SELECCION_01", int(Key::Enter), false},
    {"om_logros", "ENLACES_EXTERNOS", int(Key::Enter), false},
    {"tutorial", "AGRADECIMIENTOS", int(Key::Enter), false},
    {"OM_INFO", "INFO", -1, false},
    {"OM_CONFI", "CONFIG", -1, true},
    {"object261", "MENU_PRINCIPAL", int(Key::Backspace), true},
    {"INFO_DESBLKOQEADA_XD", "NIVEL_FINAL_LISTO", -1, false},
    {"ATRAS_MENU_VISIBLE", "MENU_PRINCIPAL", -1, false},
    {"ATRAS_NIVEL_1_VISIBLE", "SELECCION_01", -1, false},
    {"ATRAS_NIVEL_2_VISIBLE", "SELECCION_02", -1, false},
    {"ATRAS_NIVEL_3_VISIBLE", "SELECCION_03", -1, false},
    {"ATRAS_NIVEL_4_VISIBLE", "SELECCION_04", -1, false},
    {"ATRAS_NIVEL_5_VISIBLE", "SELECCION_05", -1, false},
    {"ATRAS_NIVEL_6_VISIBLE", "SELECCION_06", -1, false},
    {"ATRAS_NIVEL_7_VISIBLE", "SELECCION_07", -1, false},
    {"ATRAS_NIVEL_8_VISIBLE", "SELECCION_08", -1, false},
    {"ATRAS_NIVEL_9_VISIBLE", "SELECCION_09", -1, false},
    {"ATRAS_NIVEL_10_VISIBLE", "SELECCION_10", -1, false},
};

TEST(Menus, EachButtonClickedGoesToItsRoom) {
    for (const NavCase& c : kNav) {
        SCOPED_TRACE(c.button);
        // A new world for each row, since the last click left the old one in another room.
        test::Sim sim = screen(c.button);
        sim.point(110, 110);
        sim.press(Button::Left);
        sim.frame();
        // Press and release go into separate frames so that the state between them can be checked:
        // a button acting on the press would already have left SCREEN here.
        EXPECT_EQ(room_of(sim), "SCREEN") << "the press alone acts";
        sim.release(Button::Left);
        sim.frame();
        EXPECT_EQ(room_of(sim), c.room);
    }
}

TEST(Menus, ButtonKeysActOnReleaseAndOnlyWhereTheButtonHasOne) {
    // Only these four keys are sent. A row of kNav that names another key needs that key added
    // here, or its answer is never tried.
    const Key keys[] = {Key::Enter, Key::Backspace, Key::Left, Key::Right};
    for (const NavCase& c : kNav) {
        for (Key k : keys) {
            SCOPED_TRACE(std::string(c.button) + " key " + std::to_string(int(k)));
            test::Sim sim = screen(c.button);
            sim.point(1000, 600);  // keys don't need the pointer on the button
            sim.press(k);
            sim.frame();
            EXPECT_EQ(room_of(sim), "SCREEN");
            sim.release(k);
            sim.frame();
            // For OM_PLAY_INICIAL, whose key is Enter, Enter must lead to SELECCION_01 and the
            // other three must leave SCREEN open. A row with -1 expects SCREEN for all four.
            EXPECT_EQ(room_of(sim), int(k) == c.key ? c.room : "SCREEN");
        }
    }
}

// Two opposite drags: one begins off the button and ends on it, the other begins on it and ends
// off. Only where the pointer is at the release may decide.
TEST(Menus, AReleaseOverTheButtonCountsWhereverThePressBegan) {
    struct Drag {
        double press_x, press_y, release_x, release_y;
        const char* room;
    };
    // (150, 130) is on the button, (900, 600) away from it.
    for (const Drag& d : {Drag{900, 600, 150, 130, "INFO"}, Drag{150, 130, 900, 600, "SCREEN"}}) {
        SCOPED_TRACE(d.room);
        test::Sim sim = screen("OM_INFO");
        sim.point(d.press_x, d.press_y);
        sim.press(Button::Left);
        sim.frame();
        sim.point(d.release_x, d.release_y);
        sim.release(Button::Left);
        sim.frame();
        EXPECT_EQ(room_of(sim), d.room);
    }
}

// The flash is lit in the room being left; with no room to go to, the screen
// stays and shows whether it was lit.
TEST(Menus, OnlyTheSettingsAndMenuButtonsLightTheFlash) {
    for (const NavCase& c : kNav) {
        SCOPED_TRACE(c.button);
        test::Sim sim = screen(c.button, false);
        click(sim, 110, 110);
        // An exact count: 1 for OM_CONFI and object261, 0 for the other rows, so a button that
        // lights the flash without being marked for it fails too.
        EXPECT_EQ(sim.count("OB_RESPLANDOR_VISIBLE"), c.flash ? 1 : 0);
    }
}

TEST(Menus, ARoomWithoutAFlashStillLeaves) {
    // The room leaves out OBJ_RESPLANDOR on purpose: OM_CONFI lights the flash, and finding none
    // must not keep it from changing rooms.
    test::Sim sim(room("SCREEN", "OM_CONFI 100 100\n"), targets());
    click(sim, 110, 110);
    EXPECT_EQ(room_of(sim), "CONFIG");
}

// The keys come first, while the game still runs; the click comes last because it ends the game.
TEST(Menus, QuitEndsTheGameOnAClickOnly) {
    test::Sim sim = screen("OM_SALIR");
    for (Key k : {Key::Enter, Key::Backspace}) {
        sim.press(k);
        sim.frame();
        sim.release(k);
        sim.frame();
    }
    EXPECT_FALSE(sim.w->ended());
    click(sim, 110, 110);
    EXPECT_TRUE(sim.w->ended());
}

TEST(Menus, LinkButtonsOpenTheirAddresses) {
    namespace s = game::settings;
    const std::pair<const char*, const char*> links[] = {
        {"OM_TWITER", s::kMicroblogPage},   {"OM_FACEBOOK", s::kSocialPage},
        {"object307", s::kVideoChannel},    {"OM_MORE_GAMES", s::kMoreGamesPage},
        {"VISIBLE_PARA_AXU_WE_XD", s::kCreditProfile},
    };
    // frame() returns the events of that frame as text. The press must give none and the release
    // exactly one, the address; comparing the whole list also catches an address opened twice. The
    // room must stay as it is.
    for (const auto& [type, url] : links) {
        SCOPED_TRACE(type);
        test::Sim sim = screen(type);
        sim.point(110, 110);
        sim.press(Button::Left);
        EXPECT_TRUE(sim.frame().empty());
        sim.release(Button::Left);
        const std::vector<std::string> events = sim.frame();
        EXPECT_EQ(events, std::vector<std::string>{"{\"url\":\"" + std::string(url) + "\"}"});
        EXPECT_EQ(room_of(sim), "SCREEN");
    }
}

TEST(Menus, TheContactButtonShowsThePromptAndTheNumber) {
    test::Sim sim = screen("object377");
    sim.point(110, 110);
    sim.press(Button::Left);
    sim.frame();
    sim.release(Button::Left);
    // Compared character by character, including the run of spaces before the number.
    const std::string text = std::string("PREGUNTAME LO QUE QUIERAS:    ") + game::settings::kContactNumber;
    EXPECT_EQ(sim.frame(), std::vector<std::string>{"{\"message\":\"" + text + "\"}"});
    sim.press(Key::Enter);
    sim.frame();
    sim.release(Key::Enter);
    EXPECT_TRUE(sim.frame().empty()) << "the contact button answers no key";
}

// Reads an animation's length from the registry, so the tests below follow a sprite that gains or
// loses frames instead of holding a fixed number.
int frames_of(const char* sprite) {
    const eng::Registry& reg = game::registry();
    return reg.sprite(reg.find_sprite(sprite)).frames;
}

// Pages in order, each with both arrows; the first room is a menu before
// the first page.
std::vector<std::string> pages() {
    std::vector<std::string> v;
    for (int i = 1; i <= 3; ++i) {
        // The arrows' places go with the clicks below: (80, 350) falls on the back arrow at (40,
        // 312), (1180, 350) on the forward arrow at (1144, 312).
        v.push_back(room("SELECCION_0" + std::to_string(i),
                         "INVENSIBAL_XV 40 312\nCAMBIO_DELANTE_02 1144 312\nOBJ_RESPLANDOR 0 0\n"));
    }
    return v;
}

TEST(Menus, TheForwardArrowTurnsThePageOnceWhenItsAnimationEnds) {
    const std::vector<std::string> p = pages();
    test::Sim sim(p[0], {p[1], p[2]});
    // Starting from the middle page gives the arrow a page on either side. The change of room is
    // done by the end of the next frame.
    sim.w->room_goto("SELECCION_02");
    sim.frame();
    ASSERT_EQ(room_of(sim), "SELECCION_02");

    sim.press(Key::Right);
    sim.frame();
    EXPECT_EQ(sim.count("CAMBIO_DELANTE_02"), 1) << "the press alone turns nothing";
    sim.release(Key::Right);
    sim.frame();
    // On the release the arrow is replaced by its animation, so there is no arrow left to ask for
    // a second turn.
    EXPECT_EQ(sim.count("ANIMACION_RIGTH_XD"), 1);
    EXPECT_EQ(sim.count("CAMBIO_DELANTE_02"), 0);
    EXPECT_EQ(sim.count("OB_RESPLANDOR_VISIBLE"), 1);
    const int turn = frames_of("ANIMACION_RIGTH_XD");
    int turned = 0;
    // The release frame above counts as frame 1, so the loop starts at 2. With an animation of 20
    // frames, the room must change at f == 20; the loop gives up after 25 and leaves turned at 0.
    for (int f = 2; f <= turn + 5 && turned == 0; ++f) {
        if (f == 3) {  // asking again while it turns changes nothing
            // Key and mouse are both pressed and released before one frame, so that frame gets
            // both requests at once.
            sim.press(Key::Right);
            sim.release(Key::Right);
            sim.point(1180, 350);
            sim.press(Button::Left);
            sim.release(Button::Left);
        }
        sim.frame();
        if (room_of(sim) != "SELECCION_02") turned = f;
    }
    EXPECT_EQ(turned, turn);
    EXPECT_EQ(room_of(sim), "SELECCION_03");
    // Long enough for a second turn begun in frame 3 to have ended and shown itself.
    sim.frames(turn + 5);
    EXPECT_EQ(room_of(sim), "SELECCION_03") << "the page turned twice";
}

TEST(Menus, TheBackArrowGoesToThePreviousRoomAndDoesNothingInTheFirst) {
    std::vector<std::string> p = pages();
    // The rooms stand in the order MENU_PRINCIPAL, SELECCION_01, 02, 03. The back arrow follows
    // that order, so from the first page it reaches the menu, which is no page at all.
    test::Sim sim(room("MENU_PRINCIPAL", ""), p);
    sim.w->room_goto("SELECCION_02");
    sim.frame();
    click(sim, 80, 350);
    EXPECT_EQ(sim.count("ANIMACION_LEFT"), 1);
    EXPECT_EQ(sim.count("OB_RESPLANDOR_VISIBLE"), 1);
    sim.frames(frames_of("ANIMACION_LEFT"));
    EXPECT_EQ(room_of(sim), "SELECCION_01");
    sim.press(Key::Left);
    sim.frame();
    sim.release(Key::Left);
    // One frame for the release and the animation's length after it.
    sim.frames(frames_of("ANIMACION_LEFT") + 1);
    EXPECT_EQ(room_of(sim), "MENU_PRINCIPAL");

    // In the first room of the list there is no room before: the arrow
    // plays and comes back, and the page stays.
    test::Sim first(p[0], {p[1]});
    click(first, 80, 350);
    first.frames(frames_of("ANIMACION_LEFT") + 2);
    EXPECT_EQ(room_of(first), "SELECCION_01");
    // The animation must have given way to one arrow again, or the page would be left without a
    // way to ask.
    EXPECT_EQ(first.count("INVENSIBAL_XV"), 1);
    EXPECT_EQ(first.count("ANIMACION_LEFT"), 0);
}

TEST(Menus, AFlashLitWhileAnotherPlaysLeavesItAlone) {
    // With no CONFIG room the screen stays, so the second click lights the
    // flash again while it still plays.
    test::Sim sim(room("SCREEN", "OM_CONFI 100 100\nOBJ_RESPLANDOR 0 0\n"));
    click(sim, 110, 110);
    ASSERT_EQ(sim.count("OB_RESPLANDOR_VISIBLE"), 1);
    // The position in the animation tells a flash that went on playing from one that began again:
    // a restart would put it back near the start. The count of 1 rules out a second flash on top.
    const double index = sim.one("OB_RESPLANDOR_VISIBLE")->image_index();
    click(sim, 110, 110);
    ASSERT_EQ(sim.count("OB_RESPLANDOR_VISIBLE"), 1);
    EXPECT_GT(sim.one("OB_RESPLANDOR_VISIBLE")->image_index(), index) << "the playing flash started again";
}

TEST(Menus, TheTitleAnimationLeadsToTheFirstPage) {
    test::Sim sim(room("NIVEL_FINAL_LISTO", "object313 448 220\n"), targets());
    const int length = frames_of("object313");
    ASSERT_GT(length, 30) << "long enough to be seen";
    // Pins the exact frame: an animation of 40 frames must still show the title after 39 and leave
    // in the 40th.
    sim.frames(length - 1);
    EXPECT_EQ(room_of(sim), "NIVEL_FINAL_LISTO");
    sim.frame();
    EXPECT_EQ(room_of(sim), "SELECCION_01");
}

// Builds the world by hand instead of through Sim, because the flags have to be set before the
// game starts.
TEST(Menus, ThePlayButtonResetsTheUnlockFlagsAtGameStartOnly) {
    eng::HeadlessServices svc;
    std::vector<eng::RoomDef> rooms(2);
    std::string err;
    ASSERT_TRUE(eng::parse_room(game::registry(), room("MENU", "OM_PLAY_INICIAL 100 100\n"), "<menu>", rooms[0], err));
    ASSERT_TRUE(eng::parse_room(game::registry(), room("MENU2", "OM_PLAY_INICIAL 100 100\n"), "<menu2>", rooms[1], err));
    auto w = game::make_world(svc, rooms);
    for (const char* a : {"nivel", "enivel"}) {
        // Sets all six entries to 1, so that each 0 found after the start was written by the
        // button.
        for (int i = 1; i <= 3; ++i) w->globals.set(a, i, 1);
    }
    w->start(0);
    EXPECT_EQ(w->globals.get("nivel", 1), 0);
    EXPECT_EQ(w->globals.get("nivel", 2), 0);
    EXPECT_EQ(w->globals.get("nivel", 3), 0);
    EXPECT_EQ(w->globals.get("enivel", 1), 0);
    EXPECT_EQ(w->globals.get("enivel", 2), 0);
    EXPECT_EQ(w->globals.get("enivel", 3), 1) << "enivel[3] is no flag of the game";
    // Set again before entering a second room with the same button. A reset tied to the button's
    // creation, not to the game start, would clear it here.
    w->globals.set("nivel", 1, 1);
    w->room_goto("MENU2");
    w->frame();
    EXPECT_EQ(w->globals.get("nivel", 1), 1) << "entering a room is no game start";
}

// The game's own rooms ----------------------------------------------------

std::vector<std::string> names_of(const std::vector<eng::RoomDef>& rooms) {
    std::vector<std::string> v;
    for (const auto& r : rooms) v.push_back(r.name);
    return v;
}

bool holds(const eng::RoomDef& r, const char* type) {
    const game::TypeId t = game::T(type);
    return std::any_of(r.placements.begin(), r.placements.end(), [&](const eng::Placement& p) { return p.type == t; });
}

TEST(GameRooms, TheListOpensOnTheMainMenuWithTheStartObjects) {
    const auto& rooms = game::rooms();
    ASSERT_FALSE(rooms.empty());
    EXPECT_EQ(rooms[0].name, "MENU_PRINCIPAL");
    for (const char* t : {"OM_PLAY_INICIAL", "info_de_monedas", "object257"}) EXPECT_TRUE(holds(rooms[0], t)) << t;
}

TEST(GameRooms, EveryScreenIsThereAndThePagesStandTogetherInOrder) {
    const std::vector<std::string> names = names_of(game::rooms());
    // Gives the position in the list, or names.size() for a name that isn't there, so "below the
    // size" means found.
    auto at = [&](const std::string& n) {
        return static_cast<int>(std::find(names.begin(), names.end(), n) - names.begin());
    };
    for (const char* n : {"MENU_PRINCIPAL", "CONFIG", "INFO", "ENLACES_EXTERNOS", "AGRADECIMIENTOS",
                          "NIVEL_FINAL_LISTO", "NIVEL_01"}) {
        EXPECT_LT(at(n), int(names.size())) << n << " is not in order.txt";
    }
    // The pages must be neighbours because the arrows go to the next or previous room of the list.
    // If SELECCION_01 were missing, first would be the list's size and i = 2 would fail, as no
    // position can lie beyond it.
    const int first = at("SELECCION_01");
    for (int i = 1; i <= 10; ++i) {
        const std::string page = "SELECCION_" + std::string(i < 10 ? "0" : "") + std::to_string(i);
        EXPECT_EQ(at(page), first + i - 1) << page;
    }
}

TEST(GameRooms, ARoomFollowsEveryRoomWithTheNormalRestartWall) {
    const auto& rooms = game::rooms();
    ASSERT_FALSE(rooms.empty());
    // Checking the last room is enough: every other one has a room after it.
    EXPECT_FALSE(holds(rooms.back(), "reinicio")) << rooms.back().name << " is last but has a wall";
}

TEST(GameRooms, EveryMenuRoomHasItsMusicTheSaveAndAWayBack) {
    for (const auto& r : game::rooms()) {
        // rfind with position 0 tests the start of the name. NIVEL_01 and NIVEL_10 are skipped, as
        // are their practice rooms, but NIVEL_FINAL_LISTO matches neither prefix and is held to
        // the menu rules.
        if (r.name.rfind("NIVEL_0", 0) == 0 || r.name.rfind("NIVEL_1", 0) == 0) continue;  // levels
        SCOPED_TRACE(r.name);
        EXPECT_TRUE(holds(r, "INTRO_SONG_XD"));
        EXPECT_TRUE(holds(r, "object257"));
        EXPECT_TRUE(holds(r, "OBJ_RESPLANDOR"));
        if (r.name != "MENU_PRINCIPAL") {
            EXPECT_TRUE(holds(r, "object261") || holds(r, "ATRAS_MENU_VISIBLE") || holds(r, "reset_controles"))
                << "no way back to the main menu";
        }
    }
}

TEST(GameRooms, EnterOnTheMainMenuOpensTheFirstPage) {
    eng::HeadlessServices svc;
    auto w = game::make_world(svc);
    w->drawing = false;
    w->start(w->find_room("MENU_PRINCIPAL"));
    // The press needs a frame of its own before the release, as the buttons act on the release.
    w->frame({{eng::InputEvent::Press, false, int(Key::Enter)}});
    w->frame({{eng::InputEvent::Release, false, int(Key::Enter)}});
    EXPECT_EQ(w->room().name, "SELECCION_01");
}

TEST(GameRooms, EveryRoomStartsAndRuns60Frames) {
    const auto& rooms = game::rooms();
    for (int i = 0; i < int(rooms.size()); ++i) {
        SCOPED_TRACE(rooms[size_t(i)].name);
        // New services and a new world for each room, so nothing one room sets can help or hurt
        // the next.
        eng::HeadlessServices svc;
        auto w = game::make_world(svc);
        w->drawing = false;
        w->start(i);
        for (int f = 0; f < 60; ++f) w->frame();
        EXPECT_FALSE(w->ended());
        // Rooms are compared by name, so a restart of the same room passes but a move to another
        // one fails.
        EXPECT_EQ(w->room().name, rooms[size_t(i)].name) << "left the room on its own";
    }
}

// What the controls help says of the two back keys, over the game's rooms:
// in a level or practice room Escape and Backspace both go to the main
// menu; on a menu screen only Backspace goes back, where a back button is.
TEST(GameRooms, EscapeLeavesLevelsOnlyAndBackspaceLeavesMenusToo) {
    const auto& rooms = game::rooms();
    for (int i = 0; i < int(rooms.size()); ++i) {
        const eng::RoomDef& r = rooms[size_t(i)];
        // The restart wall marks a level or practice room here, not the room's name.
        const bool level = holds(r, "reinicio");
        for (Key k : {Key::Escape, Key::Backspace}) {
            SCOPED_TRACE(r.name + (k == Key::Escape ? ", Escape" : ", Backspace"));
            eng::HeadlessServices svc;
            auto w = game::make_world(svc);
            w->drawing = false;
            w->start(i);
            w->frame({{eng::InputEvent::Press, false, int(k)}});
            w->frame({{eng::InputEvent::Release, false, int(k)}});
            // A level expects the main menu for both keys, a screen with object261 only for
            // Backspace. ATRAS_MENU_VISIBLE doesn't count, since it answers no key. On the main
            // menu itself both outcomes are the same name.
            const bool leaves = level || (k == Key::Backspace && holds(r, "object261"));
            EXPECT_EQ(w->room().name, leaves ? "MENU_PRINCIPAL" : r.name);
        }
    }
}

} // namespace
