// Game start and game end: the first room sets the start values and asks
// for GAMEX, a stored GAMEX replaces the state at the end of that frame, and
// the game's end stores GAMEX for the next run. GAMEX lives on disk, in a
// folder of the test's own.
#include "tests/game/harness.h"

#include "objects/sounds.h"

#include "platform/core/disk_slot_store.h"
#include "platform/core/save_format.h"
#include "platform/headless/headless_services.h"
#include "platform/core/file.h"
#include "platform/core/json.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

using test::room;

// The first room: the coin counter and the play button set the start values,
// object257 asks for the stored game. The level has object257 too, so a game
// that ends in it is stored, and a wall for Control and Delete.
const std::string kMenu = room("MENU", "info_de_monedas 40 30\nOM_PLAY_INICIAL 500 340\nobject257 0 0\n"
                                       "gloobal_variabl 0 0\nINTRO_SONG_XD 0 0\n");
const std::string kLevel = room("LEVEL", "object257 0 0\nreinicio -128 0\nO_PISO_01 64 576\n");
const std::string kBare = room("BARE", "reinicio -128 0\n");  // no object257
// Where progress is made mid-run: a level the cube finishes in its first
// frame, a shop button, and the main menu that Escape leaves for.
const std::string kFinish = room("FINISH", "object257 0 0\nreinicio -128 0\nO_PISO_01 320 576\nNORMAL 320 516\n"
                                           "NIVEL_2_TERMINADO 330 0\n");
const std::string kShop = room("SHOP", "object257 0 0\nobject360 400 300\n");
const std::string kMainMenu = room("MENU_PRINCIPAL", "object257 0 0\n");
// A level with the reload wall beside the normal one, as level 7 has.
const std::string kReload = room("RELOAD", "object257 0 0\nobject238 -128 0\nreinicio -320 0\nO_PISO_01 64 576\n");
// Rooms with their own music, as every room of the game has.
const std::string kSongLevel = room("LEVEL_5", "object257 0 0\nCANCION_05 0 0\nreinicio -128 0\n");
const std::string kPractice = room("PRACTICE", "object257 0 0\nPRACTICA_SONG_CX 0 0\nREINCIO_D_EPRACVTICA -128 0\n");

std::vector<eng::RoomDef> parse(const std::vector<std::string>& texts) {
    std::vector<eng::RoomDef> rooms;
    for (const std::string& t : texts) {
        eng::RoomDef r;
        std::string err;
        if (!eng::parse_room(game::registry(), t, "<test room>", r, err)) ADD_FAILURE() << err;
        rooms.push_back(std::move(r));
    }
    return rooms;
}

// One run of the game over the test rooms, with GAMEX in `dir`.
struct GameRun {
    explicit GameRun(const fs::path& dir)
        : store(dir.string(), game::registry(), game::kAppName),
          w(game::make_world(svc, parse({kMenu, kLevel, kBare, kFinish, kShop, kMainMenu, kSongLevel, kPractice, kReload}))) {
        w->drawing = false;
        w->set_slot_store("GAMEX", &store);
        w->start(0);
        start_events = w->frame_events();
    }
    const std::vector<std::string>& frame(const std::vector<eng::InputEvent>& in = {}) {
        w->frame(in);
        return w->frame_events();
    }
    // Moves to a room as a handler would, and runs the frame that does it.
    void go(const std::string& name) {
        w->room_goto(name);
        frame();
    }
    int count(const char* type) const { return w->count(game::T(type)); }

    eng::HeadlessServices svc;
    eng::DiskSlotStore store;
    std::unique_ptr<eng::World> w;
    std::vector<std::string> start_events;
};

eng::InputEvent key(eng::InputEvent::Kind kind, eng::Key k) { return {kind, false, static_cast<int>(k)}; }

class GameState : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::temp_directory_path() /
              ("cc-gamestate-" + std::to_string(::getpid()) + "-" + info->name());
        fs::remove_all(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // A finished run that leaves a stored game behind: coins, deaths and
    // every kind of global, ending in `where`.
    void store_a_game(const std::string& where) {
        GameRun r(dir);
        r.frame();
        r.w->score = 42;
        r.w->lives = 9;
        r.w->globals.set("niveles", 3, 1);
        r.w->globals.set("niveles", 7, 1);
        r.w->globals.set("nivel", 1, 1);
        r.w->globals.set("enivel", 1, 1);
        if (where != "MENU") r.go(where);
        r.w->end_game_now();
        ASSERT_TRUE(r.w->ended());
    }

    fs::path dir;
};

