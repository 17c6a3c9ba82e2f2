// Frame rate of a real level: NIVEL_10 played with its recorded run, from
// the room's start to the frame its end takes the cube, the game's own
// objects and all.
#include "tools/levelkit.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

void BM_PlayNivel10(benchmark::State& state) {
    std::string err;
    const auto level = levelkit::load_level("NIVEL_10", err);
    eng::InputScript script;
    if (!level || !levelkit::read_script(std::string(BENCH_SOLUTION_DIR) + "/NIVEL_10.solution", script, err)) {
        state.SkipWithError(err.c_str());
        return;
    }
    const levelkit::Run run = levelkit::play(*level, script);
    if (!run.won) {
        state.SkipWithError("NIVEL_10's recorded run does not win");
        return;
    }
    const std::vector<eng::InputEvent> none;
    int64_t frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        levelkit::Sim sim(*level);
        state.ResumeTiming();
        for (int f = 1; f <= run.end_frame; ++f) {
            auto it = script.find(static_cast<uint64_t>(f));
            sim.w->frame(it == script.end() ? none : it->second);
        }
        frames += run.end_frame;
    }
    state.counters["frames"] = run.end_frame;
    state.counters["frames_per_second"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PlayNivel10)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
