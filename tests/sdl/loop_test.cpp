// The window loop's timing: logic frames at a fixed rate that keep up with
// the clock through a stall, and drawn frames that place instances between
// the last two logic frames, but for what a press changed, drawn at once.
#include "tests/sdl/sdl_fixture.h"

#include "platform/headless/headless_services.h"
#include "platform/sdl/frame_clock.h"
#include "platform/sdl/input.h"
#include "platform/sdl/motion.h"

#include <cmath>
#include <ostream>

namespace {

constexpr double kTick = 1.0 / eng::kFps;

struct Timing {
    const char* what;
    std::vector<double> gaps;   // seconds between drawn frames
    int frames;                 // logic frames run in all
};

void PrintTo(const Timing& t, std::ostream* os) { *os << t.what; }

class FrameClockTiming : public ::testing::TestWithParam<Timing> {};

TEST_P(FrameClockTiming, RunsEveryFrameOwed) {
    sdlfe::FrameClock c;
    int frames = 0;
    for (double g : GetParam().gaps) frames += c.advance(g);
    EXPECT_EQ(frames, GetParam().frames);
    EXPECT_GE(c.blend(), 0.0);
    EXPECT_LT(c.blend(), 1.0);
}

std::vector<double> repeat(double gap, int n) { return std::vector<double>(size_t(n), gap); }

INSTANTIATE_TEST_SUITE_P(
    Cases, FrameClockTiming,
    ::testing::Values(
        // The first frame is due at once; then one a tick.
        Timing{"start", {0.0}, 1}, Timing{"one_second_at_60", repeat(1.0 / 60, 60), 31},
        Timing{"one_second_at_144", repeat(1.0 / 144, 144), 31}, Timing{"one_second_at_20", repeat(0.05, 20), 31},
        // A 300 ms stall is made up at once, not dropped.
        Timing{"stall", {0.0, 0.3}, 10},
        // A clock that stands still or steps back owes nothing.
        Timing{"still_or_back", {0.0, 0.0, -0.5}, 1},
        // A machine that slept is forgiven all but the longest catch-up.
        Timing{"suspended", {0.0, 600.0}, 1 + int(sdlfe::FrameClock::kMaxOwed * eng::kFps)}),
    [](const auto& i) { return std::string(i.param.what); });

TEST(FrameClock, BlendSaysHowFarTheNextFrameIs) {
    sdlfe::FrameClock c;
    c.advance(0);
    EXPECT_NEAR(c.blend(), 0.0, 1e-9);
    EXPECT_EQ(c.advance(kTick / 4), 0);
    EXPECT_NEAR(c.blend(), 0.25, 1e-9);
    EXPECT_EQ(c.advance(kTick), 1);
    EXPECT_NEAR(c.blend(), 0.25, 1e-9);
    c.restart();
    EXPECT_NEAR(c.blend(), 0.0, 1e-9);
}

eng::DrawItem item(uint32_t slot, double x, double y = 0) {
    eng::DrawItem d;
    d.owner = eng::Id{slot, 1};
    d.x = x;
    d.y = y;
    return d;
}

TEST(Motion, FollowsEachInstanceOverItsLastLogicFrame) {
    sdlfe::Motion m;
    m.logic_frame({item(1, 100), item(2, 50, 10), item(3, 0)});
    for (const sdlfe::Offset& o : m.offsets()) EXPECT_EQ(o.dx, 0.0f) << "nothing to follow in a first frame";

    eng::DrawItem unowned;   // drawn by no instance
    unowned.x = 40;
    m.logic_frame({item(1, 90), item(2, 56, 4), item(2, 80, 30), item(3, 500), item(4, 10), unowned});
    const auto& o = m.offsets();
    ASSERT_EQ(o.size(), 6u);
    EXPECT_EQ(o[0].dx, -10.0f);                         // scrolled left
    EXPECT_EQ(o[1].dx, 6.0f);
    EXPECT_EQ(o[1].dy, -6.0f);
    EXPECT_EQ(o[2].dx, 6.0f) << "a second item moves with its instance's first";
    EXPECT_EQ(o[2].dy, -6.0f);
    EXPECT_EQ(o[3].dx, 0.0f) << "a jump is shown at once";
    EXPECT_EQ(o[4].dx, 0.0f) << "a new instance has nowhere to come from";
    EXPECT_EQ(o[5].dx, 0.0f);

    m.clear();
    m.logic_frame({item(1, 80)});
    EXPECT_EQ(m.offsets()[0].dx, 0.0f);
}

eng::InputEvent press_up() {
    eng::InputEvent e;
    e.kind = eng::InputEvent::Press;
    e.index = int(eng::Key::Up);
    return e;
}

// In a frame that took a press, an instance whose move changed (the avatar
// taking off) is drawn where that frame put it; the scroll, whose move did
// not change, still follows it. Without the press the same moves are all
// followed.
TEST(Motion, APressShowsWhatItChangedAtOnce) {
    for (bool pressed : {false, true}) {
        SCOPED_TRACE(pressed ? "pressed" : "no press");
        sdlfe::Motion m;
        m.logic_frame({item(1, 100), item(2, 0, 500)});
        m.logic_frame({item(1, 90), item(2, 0, 500)});
        m.logic_frame({item(1, 80), item(2, 0, 480)}, pressed ? std::vector{press_up()} : std::vector<eng::InputEvent>{});
        EXPECT_EQ(m.offsets()[0].dx, -10.0f);
        EXPECT_EQ(m.offsets()[1].dy, pressed ? 0.0f : -20.0f);
        m.logic_frame({item(1, 70), item(2, 0, 462)});
        EXPECT_EQ(m.offsets()[0].dx, -10.0f);
        EXPECT_EQ(m.offsets()[1].dy, -18.0f) << "it goes on from where it was drawn";
    }
}

// Services whose song is still being made until the test says it is ready.
struct SongServices : eng::HeadlessServices {
    bool pending = false;
    bool sound_pending() override { return pending; }
};

// A room with one instance that counts logic frames, run through the real
// loop on a clock the test controls.
struct StalledLoop : ::testing::Test {
    eng::Registry reg;
    SongServices svc;
    std::unique_ptr<eng::World> world;
    double now = 0;

