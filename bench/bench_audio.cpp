// How long the synthesiser takes: each sound rendered alone, reading a
// sound's length without rendering it, and the start-up render of what the
// game renders ahead, on background threads (with how soon the menu loop is
// ready).
#include "objects/sounds.h"
#include "platform/audio/bank.h"
#include "platform/audio/catalogue.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

std::string songs_dir() {
    if (const char* env = std::getenv("GAME_ASSETS"); env && *env) return std::string(env) + "/songs";
    return GAME_ASSET_DIR "/songs";
}

void BM_Render(benchmark::State& st, const char* name) {
    double secs = 0;
    for (auto _ : st) {
        audio::Pcm p;
        std::string err;
        if (!audio::render_sound(songs_dir(), name, p, err)) {
            st.SkipWithError(err.c_str());
            return;
        }
        secs = p.seconds();
        benchmark::DoNotOptimize(p.samples.data());
    }
    st.counters["audio_s"] = secs;
    st.counters["x_realtime"] = benchmark::Counter(secs * static_cast<double>(st.iterations()), benchmark::Counter::kIsRate);
}

void BM_Length(benchmark::State& st, const char* name) {
    for (auto _ : st) {
        double s = 0;
        std::string err;
        audio::sound_seconds(songs_dir(), name, s, err);
        benchmark::DoNotOptimize(s);
    }
}

// The game's start-up: every sound on the bank's threads, as the SDL back end
// starts it. Reports when the menu loop was ready and when all were.
void BM_StartupBank(benchmark::State& st) {
    const int threads = static_cast<int>(st.range(0));
    double intro_ms = 0, all_ms = 0;
    for (auto _ : st) {
        auto t0 = std::chrono::steady_clock::now();
        audio::SoundBank bank(songs_dir());
        bank.start(game::sound::render_ahead(), threads);
        bank.wait("INTRO");
        intro_ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        bank.wait_all();
        all_ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    }
    st.counters["intro_ready_ms"] = intro_ms;
    st.counters["all_ready_ms"] = all_ms;
}

const bool registered = [] {
    for (const auto& s : game::sound::all()) {
        benchmark::RegisterBenchmark((std::string("BM_Render/") + s.name).c_str(), BM_Render, s.name)
            ->Unit(benchmark::kMillisecond)->Iterations(3);
        benchmark::RegisterBenchmark((std::string("BM_Length/") + s.name).c_str(), BM_Length, s.name)
            ->Unit(benchmark::kMicrosecond);
    }
    benchmark::RegisterBenchmark("BM_StartupBank", BM_StartupBank)
        ->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
    return true;
}();

} // namespace

BENCHMARK_MAIN();
