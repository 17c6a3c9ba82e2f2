/*
 * Keeps time for sounds in frames instead of playing them. Starting a sound adds an entry to
 * playing_, sound_playing only looks for its number there, and frame_end has to run once a frame
 * to count entries down and drop the finished ones.
 */
#include "platform/headless/headless_services.h"

#include "platform/core/types.h"

#include <algorithm>

namespace eng {

void HeadlessServices::sound_play(const SoundInfo& s, bool loop) {
    if (s.number < 0) return;  // only numbered sounds can be asked about
    // A sound asked to play again while it plays starts over.
    sound_stop(s.number);
    // A length that isn't positive is kept as -1: frame_end counts down only values above 0 and
    // drops only 0, so such a sound lasts until sound_stop.
    playing_.push_back({s.number, s.frames > 0 ? s.frames : -1, loop});
}

void HeadlessServices::sound_play_from(const SoundInfo& s, double seconds) {
    sound_play(s, false);
    if (s.number < 0 || s.frames <= 0) return;
    // With 90 frames and 60 skipped, 30 are left on the entry just pushed.
    const int skipped = static_cast<int>(seconds * kFps);
    if (skipped >= s.frames) sound_stop(s.number);   // it would already be over
    else playing_.back().frames_left -= skipped;
}

void HeadlessServices::sound_stop(int number) {
    playing_.erase(std::remove_if(playing_.begin(), playing_.end(),
                                  [&](const Playing& p) { return p.number == number; }),
                   playing_.end());
}

bool HeadlessServices::sound_playing(int number) {
    return std::any_of(playing_.begin(), playing_.end(),
                       [&](const Playing& p) { return p.number == number; });
}

void HeadlessServices::frame_end() {
    for (auto& p : playing_) {
        if (!p.loop && p.frames_left > 0) --p.frames_left;
    }
    playing_.erase(std::remove_if(playing_.begin(), playing_.end(),
                                  [](const Playing& p) { return !p.loop && p.frames_left == 0; }),
                   playing_.end());
}

} // namespace eng
