#include "platform/sdl/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "platform/core/types.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <thread>

namespace eng {

namespace {
constexpr int kChannels = 16;
constexpr int kBytesPerFrame = 4;  // 16-bit stereo
} // namespace

SdlAudio::SdlAudio(std::string songs_dir)
    : dir_(std::move(songs_dir)), bank_(std::make_unique<audio::SoundBank>(dir_)) {}

SdlAudio::~SdlAudio() { close(); }

uint64_t SdlAudio::now_ms() { return SDL_GetTicks64(); }

bool SdlAudio::open(const std::vector<std::string>& order, const std::vector<std::string>& songs) {
    if (open_) return true;
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            std::fprintf(stderr, "sound: %s\n", SDL_GetError());
            return false;
        }
        owns_subsystem_ = true;
    }
    // No format changes allowed: SDL converts, so chunks stay in our format.
    if (Mix_OpenAudioDevice(audio::kSampleRate, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
        std::fprintf(stderr, "sound: %s\n", Mix_GetError());
        if (owns_subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        owns_subsystem_ = false;
        return false;
    }
    channels_ = Mix_AllocateChannels(kChannels);
    {
        std::lock_guard<std::mutex> lock(mu_);
        open_ = true;
        // Sounds asked for before the device opened are heard from now on.
        for (Voice& v : voices_) {
            v.pending = true;
            v.channel = -1;
        }
    }
    // Two render threads: the sounds named ahead are short but for the menu
    // loop, which comes first, and a song asked for meanwhile (a game
    // resumed in a level) jumps the queue onto the other one instead of
    // waiting for the loop.
    kept_ = std::set<std::string>(order.begin(), order.end());
    bank_->start(order, 2, [this](const std::string& n) { on_ready(n); });
    bank_->measure_ahead(songs);
    std::lock_guard<std::mutex> lock(mu_);
    for (Voice& v : voices_) bank_->hurry(v.name);
    return true;
}

void SdlAudio::close() {
    bank_->stop();  // not under mu_: a render thread may be waiting for it
    std::lock_guard<std::mutex> lock(mu_);
    if (open_) {
        Mix_HaltChannel(-1);
        for (Voice& v : voices_) release(v);
        voices_.clear();
        for (auto& [name, l] : loaded_)
            if (l.chunk) Mix_FreeChunk(l.chunk);
        loaded_.clear();
        Mix_CloseAudio();
        counters_.clear();
        if (owns_subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        owns_subsystem_ = false;
        open_ = false;
    }
    bank_ = std::make_unique<audio::SoundBank>(dir_);
}

Mix_Chunk* SdlAudio::chunk_for(const std::string& name) {
    auto it = loaded_.find(name);
    if (it != loaded_.end()) return it->second.chunk;
    auto pcm = bank_->get(name);
    if (!pcm || pcm->samples.empty()) return nullptr;
    // Still being written: wanted after all, should it have been let go.
    if (!bank_->settled(name)) bank_->hurry(name);
    // The chunk points into the rendered samples, which `loaded_` keeps alive.
    auto* data = reinterpret_cast<Uint8*>(const_cast<int16_t*>(pcm->samples.data()));
    Mix_Chunk* c = Mix_QuickLoad_RAW(data, static_cast<Uint32>(pcm->samples.size() * sizeof(int16_t)));
    if (!c) return nullptr;
    loaded_[name] = {pcm, c};
    return c;
}

void SdlAudio::drop_idle(const std::string& keep) {
    for (auto it = loaded_.begin(); it != loaded_.end();) {
        const std::string& n = it->first;
        const bool heard = n == keep || kept_.count(n) ||
                           std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.name == n; });
        if (heard) {
            ++it;
            continue;
        }
        if (it->second.chunk) Mix_FreeChunk(it->second.chunk);   // the header; the samples go with the last copy
        bank_->forget(n);
        it = loaded_.erase(it);
    }
}

void SdlAudio::release(Voice& v) {
    if (v.own_chunk && v.chunk) Mix_FreeChunk(v.chunk);  // frees the header only
    v.chunk = nullptr;
    v.own_chunk = false;
    v.channel = -1;
}

