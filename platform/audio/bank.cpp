/*
 * Render threads take names from a shared queue, and each sound's progress, result and error are
 * kept in its entry. One mutex guards the entries, the queue and the measured levels, and is let
 * go during the slow work of loading, measuring and writing. One condition variable serves both
 * the render threads waiting for work and the callers waiting for a sound. After stop() has joined
 * the threads, start() can launch new ones.
 */
#include "platform/audio/bank.h"

#include "platform/audio/score.h"

#include <algorithm>
#include <chrono>

namespace audio {

SoundBank::SoundBank(std::string dir, int rate) : dir_(std::move(dir)), rate_(rate) {}

SoundBank::~SoundBank() { stop(); }

void SoundBank::start(const std::vector<std::string>& names, int threads, Ready ready) {
    std::lock_guard<std::mutex> lock(mu_);
    if (!threads_.empty()) return;
    ready_ = std::move(ready);
    for (const std::string& n : names) {
        // A name that already has an entry, in whatever state, is passed over, so a duplicate in
        // the list is queued once.
        if (entries_.count(n)) continue;
        entries_[n];
        queue_.push_back(n);
    }
    stopping_ = false;
    cancel_ = false;
    for (int i = 0; i < std::max(1, threads); ++i) threads_.emplace_back([this] { work(); });
}

void SoundBank::measure_ahead(const std::vector<std::string>& names) {
    std::lock_guard<std::mutex> lock(mu_);
    // Only one measuring thread at a time, and only while render threads exist; a second call
    // before stop() does nothing.
    if (measurer_.joinable() || stopping_ || threads_.empty()) return;
    measurer_ = std::thread([this, names] { measure_work(names); });
}

void SoundBank::measure_work(std::vector<std::string> names) {
    for (const std::string& name : names) {
        if (cancel_) return;
        {
            std::lock_guard<std::mutex> lock(mu_);
            // Already measured, here or by render(), which stores its levels in the same map.
            if (levels_.count(name)) continue;
        }
        Score sc;
        std::string err;
        // A score that can't be read is skipped silently here; render() reports the error if the
        // sound is asked for.
        if (!load_score(dir_, name, sc, err) || sc.loop) continue;
        Level level;
        if (!measure_level(sc, rate_, level, &cancel_)) return;
        std::lock_guard<std::mutex> lock(mu_);
        levels_[name] = level;
    }
}

bool SoundBank::render(const std::string& name, const std::shared_ptr<Pcm>& pcm, std::string& err) {
    Score sc;
    if (!load_score(dir_, name, sc, err)) return false;
    pcm->rate = rate_;
    pcm->loop = sc.loop;
    auto stopped = [&] {
        err = sc.file + ": rendering stopped";
        return false;
    };
    // A loop is rendered whole before anyone gets it: its entry has no samples and a rendered
    // count of 0 until work() stores the result.
    if (sc.loop) return render_score_pcm16(sc, rate_, pcm->samples, &cancel_) || stopped();
    Level level;
    bool known = false;
    {
        std::lock_guard<std::mutex> lock(mu_);
        if (auto it = levels_.find(name); it != levels_.end()) {
            level = it->second;
            known = true;
        }
    }
    if (!known) {
        if (!measure_level(sc, rate_, level, &cancel_)) return stopped();
        std::lock_guard<std::mutex> lock(mu_);
        levels_[name] = level;
    }
    const long frames = sample_count(sc, rate_);
    // Full size before the first write: the samples are shared with players while they are being
    // filled, so the vector must not grow and move them.
    pcm->samples.assign(static_cast<size_t>(2 * frames), 0);
    // A sound shorter than the usual head start is given out once all its frames are written.
    const long playable = std::min(frames, kPlayableFrames);
    // Told when the start can be played, then every few seconds written, so
    // a sound asked to start partway starts soon after the writing passes.
    long told = 0;
    auto progress = [&](long done) {
        {
            std::lock_guard<std::mutex> lock(mu_);
            Entry& e = entries_[name];
            e.rendered = done;
            if (!e.pcm && done >= playable) e.pcm = pcm;
        }
        // The last report, at done == frames, is left to work(), which makes it after the entry is
        // marked Done. Before that, the first call comes at one second's worth of frames or just
        // past it, and the next at least four seconds' worth later.
        if (done >= playable && done < frames && (told == 0 || done - told >= kTellEvery)) {
            told = done;
            cv_.notify_all();
            if (ready_ && !cancel_) ready_(name);
        }
    };
    return write_at_level(sc, rate_, level, pcm->samples.data(), progress, &cancel_) || stopped();
}

void SoundBank::stop() {
    {
        // The flags change under the lock, so a render thread can't check them, miss the change
        // and then sleep through the notify below.
        std::lock_guard<std::mutex> lock(mu_);
        stopping_ = true;
        cancel_ = true;
    }
    cv_.notify_all();
    // Joined without the lock, because the threads need it to finish their current sound.
    for (auto& t : threads_) t.join();
    threads_.clear();
    if (measurer_.joinable()) measurer_.join();
    // Anything left unrendered counts as failed, so waiters return.
    std::lock_guard<std::mutex> lock(mu_);
    for (auto& [name, e] : entries_) {
        if (e.state == State::Queued || e.state == State::Rendering) {
            e.state = State::Failed;
            e.err = name + ": not rendered (sound closed)";
        }
    }
    queue_.clear();
    cv_.notify_all();
}

void SoundBank::work() {
    for (;;) {
        std::string name;
        {
            std::unique_lock<std::mutex> lock(mu_);
            cv_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
            if (stopping_) return;
            name = queue_.front();
            queue_.pop_front();
            // Marked in the same locked step that takes it off the queue, so forget() sees it
            // either as queued or as rendering.
            entries_[name].state = State::Rendering;
        }
        auto t0 = std::chrono::steady_clock::now();
        auto pcm = std::make_shared<Pcm>();
        std::string err;
        bool ok = render(name, pcm, err);
        double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        {
            std::lock_guard<std::mutex> lock(mu_);
            Entry& e = entries_[name];
            e.ms = ms;
            // forget() was called during the render. With the entry gone, a later request starts
            // afresh.
            if (e.drop) {
                entries_.erase(name);
            } else if (ok) {
                e.state = State::Done;
                e.pcm = std::move(pcm);
                e.rendered = e.pcm->frames();
            } else {
                e.state = State::Failed;
                // render() may already have given out the start, so a failure takes it back.
                // Whoever holds a pointer to it keeps those samples alive.
                e.pcm = nullptr;
                e.rendered = 0;
                e.err = err;
            }
        }
        cv_.notify_all();
        // Called without the lock, so the callback may itself call get(), rendered() or other
        // methods that take it.
        if (ready_ && !cancel_) ready_(name);
    }
}

std::shared_ptr<const Pcm> SoundBank::get(const std::string& name) const {
    std::lock_guard<std::mutex> lock(mu_);
    auto it = entries_.find(name);
    return it == entries_.end() ? nullptr : it->second.pcm;
}

long SoundBank::rendered(const std::string& name) const {
    std::lock_guard<std::mutex> lock(mu_);
    auto it = entries_.find(name);
    return it == entries_.end() ? 0 : it->second.rendered;
}

bool SoundBank::settled(const std::string& name) const {
    std::lock_guard<std::mutex> lock(mu_);
    auto it = entries_.find(name);
    return it != entries_.end() && (it->second.state == State::Done || it->second.state == State::Failed);
}

std::string SoundBank::error(const std::string& name) const {
    std::lock_guard<std::mutex> lock(mu_);
    auto it = entries_.find(name);
    return it == entries_.end() ? std::string() : it->second.err;
}

double SoundBank::render_ms(const std::string& name) const {
    std::lock_guard<std::mutex> lock(mu_);
    auto it = entries_.find(name);
    return it == entries_.end() ? 0.0 : it->second.ms;
}

void SoundBank::enqueue_front(const std::string& name) {
    // An unknown name gets a new entry here, Queued by default, and so goes on to be put in the
    // queue.
    auto& e = entries_[name];
    e.drop = false;   // wanted after all
    if (e.state != State::Queued) return;
    // Removed before it is put in front, so the queue holds a name once and two threads don't
    // render the same sound. With a, b, c queued, hurrying c gives c, a, b.
    queue_.erase(std::remove(queue_.begin(), queue_.end(), name), queue_.end());
    queue_.push_front(name);
}

void SoundBank::forget(const std::string& name) {
    std::lock_guard<std::mutex> lock(mu_);
    auto it = entries_.find(name);
    if (it == entries_.end()) return;
    // The render thread still reports into this entry, so it is only marked; work() erases it at
    // the end unless enqueue_front() clears the mark first.
    if (it->second.state == State::Rendering) {
        it->second.drop = true;
        return;
    }
    if (it->second.state == State::Queued) queue_.erase(std::remove(queue_.begin(), queue_.end(), name), queue_.end());
    entries_.erase(it);
}

void SoundBank::hurry(const std::string& name) {
    {
        std::lock_guard<std::mutex> lock(mu_);
        if (stopping_) return;
        enqueue_front(name);
    }
    cv_.notify_one();
}

std::shared_ptr<const Pcm> SoundBank::wait(const std::string& name) {
    std::unique_lock<std::mutex> lock(mu_);
    // Nothing more will be rendered, so hand back what there is instead of blocking.
    if (stopping_) {
        auto it = entries_.find(name);
        return it == entries_.end() ? nullptr : it->second.pcm;
    }
    enqueue_front(name);
    if (threads_.empty()) {
        // Not started: render here rather than wait for nobody.
        lock.unlock();
        auto pcm = std::make_shared<Pcm>();
        std::string err;
        bool ok = render_sound(dir_, name, *pcm, err, rate_, &cancel_);
        lock.lock();
        Entry& e = entries_[name];
        // enqueue_front() put the name in the queue above; taken out again, it won't be rendered a
        // second time by threads started later.
        queue_.erase(std::remove(queue_.begin(), queue_.end(), name), queue_.end());
        e.state = ok ? State::Done : State::Failed;
        if (ok) e.pcm = pcm;
        else e.err = err;
        return e.pcm;
    }
    cv_.notify_all();
    // A sound whose start can already be played doesn't end the wait; only a finished or failed
    // one does.
    cv_.wait(lock, [&] {
        const Entry& e = entries_[name];
        return e.state == State::Done || e.state == State::Failed;
    });
    return entries_[name].pcm;
}

void SoundBank::wait_all() {
    std::unique_lock<std::mutex> lock(mu_);
    // Without threads the queued sounds would never settle, and this would block for good.
    if (threads_.empty()) return;
    cv_.wait(lock, [&] {
        for (const auto& [n, e] : entries_)
            if (e.state == State::Queued || e.state == State::Rendering) return false;
        return true;
    });
}

} // namespace audio
