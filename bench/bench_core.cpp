// Frame rate of the engine core on a synthetic level, beside the same scene
// with no engine, and the cost of an in-memory save and load of it.
#include "platform/core/world.h"
#include "platform/headless/headless_services.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

using namespace eng;

namespace {

struct Level {
    Registry reg;
    HeadlessServices svc;
    std::unique_ptr<World> w;
    TypeId scroller{}, ground{}, player{}, trail{};

    // A level of 3,000 scrolling instances, or with `pile` blocks all at one
    // place around the player (the most crowded a room can get).
    explicit Level(int pile = 0) {
        SpriteDef s;
        s.name = "block";
        s.width = s.height = 64;
        s.mask_right = s.mask_bottom = 64;
        SpriteId block = reg.add_sprite(s);
        s.name = "cube";
        s.width = s.height = 60;
        s.mask_right = s.mask_bottom = 60;
        SpriteId cube = reg.add_sprite(s);

        auto scroll = [](World& w, Id self, Id) { w.at(self).set_motion(180, 15); };
        reg.define("Scroller").sprite = block;
        scroller = reg.id("Scroller");
        reg.on(scroller, Ev::Create, scroll);
        TypeDef& g = reg.define("Ground");
        g.sprite = block;
        g.solid = true;
        ground = reg.id("Ground");
        reg.on(ground, Ev::Create, scroll);
        reg.define("Trail").sprite = cube;
        trail = reg.id("Trail");
        reg.on(trail, Ev::Step, [](World& w, Id self, Id) {
            if (w.at(self).x() < -1000) w.destroy(self);
        });
        reg.define("Player").sprite = cube;
        player = reg.id("Player");
        reg.on(player, Ev::Step, [](World& w, Id self, Id) {
            Instance& me = w.at(self);
            me.set_gravity(270, w.solid_at(self, me.x(), me.y() + 1) ? 0 : 3.5);
            if (me.vspeed() > 20) me.set_vspeed(20);
            Id t = w.create(w.registry().find("Trail"), me.x(), me.y());
            w.at(t).set_motion(180, 15);
        });
        reg.on(player, key_held(Key::Up), [](World& w, Id self, Id) {
            Instance& me = w.at(self);
            if (w.solid_at(self, me.x(), me.y() + 1)) me.set_vspeed(-25);
        });
        reg.on_collision(player, ground, [](World& w, Id self, Id) {
            w.move_contact_solid(self, w.at(self).direction(), 12);
            w.at(self).set_vspeed(0);
        });
        reg.on_collision(player, scroller, [](World&, Id, Id) {});

        RoomDef r;
        r.name = "BENCH";
        r.width = 3000 * 64;
        for (int i = 0; i < 2000; ++i) r.placements.push_back({ground, i * 64.0, 640});
        for (int i = 0; i < 1000; ++i) r.placements.push_back({scroller, 400 + i * 128.0, 100 + (i % 5) * 64.0});
        for (int i = 0; i < pile; ++i) r.placements.push_back({ground, 300 + (i % 100) * 0.01, 580});
        r.placements.push_back({player, 320, 580});
        w = std::make_unique<World>(reg, std::vector<RoomDef>{r}, svc);
        w->drawing = false;
        w->start();
    }
};

void BM_Frame3000Scrollers(benchmark::State& state) {
    Level lv;
    std::vector<InputEvent> hold{{InputEvent::Press, false, static_cast<int>(Key::Up)}};
    for (auto _ : state) {
        lv.w->frame(hold);
        if (lv.w->frame_number() % 120 == 0) {
            state.PauseTiming();
            lv.w->room_restart();  // the level would run out; start it again
            lv.w->frame();
            state.ResumeTiming();
        }
    }
    state.counters["frames_per_second"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                             benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Frame3000Scrollers)->Unit(benchmark::kMicrosecond);

// The floor under BM_Frame3000Scrollers: the same scene as plain arrays with
// no engine (every box moved, the player tested against every box, a trail a
// frame), so the engine's cost over the least the scene can take is measured
// in one run.
struct PlainScene {
    static constexpr double kBlock = 64, kCube = 60, kScroll = 15;
    std::vector<double> x, y;
    std::vector<uint8_t> solid;
    std::vector<double> trail_x, trail_y;
    double px = 0, py = 0, pvs = 0, pgrav = 0;
    int hits = 0;

    PlainScene() { reset(); }
    void reset() {
        x.clear();
        y.clear();
        solid.clear();
        trail_x.clear();
        trail_y.clear();
        for (int i = 0; i < 2000; ++i) add(i * 64.0, 640, true);
        for (int i = 0; i < 1000; ++i) add(400 + i * 128.0, 100 + (i % 5) * 64.0, false);
        px = 320;
        py = 580;
        pvs = pgrav = 0;
    }
    void add(double bx, double by, bool s) {
        x.push_back(bx);
        y.push_back(by);
        solid.push_back(s);
    }
    bool meets(size_t i, double l, double t) const {
        return l < x[i] + kBlock && x[i] < l + kCube && t < y[i] + kBlock && y[i] < t + kCube;
    }
    bool solid_below() const {
        for (size_t i = 0; i < x.size(); ++i) {
            if (solid[i] && meets(i, px, py + 1)) return true;
        }
        return false;
    }
    void frame(bool up) {
        // Step: the player looks for ground, and leaves a trail.
        pgrav = solid_below() ? 0 : 3.5;
        if (pvs > 20) pvs = 20;
        trail_x.push_back(px);
        trail_y.push_back(py);
        if (up && solid_below()) pvs = -25;
        // Motion.
        for (double& bx : x) bx -= kScroll;
        for (double& tx : trail_x) tx -= kScroll;
        const double pyprev = py;
        pvs += pgrav;
        py += pvs;
        // Collisions: the player against every box.
        for (size_t i = 0; i < x.size(); ++i) {
            if (!meets(i, px, py)) continue;
            ++hits;
            if (solid[i]) {
                py = pyprev;
                pvs = 0;
            }
        }
        // The trails that left the screen go.
        size_t keep = 0;
        for (size_t i = 0; i < trail_x.size(); ++i) {
            if (trail_x[i] < -1000) continue;
            trail_x[keep] = trail_x[i];
            trail_y[keep++] = trail_y[i];
        }
        trail_x.resize(keep);
        trail_y.resize(keep);
    }
};

void BM_Frame3000ScrollersFloor(benchmark::State& state) {
    PlainScene sc;
    int64_t frames = 0;
    for (auto _ : state) {
        sc.frame(true);
        benchmark::DoNotOptimize(sc.py);
        if (++frames % 120 == 0) {
            state.PauseTiming();
            sc.reset();
            state.ResumeTiming();
        }
    }
    benchmark::DoNotOptimize(sc.hits);
    state.counters["frames_per_second"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                             benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Frame3000ScrollersFloor)->Unit(benchmark::kMicrosecond);

// The player inside a pile of blocks, landing on each one every frame.
void BM_FrameInAPile(benchmark::State& state) {
    Level lv(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        lv.w->frame();
        state.PauseTiming();
        lv.w->room_restart();  // the pile would scroll past the player; start again
        lv.w->frame();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FrameInAPile)->Arg(2000)->Arg(16000)->Unit(benchmark::kMillisecond);

void BM_SaveAndLoadInMemory(benchmark::State& state) {
    Level lv;
    for (int i = 0; i < 10; ++i) lv.w->frame();
    for (auto _ : state) {
        Snapshot s = lv.w->snapshot();
        lv.w->apply(s);
        benchmark::DoNotOptimize(s);
    }
}
BENCHMARK(BM_SaveAndLoadInMemory)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