void SdlAudio::start_voice(Voice& v) {
    if (v.loop) {
        v.pending = false;
        play_from(v, 0);
        return;
    }
    // Started late, while the game ran on: join where its frames have taken
    // the sound. (A song holds the game's frames until it can sound.)
    long late = static_cast<long>((frames_ - v.start_frame) * uint64_t(audio::kSampleRate) / eng::kFps);
    if (late <= audio::kSampleRate / 20) late = 0;
    const long skip = static_cast<long>(v.from * audio::kSampleRate) + late;
    // A song still being written starts once the writing is well past the
    // point it starts at; until then it stays pending.
    if (!written_past(v.name, skip)) return;
    v.pending = false;
    play_from(v, skip);
}

bool SdlAudio::written_past(const std::string& name, long frame) const {
    auto it = loaded_.find(name);
    if (it == loaded_.end()) return false;
    const long total = it->second.pcm->frames();
    return bank_->rendered(name) >= std::min(total, frame + audio::SoundBank::kPlayableFrames);
}

void SdlAudio::play_from(Voice& v, long skip) {
    Mix_Chunk* whole = chunk_for(v.name);
    if (!whole) return;
    Mix_Chunk* c = whole;
    v.offset = 0;
    if (skip > 0) {
        const auto& pcm = loaded_[v.name].pcm;
        if (skip >= pcm->frames()) return;  // it would already be over
        auto* data = reinterpret_cast<Uint8*>(const_cast<int16_t*>(pcm->samples.data()));
        c = Mix_QuickLoad_RAW(data + skip * kBytesPerFrame,
                              static_cast<Uint32>((pcm->frames() - skip) * kBytesPerFrame));
        if (!c) return;
        v.own_chunk = true;
        v.offset = skip;
    }
    int ch = Mix_PlayChannel(-1, c, v.loop ? -1 : 0);
    if (ch < 0) {
        // Every channel busy: add some rather than drop the sound.
        channels_ = Mix_AllocateChannels(channels_ + 8);
        ch = Mix_PlayChannel(-1, c, v.loop ? -1 : 0);
    }
    if (ch < 0) {
        if (v.own_chunk) Mix_FreeChunk(c);
        v.own_chunk = false;
        return;
    }
    // A voice that had this channel before has finished.
    for (Voice& o : voices_)
        if (&o != &v && o.channel == ch) release(o);
    v.channel = ch;
    v.chunk = c;
    if (!v.loop && v.number >= 0) {
        // Counts what the mixer takes of the sound, so its place can be
        // checked against the frames the game has run.
        counters_.push_back(std::make_unique<std::atomic<long>>(0));
        v.mixed = counters_.back().get();
        Mix_RegisterEffect(ch, &SdlAudio::count_mixed, nullptr, v.mixed);
    }
}

void SdlAudio::count_mixed(int, void*, int len, void* counter) {
    static_cast<std::atomic<long>*>(counter)->fetch_add(len, std::memory_order_relaxed);
}

double SdlAudio::heard_seconds(const Voice& v) const {
    return double(v.offset + v.mixed->load(std::memory_order_relaxed) / kBytesPerFrame) / audio::kSampleRate;
}

void SdlAudio::frame_end() {
    std::lock_guard<std::mutex> lock(mu_);
    if (open_) {
        for (Voice& v : voices_) {
            if (v.loop || v.pending || v.channel < 0 || !v.mixed || Mix_GetChunk(v.channel) != v.chunk) continue;
            const double due = v.from + double(frames_ - v.start_frame) / eng::kFps;
            if (!written_past(v.name, long(due * audio::kSampleRate))) continue;
            if (std::fabs(heard_seconds(v) - due) <= kMaxDrift) {
                v.drift_since_ms = 0;
                continue;
            }
            // Logic frames owed after a stall run in a burst and catch the
            // song up in no time; only a parting that lasts is mended.
            const uint64_t now = now_ms();
            if (v.drift_since_ms == 0) v.drift_since_ms = now;
            if (now - v.drift_since_ms < kDriftHoldMs) continue;
            // The song and the game parted for good (the whole process was
            // held up, sound and all): the song moves to where the game is.
            v.drift_since_ms = 0;
            Mix_HaltChannel(v.channel);
            release(v);
            play_from(v, long(due * audio::kSampleRate));
        }
    }
    ++frames_;
}

double SdlAudio::position(int number) {
    std::lock_guard<std::mutex> lock(mu_);
    for (const Voice& v : voices_)
        if (v.number == number && v.mixed && v.channel >= 0) return heard_seconds(v);
    return -1;
}