using test::has_event;
const std::string kLoad = R"({"load":"GAMEX"})";
const std::string kSave = R"({"save":"GAMEX"})";

void expect_fresh(eng::World& w) {
    EXPECT_DOUBLE_EQ(w.score, 0);
    EXPECT_DOUBLE_EQ(w.lives, 0);
    for (const char* flag : {"nivel", "enivel"})
        for (int i = 1; i <= 3; ++i) EXPECT_EQ(w.globals.get(flag, i), 0) << flag << "[" << i << "]";
    for (int n = 1; n <= 10; ++n) EXPECT_EQ(w.globals.get("niveles", n), 0) << "niveles[" << n << "]";
}

TEST_F(GameState, FirstStartWithNothingStoredKeepsTheStartValues) {
    GameRun r(dir);
    EXPECT_TRUE(has_event(r.start_events, kLoad));
    EXPECT_EQ(std::count(r.start_events.begin(), r.start_events.end(), kLoad), 1);
    expect_fresh(*r.w);
    r.frame();
    expect_fresh(*r.w);
    EXPECT_EQ(r.w->room().name, "MENU");
    EXPECT_FALSE(fs::exists(r.store.path("GAMEX"))) << "starting writes nothing";
}

TEST_F(GameState, StartValuesAreSetOverWhateverTheWorldHeld) {
    // The start handlers set the values; a world that starts with leftovers
    // (as after a restart of the game) shows zeros before the load.
    GameRun r(dir);
    r.w->score = 77;
    r.w->lives = 5;
    r.w->globals.set("nivel", 2, 1);
    r.w->globals.set("enivel", 2, 1);
    r.w->globals.set("nivel", 3, 1);
    r.w->globals.set("niveles", 2, 1);
    r.w->game_restart();
    r.frame();
    EXPECT_DOUBLE_EQ(r.w->score, 0);
    EXPECT_DOUBLE_EQ(r.w->lives, 0);
    EXPECT_EQ(r.w->globals.get("nivel", 2), 0);
    EXPECT_EQ(r.w->globals.get("enivel", 2), 0);
    EXPECT_EQ(r.w->globals.get("nivel", 3), 0);
    EXPECT_EQ(r.w->globals.get("niveles", 2), 1) << "niveles is not reset at start";
}

TEST_F(GameState, GameEndStoresGamexAndTheNextStartLoadsItAtTheEndOfTheFirstFrame) {
    struct Case {
        const char* ended_in;
        int instances_of_ground;
    };
    for (const Case& c : {Case{"MENU", 0}, Case{"LEVEL", 1}}) {
        SCOPED_TRACE(c.ended_in);
        fs::remove_all(dir);
        store_a_game(c.ended_in);
        ASSERT_TRUE(fs::exists(dir / "GAMEX.sav"));

        GameRun next(dir);
        // Until the end of the first frame the start values stand.
        expect_fresh(*next.w);
        EXPECT_EQ(next.w->room().name, "MENU");
        next.frame();
        EXPECT_DOUBLE_EQ(next.w->score, 42);
        EXPECT_DOUBLE_EQ(next.w->lives, 9);
        EXPECT_EQ(next.w->globals.get("niveles", 3), 1);
        EXPECT_EQ(next.w->globals.get("niveles", 7), 1);
        EXPECT_EQ(next.w->globals.get("niveles", 4), 0);
        EXPECT_EQ(next.w->globals.get("nivel", 1), 1);
        EXPECT_EQ(next.w->globals.get("enivel", 1), 1);
        EXPECT_EQ(next.w->room().name, c.ended_in);
        EXPECT_EQ(next.count("O_PISO_01"), c.instances_of_ground);
        EXPECT_EQ(next.count("object257"), 1);
        // Within a run GAMEX is not read again.
        for (int i = 0; i < 5; ++i) EXPECT_FALSE(has_event(next.frame(), kLoad));
    }
}

