// Renders sounds on background threads, in the order the caller gives (the
// game puts its menu loop first), so the first frame isn't held up by the
// synthesiser. A sound wanted early jumps the queue.
//
// A sound that plays once is made in two passes: one finds its level (its
// loudest sample), the other writes it from its start, and what is written
// can be played at once, the writing staying far ahead of the playing. The
// levels of the songs named to measure_ahead() are found in the background
// beforehand, so such a song can start within milliseconds of being asked
// for.
#pragma once

#include "platform/audio/catalogue.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace audio {

class SoundBank {
public:
    // Called on a render thread once a sound's start can be played (its
    // first second is written), every few seconds written after that, once
    // it is all rendered, or once it has failed.
    using Ready = std::function<void(const std::string& name)>;

    explicit SoundBank(std::string dir, int rate = kSampleRate);
    ~SoundBank();
    SoundBank(const SoundBank&) = delete;
    SoundBank& operator=(const SoundBank&) = delete;

    // Queues `names` in that order and starts `threads` render threads.
    void start(const std::vector<std::string>& names, int threads, Ready ready = {});
    // Finds the levels of these sounds on a thread of its own, after one
    // another (loops and unknown names are passed over).
    void measure_ahead(const std::vector<std::string>& names);
    // Cancels what hasn't finished and joins the threads.
    void stop();

    // The sound, or null while none of it can be played yet (or it failed).
    // Its samples past rendered() are still being written.
    std::shared_ptr<const Pcm> get(const std::string& name) const;
    // Sample frames of the sound written so far (all of them once settled).
    long rendered(const std::string& name) const;
    // Sample frames written before the start of a sound is given out.
    static constexpr long kPlayableFrames = kSampleRate;
    // Sample frames written between two calls of the ready function after
    // the first, while a sound is written.
    static constexpr long kTellEvery = 4 * kSampleRate;
    // Rendered or failed: asking again changes nothing.
    bool settled(const std::string& name) const;
    // Why the sound failed ("" when it didn't).
    std::string error(const std::string& name) const;
    // Moves the sound to the front of the queue (queues it if it wasn't).
    void hurry(const std::string& name);
    // Lets go of a sound (the caller keeps its copy while it plays): a
    // queued one leaves the queue, one being rendered is let go when done.
    // Asked for again, it is rendered again.
    void forget(const std::string& name);
    // Blocks until the sound is settled; null when it failed.
    std::shared_ptr<const Pcm> wait(const std::string& name);
    void wait_all();
    // Wall-clock milliseconds its render took (0 until settled).
    double render_ms(const std::string& name) const;

private:
    enum class State { Queued, Rendering, Done, Failed };
    struct Entry {
        State state = State::Queued;
        std::shared_ptr<const Pcm> pcm;
        std::string err;
        double ms = 0;
        long rendered = 0;
        bool drop = false;   // let go once rendered
    };

    void work();
    void measure_work(std::vector<std::string> names);
    // Renders one sound into `pcm`, giving out a sound that plays once while
    // it is written. False, with `err`, when it failed.
    bool render(const std::string& name, const std::shared_ptr<Pcm>& pcm, std::string& err);
    void enqueue_front(const std::string& name);  // with mu_ held

    std::string dir_;
    int rate_;
    Ready ready_;
    mutable std::mutex mu_;
    std::condition_variable cv_;
    std::map<std::string, Entry> entries_;
    std::deque<std::string> queue_;
    std::vector<std::thread> threads_;
    std::thread measurer_;
    std::map<std::string, Level> levels_;
    std::atomic<bool> cancel_{false};
    bool stopping_ = false;
};

} // namespace audio