void SdlAudio::reap() {
    const uint64_t now = now_ms();
    auto done = [&](Voice& v) {
        if (v.pending) return false;
        if (open_) {
            bool over = v.channel < 0 || !Mix_Playing(v.channel) || Mix_GetChunk(v.channel) != v.chunk;
            if (over) release(v);
            return over;
        }
        return !v.loop && now - v.started_ms >= v.length_ms;
    };
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(), done), voices_.end());
}

void SdlAudio::play(const SoundInfo& s, bool loop, double from) {
    std::lock_guard<std::mutex> lock(mu_);
    reap();
    if (s.number >= 0) {
        // Again while it plays: start over, one copy.
        for (Voice& v : voices_) {
            if (v.number != s.number) continue;
            if (open_ && v.channel >= 0 && Mix_GetChunk(v.channel) == v.chunk) Mix_HaltChannel(v.channel);
            release(v);
        }
        voices_.erase(std::remove_if(voices_.begin(), voices_.end(),
                                     [&](const Voice& v) { return v.number == s.number; }),
                      voices_.end());
    }
    if (open_ && !kept_.count(s.name)) drop_idle(s.name);
    if (s.name == prepared_) prepared_.clear();
    Voice v;
    v.number = s.number;
    v.name = s.name;
    v.start_frame = frames_;
    v.loop = loop;
    v.from = loop ? 0 : std::max(0.0, from);
    v.started_ms = now_ms();
    if (!open_) {
        if (s.number < 0) return;  // nobody will ask about it
        double secs = s.frames > 0 ? static_cast<double>(s.frames) / 30.0 : 0.0;
        if (secs <= 0) {
            std::string err;
            if (!audio::sound_seconds(dir_, s.name, secs, err)) secs = 0;
        }
        v.length_ms = static_cast<uint64_t>(std::max(0.0, secs - v.from) * 1000.0);
        v.pending = false;
        voices_.push_back(v);
        return;
    }
    if (chunk_for(s.name)) {
        voices_.push_back(v);
        start_voice(voices_.back());
        if (voices_.back().pending) bank_->hurry(s.name);   // still being written: it starts when it can
        else if (voices_.back().channel < 0) voices_.pop_back();
        return;
    }
    if (bank_->settled(s.name)) {
        std::string err = bank_->error(s.name);
        if (!err.empty()) std::fprintf(stderr, "sound: %s\n", err.c_str());
        return;  // failed: silent, and not playing
    }
    bank_->hurry(s.name);
    voices_.push_back(v);
}

void SdlAudio::on_ready(const std::string& name) {
    std::lock_guard<std::mutex> lock(mu_);
    if (!open_) return;
    bool failed = !bank_->get(name);
    for (Voice& v : voices_) {
        if (!v.pending || v.name != name) continue;
        if (failed) v.pending = false;
        else if (chunk_for(name)) start_voice(v);
    }
    if (failed) {
        bool asked = std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.name == name; });
        if (asked) std::fprintf(stderr, "sound: %s\n", bank_->error(name).c_str());
    }
    // Voices that could not start (or would already be over) are done.
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(),
                                 [&](const Voice& v) { return v.name == name && !v.pending && v.channel < 0; }),
                  voices_.end());
}

void SdlAudio::prepare(const std::string& name) {
    std::lock_guard<std::mutex> lock(mu_);
    if (!open_ || kept_.count(name) || loaded_.count(name) || name == prepared_) return;
    reap();
    drop_idle(name);
    if (!prepared_.empty() && !loaded_.count(prepared_)) bank_->forget(prepared_);
    prepared_ = name;
    bank_->hurry(name);
}

void SdlAudio::stop(int number) {
    std::lock_guard<std::mutex> lock(mu_);
    for (Voice& v : voices_) {
        if (v.number != number) continue;
        if (open_ && v.channel >= 0 && Mix_GetChunk(v.channel) == v.chunk) Mix_HaltChannel(v.channel);
        release(v);
    }
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.number == number; }),
                  voices_.end());
}

bool SdlAudio::pending() {
    std::lock_guard<std::mutex> lock(mu_);
    return std::any_of(voices_.begin(), voices_.end(),
                       [](const Voice& v) { return v.pending && !v.loop && v.number >= 0; });
}

bool SdlAudio::playing(int number) {
    std::lock_guard<std::mutex> lock(mu_);
    reap();
    return std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.number == number; });
}

} // namespace eng