// A game that ended with the view turned comes back upright, in the room
// where it ended and at the start of the next run.
TEST_F(GameState, AStoredGameCarriesNoTurn) {
    {
        GameRun r(dir);
        r.frame();
        r.go("LEVEL");
        r.w->view_angle = 180;
        r.w->end_game_now();
    }
    GameRun next(dir);
    next.frame();
    ASSERT_EQ(next.w->room().name, "LEVEL");
    EXPECT_DOUBLE_EQ(next.w->view_angle, 0);
}

// A game resumed from GAMEX hears the music of the room it resumes in, and
// nothing else: the first room's menu loop, started before the load, stops.
TEST_F(GameState, AResumedGamePlaysItsRoomsMusicOnly) {
    struct Case {
        const char* room;
        std::set<int> playing;   // sound numbers
        const char* started;
    };
    for (const Case& c : {Case{"LEVEL_5", {4}, R"({"sound":"play","name":"UNITY_05","loop":false})"},
                          Case{"PRACTICE", {game::sound::kPracticeLoop}, R"({"sound":"play","name":"PRACTICA","loop":true})"},
                          Case{"MENU", {game::sound::kMenuLoop}, nullptr}}) {
        SCOPED_TRACE(c.room);
        fs::remove_all(dir);
        {
            GameRun r(dir);
            r.frame();
            if (std::string(c.room) != "MENU") r.go(c.room);
            r.w->end_game_now();
        }
        GameRun next(dir);
        ASSERT_TRUE(next.svc.sound_playing(game::sound::kMenuLoop)) << "the first room starts the menu loop";
        const std::vector<std::string> ev = next.frame();
        ASSERT_EQ(next.w->room().name, c.room);
        std::set<int> playing;
        for (int n = 0; n <= game::sound::kLastNumbered; ++n)
            if (next.svc.sound_playing(n)) playing.insert(n);
        EXPECT_EQ(playing, c.playing);
        if (c.started) {
            EXPECT_EQ(std::count(ev.begin(), ev.end(), c.started), 1);
        }
        // The menu loop runs on uncut; a later frame starts nothing again.
        EXPECT_FALSE(has_event(ev, R"({"sound":"play","name":"INTRO","loop":true})"));
        for (const std::string& e : next.frame()) EXPECT_EQ(e.find(R"("sound":"play")"), std::string::npos) << e;
    }
}