    void SetUp() override {
        SDLTEST_NEED_DISPLAY();
        reg.define("COUNTER");
        eng::RoomDef room;
        room.name = "ROOM";
        room.placements = {{reg.find("COUNTER"), 0, 0, 1}};
        world = std::make_unique<eng::World>(reg, std::vector<eng::RoomDef>{room}, svc);
        world->start();
    }

    // Runs the loop for `draws` drawn frames; sleeping moves the clock on.
    void run(sdlfe::LoopStats& stats, int draws) {
        sdlfe::Renderer renderer(sdltest::display()->renderer(), reg, sdltest::fonts());
        sdlfe::Input input;
        sdlfe::LoopClock clock;
        clock.now = [&] { return now; };
        clock.sleep = [&](double s) { now += s; };
        sdlfe::run(*sdltest::display(), input, *world, renderer, &stats, draws, &clock);
    }
};

TEST_F(StalledLoop, LogicKeepsTimeWithTheClockThroughAStall) {
    sdlfe::LoopStats stats;
    double worst = 0;
    uint64_t draws_at_stall = 0;
    stats.on_draw = [&](const sdlfe::LoopStats& st, double elapsed) {
        // What a song started with the first frame has played by now, in
        // frames, against the frames the level has run.
        worst = std::max(worst, std::fabs(double(st.logic_frames) - (1 + elapsed * eng::kFps)));
        if (st.drawn_frames == 90) {
            now += 0.3;   // the process is held up for 300 ms
            draws_at_stall = st.logic_frames;
        }
    };
    run(stats, 240);
    EXPECT_GT(draws_at_stall, 0u);
    EXPECT_LE(worst, 1.0) << "the level fell behind its song";
    EXPECT_NEAR(double(stats.logic_frames), 1 + now * eng::kFps, 1.0);
    // Without vsync no more than 60 frames a second are drawn.
    EXPECT_GE(now, 240.0 / sdlfe::kMaxDrawRate - 0.35);
}

// While a song asked for is still being made, no logic frame runs (the
// frame on screen stays); from when it is ready the logic keeps time with
// the clock, the wait not owed.
TEST_F(StalledLoop, ASongBeingMadeHoldsTheLogicAndTheWaitIsNotOwed) {
    sdlfe::LoopStats stats;
    svc.pending = true;
    uint64_t frames_while_held = 0;
    double ready_at = 0;
    stats.on_draw = [&](const sdlfe::LoopStats& st, double elapsed) {
        if (st.drawn_frames == 60) {   // a second of drawing
            frames_while_held = st.logic_frames;
            svc.pending = false;
            ready_at = elapsed;
        }
    };
    run(stats, 180);
    EXPECT_EQ(frames_while_held, 0u);
    EXPECT_NEAR(double(stats.logic_frames), (now - ready_at) * eng::kFps, 2.0);
}

// Through the real loop: the first frame drawn after the logic frame that
// took an up-arrow press shows the jump it started where that frame has it,
// while the scroll is drawn between the last two logic frames.
TEST(LoopInput, APressIsDrawnWithTheLogicFrameThatTookIt) {
    SDLTEST_NEED_DISPLAY();
    eng::Registry reg;
    eng::HeadlessServices svc;
    const eng::SpriteId box = sdltest::add_sprite(reg, "BOX", 32, 32);
    reg.define("JUMPER").sprite = box;
    reg.define("SCROLLER").sprite = box;
    const eng::TypeId jumper = reg.find("JUMPER"), scroller = reg.find("SCROLLER");
    reg.on(jumper, eng::key_pressed(eng::Key::Up), +[](eng::World& w, eng::Id self, eng::Id) { w.at(self).set_vspeed(-20); });
    reg.on(scroller, eng::Ev::Create, +[](eng::World& w, eng::Id self, eng::Id) { w.at(self).set_hspeed(-10); });
    eng::RoomDef room;
    room.name = "ROOM";
    room.placements = {{jumper, 320, 500, 1}, {scroller, 900, 500, 2}};
    eng::World world(reg, {room}, svc);
    world.start();

    sdlfe::Renderer renderer(sdltest::display()->renderer(), reg, sdltest::fonts());
    sdlfe::Input input;
    double now = 0;
    int sleeps = 0;
    sdlfe::LoopClock clock;
    clock.now = [&] { return now; };
    clock.sleep = [&](double s) {
        now += s;
        if (++sleeps == 9) {   // between two logic frames
            SDL_Event e{};
            e.type = SDL_KEYDOWN;
            e.key.state = SDL_PRESSED;
            e.key.keysym.sym = SDLK_UP;
            SDL_PushEvent(&e);
        }
    };
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    sdlfe::LoopStats stats;
    bool seen = false;
    stats.on_draw = [&](const sdlfe::LoopStats& st, double) {
        const sdlfe::FrameView& f = st.drawn;
        const float back = sdlfe::held_back(f.blend);
        for (size_t i = 0; i < f.items->size() && !seen; ++i) {
            const eng::DrawItem& it = (*f.items)[i];
            if (it.type != jumper || it.y == 500) continue;
            seen = true;
            EXPECT_EQ(it.y, 480);
            EXPECT_EQ(it.y - (*f.motion)[i].dy * back, 480) << "drawn where the frame has it";
            EXPECT_GT(back, 0.5f) << "the drawing between frames would have held it back";
            for (size_t j = 0; j < f.items->size(); ++j) {
                if ((*f.items)[j].type != scroller) continue;
                EXPECT_EQ((*f.motion)[j].dx, -10.0f) << "the scroll follows its move";
            }
        }
    };
    sdlfe::run(*sdltest::display(), input, world, renderer, &stats, 20, &clock);
    EXPECT_TRUE(seen) << "the press never reached the logic";
}

}  // namespace
