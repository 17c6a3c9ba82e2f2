// Desktop services and the window loop.
#include "tests/sdl/sdl_fixture.h"

#include "platform/sdl/input.h"
#include "platform/sdl/sdl_services.h"
#include "platform/headless/headless_services.h"

namespace {

// Exercises the desktop services object directly, mostly with no window behind it, then drives the
// window loop by pushing SDL events and running a one-room world. The loop tests watch the game
// through event handlers that set a flag or count calls. The display, the fonts and SDL's event
// queue are shared by the whole test binary, so an event left in the queue by one test can reach
// the next.
TEST(SdlServices, OnlyWebAddressesAreOpened) {
    struct Case { const char* url; bool ok; };
    for (Case c : {Case{"https://example.org/video", true}, Case{"http://example.org", true},
                   Case{"HTTPS://example.org", false}, Case{"file:///etc/passwd", false}, Case{"javascript:alert(1)", false},
                   Case{"https://", false}, Case{"https://example.org/a b", false}, Case{"https://ex\nample.org", false},
                   Case{"--help", false}, Case{"", false}})
        EXPECT_EQ(sdlfe::SdlServices::acceptable_url(c.url), c.ok) << c.url;
}

TEST(SdlServices, LinksGoToTheOpenerAsOneArgument) {
    sdlfe::SdlServices svc(nullptr, nullptr, "");
    svc.set_opener("true");   // a harmless program that takes any argument
    svc.open_url("https://example.org/watch?v=1&t=2");
    EXPECT_EQ(svc.links_opened(), 1);
    testing::internal::CaptureStderr();
    svc.open_url("ftp://example.org");
    std::string err = testing::internal::GetCapturedStderr();
    // Still 1 after the second call: a refused address is not counted, and the message on stderr
    // names it.
    EXPECT_EQ(svc.links_opened(), 1);
    EXPECT_NE(err.find("ftp://example.org"), std::string::npos);
    svc.frame_end();   // reaps the finished opener
}

TEST(SdlServices, AdvertsAndModesWithoutAWindow) {
    sdlfe::SdlServices svc(nullptr, nullptr, "");
    svc.advert_init("unit");
    svc.advert_load();
    svc.advert_show();
    svc.haptic(0);   // no device here: nothing happens
    EXPECT_FALSE(svc.fullscreen());
    // With a null window there is nothing to switch, yet the services must remember the mode,
    // since the game reads it back.
    svc.set_fullscreen(true);
    EXPECT_TRUE(svc.fullscreen());
}

TEST(SdlServices, FullscreenSwitchesTheWindow) {
    SDLTEST_NEED_DISPLAY();
    sdlfe::SdlServices svc(sdltest::display()->window(), nullptr, "");
    svc.set_fullscreen(true);
    EXPECT_TRUE(svc.fullscreen());
    svc.set_fullscreen(false);
    EXPECT_FALSE(svc.fullscreen());
}

// Outside the test body because the GameEnd handler captures nothing and has to reach it.
bool g_game_ended = false;

TEST(Loop, ClosingTheWindowEndsTheGame) {
    SDLTEST_NEED_DISPLAY();
    eng::Registry reg;
    eng::TypeDef& t = reg.define("KEEPER");
    t.on[size_t(eng::Ev::GameEnd)] = [](eng::World&, eng::Id, eng::Id) { g_game_ended = true; };
    eng::RoomDef room;
    room.name = "ROOM";
    room.placements = {{reg.find("KEEPER"), 0, 0, 1}};
    eng::HeadlessServices svc;
    eng::World world(reg, {room}, svc);
    world.start();
    sdlfe::Renderer renderer(sdltest::display()->renderer(), reg, sdltest::fonts());
    sdlfe::Input input;

    // A few frames run, then the window is closed.
    sdlfe::LoopStats stats;
    // The last argument stops the loop after three drawn frames. The world must survive that stop:
    // GameEnd has not run yet, so the same world can be run again below.
    sdlfe::run(*sdltest::display(), input, world, renderer, &stats, 3);
    EXPECT_EQ(stats.drawn_frames, 3u);
    EXPECT_GE(stats.logic_frames, 1u);
    EXPECT_GE(stats.first_draw_ms, 0.0);
    EXPECT_FALSE(g_game_ended);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    // No frame limit is passed this time; the queued quit is what brings this call back.
    EXPECT_EQ(sdlfe::run(*sdltest::display(), input, world, renderer), 0);
    EXPECT_TRUE(g_game_ended);
    EXPECT_TRUE(world.ended());
}

TEST(Loop, InputBetweenTwoLogicFramesReachesTheNextOne) {
    SDLTEST_NEED_DISPLAY();
    // Static, so that the handlers can count without capturing anything.
    static int presses = 0, releases = 0;
    eng::Registry reg;
    eng::TypeDef& t = reg.define("LISTENER");
    t.on[size_t(eng::key_pressed(eng::Key::Up))] = [](eng::World&, eng::Id, eng::Id) { ++presses; };
    t.on[size_t(eng::key_released(eng::Key::Up))] = [](eng::World&, eng::Id, eng::Id) { ++releases; };
    eng::RoomDef room;
    room.name = "ROOM";
    room.placements = {{reg.find("LISTENER"), 0, 0, 1}};
    eng::HeadlessServices svc;
    eng::World world(reg, {room}, svc);
    world.start();
    sdlfe::Renderer renderer(sdltest::display()->renderer(), reg, sdltest::fonts());
    sdlfe::Input input;
    // A quit or key event left over from earlier tests or from opening the window would end the
    // run or upset the counts.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    // A tap shorter than a frame: both edges wait in the queue.
    for (Uint32 type : {Uint32(SDL_KEYDOWN), Uint32(SDL_KEYUP)}) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = SDLK_UP;
        e.key.keysym.scancode = SDL_SCANCODE_UP;
        SDL_PushEvent(&e);
    }
    // The same stats go into every call below, so the logic frames add up over runs of one drawn
    // frame. The limit of 40 keeps the test from hanging if two logic frames do not come.
    sdlfe::LoopStats stats;
    // Enough drawn frames for two logic frames to run: the tap's release
    // comes in the frame after its press, as a press held for one frame.
    for (int i = 0; i < 40 && stats.logic_frames < 2; ++i) sdlfe::run(*sdltest::display(), input, world, renderer, &stats, 1);
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(releases, 1);
}

}  // namespace