TEST_F(GameState, EveryWayOfEndingStoresTheGame) {
    using K = eng::InputEvent;
    struct Case {
        const char* name;
        const char* room;
        std::vector<eng::InputEvent> input;
    };
    const Case cases[] = {
        {"window closed", "MENU", {}},
        {"Control held at a wall", "LEVEL", {key(K::Press, eng::Key::Control)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir);
        {
            GameRun r(dir);
            r.frame();
            if (std::string(c.room) != "MENU") r.go(c.room);
            r.w->score = 13;
            if (c.input.empty()) {
                r.w->end_game_now();
                EXPECT_TRUE(has_event(r.w->frame_events(), kSave));
            } else {
                EXPECT_TRUE(has_event(r.frame(c.input), kSave));
            }
            EXPECT_TRUE(r.w->ended());
        }
        GameRun next(dir);
        next.frame();
        EXPECT_DOUBLE_EQ(next.w->score, 13);
        EXPECT_EQ(next.w->room().name, c.room);
    }
}

TEST_F(GameState, ProgressIsOnDiskBeforeTheGameEnds) {
    // Each way of making progress writes GAMEX at once; the run is then
    // dropped without its game end, as a crash or a kill would.
    using K = eng::InputEvent;
    struct Case {
        const char* name;
        const char* room;
        std::vector<std::vector<eng::InputEvent>> frames;
        double score;       // after the next start
        int level_won;      // niveles entry set, 0 for none
        int unlocked;       // nivel entry set, 0 for none
        const char* resumes_in;
    };
    const K press_mouse{K::Press, true, static_cast<int>(eng::Button::Left)};
    const K release_mouse{K::Release, true, static_cast<int>(eng::Button::Left)};
    auto tap = [](eng::Key k) -> std::vector<std::vector<eng::InputEvent>> {
        return {{key(K::Press, k)}, {key(K::Release, k)}};
    };
    // Leaving a level stores the game as it is after leaving, in the main
    // menu: a later start does not put the player back into the level.
    const Case cases[] = {
        {"level won", "FINISH", {{}}, 60 + 8, 2, 0, "FINISH"},
        {"purchase", "SHOP", {{K{K::Point, false, 0, 450, 320}, press_mouse}, {release_mouse}}, 60 - 50, 0, 1, "SHOP"},
        {"Escape from a level", "LEVEL", tap(eng::Key::Escape), 60, 0, 0, "MENU_PRINCIPAL"},
        {"Backspace from a level", "LEVEL", tap(eng::Key::Backspace), 60, 0, 0, "MENU_PRINCIPAL"},
        {"Escape beside the reload wall", "RELOAD", tap(eng::Key::Escape), 60, 0, 0, "MENU_PRINCIPAL"},
        {"Backspace at the reload wall", "RELOAD", tap(eng::Key::Backspace), 60, 0, 0, "MENU_PRINCIPAL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir);
        {
            GameRun r(dir);
            r.frame();
            r.w->score = 60;
            r.go(c.room);
            bool saved = false;
            for (const auto& in : c.frames) saved |= has_event(r.frame(in), kSave);
            EXPECT_TRUE(saved);
            EXPECT_FALSE(r.w->ended());
        }
        GameRun next(dir);
        next.frame();
        EXPECT_DOUBLE_EQ(next.w->score, c.score);
        EXPECT_EQ(next.w->room().name, c.resumes_in);
        if (c.level_won) {
            EXPECT_EQ(next.w->globals.get("niveles", c.level_won), 1);
        }
        if (c.unlocked) {
            EXPECT_EQ(next.w->globals.get("nivel", c.unlocked), 1);
        }
    }
}

// The leave keys: FO gets the level as it stood (the normal wall only), and
// GAMEX the game once the main menu has been entered, in the same frame; so
// Delete, which goes back to the game as last saved, goes back to the menu.
TEST_F(GameState, LeavingALevelStoresTheMenuNotTheLevel) {
    using K = eng::InputEvent;
    struct Case {
        const char* room;
        eng::Key key;
        bool fo;  // FO written
    } cases[] = {
        {"LEVEL", eng::Key::Escape, true},
        {"LEVEL", eng::Key::Backspace, true},
        {"RELOAD", eng::Key::Backspace, false},  // the reload wall leaves as Backspace goes down
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.room) + (c.key == eng::Key::Escape ? " Escape" : " Backspace"));
        fs::remove_all(dir);
        GameRun r(dir);
        r.frame();
        r.go(c.room);
        r.w->score = 21;
        std::vector<std::string> ev = r.frame({key(K::Press, c.key)});
        if (c.fo) {
            EXPECT_FALSE(has_event(ev, kSave));
            ev = r.frame({key(K::Release, c.key)});
        }
        ASSERT_EQ(r.w->room().name, "MENU_PRINCIPAL");
        EXPECT_EQ(std::count(ev.begin(), ev.end(), kSave), 1);
        EXPECT_EQ(ev.back(), kSave) << "stored last, once the menu is in place";
        EXPECT_EQ(has_event(ev, R"({"save":"FO"})"), c.fo);
        if (c.fo) {
            // FO holds the level room, as it stood at the release.
            r.w->load("FO");
            r.frame();
            EXPECT_EQ(r.w->room().name, c.room);
            r.go("MENU_PRINCIPAL");
        } else {
            EXPECT_FALSE(r.w->slot_filled("FO"));
        }
        r.w->score = 99;  // coins made since the last save, lost to Delete
        r.w->game_restart();
        r.frame();
        r.frame();
        EXPECT_EQ(r.w->room().name, "MENU_PRINCIPAL");
        EXPECT_DOUBLE_EQ(r.w->score, 21);
    }
}

TEST_F(GameState, EndingWithoutTheObjectKeepsTheGameStoredBefore) {
    store_a_game("MENU");
    {
        GameRun r(dir);
        r.frame();
        r.w->score = 1000;
        r.go("BARE");
        r.w->end_game_now();
    }
    GameRun next(dir);
    next.frame();
    EXPECT_DOUBLE_EQ(next.w->score, 42);
}

TEST_F(GameState, RestartingTheGameRunsTheStartUpAgain) {
    store_a_game("MENU");
    GameRun r(dir);
    r.frame();
    ASSERT_DOUBLE_EQ(r.w->score, 42);
    r.w->score = 99;
    // gloobal_variabl restarts the game when Delete comes up.
    r.frame({key(eng::InputEvent::Press, eng::Key::Delete)});
    r.frame({key(eng::InputEvent::Release, eng::Key::Delete)});
    EXPECT_DOUBLE_EQ(r.w->score, 0) << "start values first";
    r.frame();
    EXPECT_DOUBLE_EQ(r.w->score, 42) << "then the stored game";
}

