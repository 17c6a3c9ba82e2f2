// Plays the game's synthesised sounds through SDL2_mixer. The sounds the
// game names when the device opens are rendered in the background
// (audio::SoundBank) at once and kept; any other is rendered when asked for,
// and let go when another such sound is asked for while nothing plays it, so
// memory holds what can be heard and not every song of the game.
// Each becomes one Mix_Chunk that plays on a mixer channel.
// Every playing copy is remembered with its sound number, so stop and
// is-playing work by number as the game asks.
//
// A sound asked for before it is rendered is moved to the front of the
// render queue and counts as playing at once; when it can sound it starts
// where the game's frames have taken it by then (a loop starts from its
// beginning). A song plays while it is still being written, once the
// writing is a second past where it starts (the bank writes some 150 times
// faster than it plays); with its level found ahead that is a few
// milliseconds after it is asked for. Until then it is pending(): the
// window loop runs no logic frame meanwhile, so the song sounds from the
// level's first frame, and a level and its song keep together even on a
// slow machine.
//
// Without a sound device (open() failed or never called) nothing is heard
// but is-playing still answers from each sound's length, so the game behaves
// the same.
#pragma once

#include "platform/audio/bank.h"
#include "platform/core/services.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace eng {

class SdlAudio {
public:
    // `songs_dir` holds the scores (the game's asset_dir() + "/songs").
    explicit SdlAudio(std::string songs_dir);
    ~SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // Opens the sound device (44.1 kHz stereo) and starts rendering the
    // sounds of `order`, in that order (others are rendered when asked for),
    // and finding the levels of `songs`, so each starts at once when asked
    // for. False when there is no device; the rest keeps working silently.
    bool open(const std::vector<std::string>& order = {}, const std::vector<std::string>& songs = {});
    void close();
    bool is_open() const { return open_; }

    // Numbered sounds restart rather than stack; unnumbered ones (the coin,
    // the victory) may overlap themselves.
    // `from`: seconds into a sound played once, to start there.
    void play(const SoundInfo& s, bool loop, double from = 0);
    // Stops every playing copy of sound `number`; nothing if none plays.
    void stop(int number);
    bool playing(int number);
    // A song (a numbered sound played once) was asked for and its render is
    // not done: it cannot sound yet.
    bool pending();
    // Renders sound `name` now, so that it plays at once when asked for; a
    // sound prepared before it and never played is let go.
    void prepare(const std::string& name);
    // Called after every logic frame. A song whose place has drifted from
    // the frames run since it started, by more than kMaxDrift, is moved to
    // where the game is, so a level and its song stay together.
    void frame_end();
    // Seconds of sound `number` handed to the device so far (-1: none plays
    // that is followed; loops and effects without a number are not).
    double position(int number);
    // Beyond what the mixer's blocks and the drawing's pacing account for,
    // for longer than a burst of owed logic frames takes.
    static constexpr double kMaxDrift = 2.0 / 30;
    static constexpr uint64_t kDriftHoldMs = 100;

    const audio::SoundBank& bank() const { return *bank_; }
    // Blocks until every queued sound is rendered (tests and tools).
    void wait_rendered() { bank_->wait_all(); }
    // Blocks until sound `name` is rendered, rendering it next: for a caller
    // that would rather wait than have a song start late.
    void wait_for(const std::string& name) { bank_->wait(name); }

private:
    struct Voice {
        int number = -1;
        std::string name;
        bool loop = false;
        bool pending = true;       // waiting for its render
        int channel = -1;          // -1: pending, or no device
        Mix_Chunk* chunk = nullptr;
        bool own_chunk = false;    // made for a late start; freed with the voice
        uint64_t started_ms = 0;
        uint64_t length_ms = 0;    // for is-playing without a device (0: unknown)
        uint64_t start_frame = 0;  // logic frames run when it was asked for
        double from = 0;           // seconds into the sound it was asked to start at
        long offset = 0;           // sample frames skipped at its start
        std::atomic<long>* mixed = nullptr;   // bytes the mixer has taken (songs)
        uint64_t drift_since_ms = 0;          // when it last parted from the game (0: it hasn't)
    };
    struct Loaded {
        std::shared_ptr<const audio::Pcm> pcm;
        Mix_Chunk* chunk = nullptr;
    };

    void on_ready(const std::string& name);          // render thread
    Mix_Chunk* chunk_for(const std::string& name);   // with mu_ held
    void start_voice(Voice& v);                      // with mu_ held; may stay pending
    bool written_past(const std::string& name, long frame) const;   // with mu_ held
    void play_from(Voice& v, long skip);             // with mu_ held
    double heard_seconds(const Voice& v) const;      // with mu_ held
    static void count_mixed(int channel, void* stream, int len, void* counter);
    void release(Voice& v);                          // with mu_ held
    void reap();                                     // with mu_ held
    void drop_idle(const std::string& keep);         // with mu_ held, reaped
    static uint64_t now_ms();

    std::string dir_;
    std::unique_ptr<audio::SoundBank> bank_;
    std::mutex mu_;
    bool open_ = false, owns_subsystem_ = false;
    int channels_ = 0;
    std::map<std::string, Loaded> loaded_;
    std::set<std::string> kept_;   // rendered ahead and never dropped
    std::string prepared_;         // rendered for the next room, not yet played
    uint64_t frames_ = 0;          // logic frames run
    std::vector<std::unique_ptr<std::atomic<long>>> counters_;
    std::vector<Voice> voices_;
};

} // namespace eng