TEST_F(GameState, ASaveFromAnotherVersionKeepsTheProgressAndStartsInTheMenu) {
    // A game stored in the level, as another version would have written it:
    // one of its types has a name this version does not know.
    store_a_game("LEVEL");
    std::string why;
    std::string bytes = eng::read_file((dir / "GAMEX.sav").string(), eng::kSaveFile, why).value_or("");
    std::string payload = bytes.substr(eng::kSaveHeaderSize, bytes.size() - eng::kSaveHeaderSize - eng::kSaveTrailerSize);
    const size_t at = payload.find("O_PISO_01");
    ASSERT_NE(at, std::string::npos);
    payload.replace(at, 9, "O_PISO_99");
    std::ofstream(dir / "GAMEX.sav", std::ios::binary | std::ios::trunc) << eng::frame_save_payload(payload);

    ::testing::internal::CaptureStderr();
    GameRun next(dir);
    next.frame();
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find("O_PISO_99"), std::string::npos) << err;
    EXPECT_EQ(next.w->room().name, "MENU");
    EXPECT_DOUBLE_EQ(next.w->score, 42);
    EXPECT_DOUBLE_EQ(next.w->lives, 9);
    EXPECT_EQ(next.w->globals.get("niveles", 3), 1);
    EXPECT_EQ(next.w->globals.get("enivel", 1), 1);
    EXPECT_EQ(next.count("O_PISO_01"), 0);
}

TEST_F(GameState, DamagedGamexStartsFreshWithOneMessage) {
    fs::create_directories(dir);
    {
        std::ofstream f(dir / "GAMEX.sav", std::ios::binary);
        f << "CCSAVE\x1A\n garbage that is not a saved game";
    }
    ::testing::internal::CaptureStderr();
    {
        GameRun r(dir);
        r.frame();
        expect_fresh(*r.w);
        EXPECT_EQ(r.w->room().name, "MENU");
        for (int i = 0; i < 3; ++i) r.frame();
        // The end of this run stores a good game over the damaged one.
        r.w->score = 5;
        r.w->end_game_now();
    }
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find((dir / "GAMEX.sav").string()), std::string::npos) << err;

    ::testing::internal::CaptureStderr();
    GameRun next(dir);
    next.frame();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_DOUBLE_EQ(next.w->score, 5);
}

} // namespace

namespace {

int song_frames(const std::string& name) {
    for (const auto& s : game::sounds())
        if (s.name == name) return s.frames;
    return 0;
}

// A game resumed in a level plays the level's song from where the level
// stood: the frames it had run since its attempt began. A restart of the
// resumed level starts the song from its beginning again.
TEST_F(GameState, AResumedLevelPlaysItsSongFromWhereTheLevelStood) {
    const int length = song_frames("UNITY_05");
    ASSERT_GT(length, 200);
    for (int ran : {0, 1, 100}) {
        SCOPED_TRACE(ran);
        fs::remove_all(dir);
        {
            GameRun r(dir);
            r.frame();
            r.go("LEVEL_5");
            for (int i = 0; i < ran; ++i) r.frame();
            r.w->end_game_now();
        }
        GameRun next(dir);
        const std::vector<std::string> ev = next.frame();
        ASSERT_EQ(next.w->room().name, "LEVEL_5");
        const std::string from_start = R"({"sound":"play","name":"UNITY_05","loop":false})";
        std::string from_there = R"({"sound":"play","name":"UNITY_05","loop":false,"from":)";
        eng::json::number(from_there, ran / 30.0);
        from_there += "}";
        EXPECT_EQ(std::count(ev.begin(), ev.end(), ran == 0 ? from_start : from_there), 1);
        // The song ends when it would have in the first run (give or take
        // the frame of the load).
        for (int i = ran + 2; i < length; ++i) next.frame();
        EXPECT_TRUE(next.svc.sound_playing(4));
        next.frame();
        next.frame();
        EXPECT_FALSE(next.svc.sound_playing(4));

        next.w->room_restart();
        EXPECT_TRUE(has_event(next.frame(), from_start)) << "a restart starts the song from its beginning";
    }
}

}  // namespace
