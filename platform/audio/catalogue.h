// A sound by name: how long it lasts (read from its score without rendering
// it) and rendering it to 16-bit PCM.
#pragma once

#include "platform/audio/synth.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

namespace audio {

// Length in seconds of sound NAME, whose score is DIR/NAME.song. Only parses.
bool sound_seconds(const std::string& dir, const std::string& name, double& seconds, std::string& err);
// Length in 30 fps frames, rounded up so a sound counts as playing for all of
// it; 0 when the score can't be read (the message goes to stderr).
int sound_length_frames(const std::string& dir, const std::string& name);
int frames_for_seconds(double seconds);

struct Pcm {
    int rate = kSampleRate;
    bool loop = false;
    std::vector<int16_t> samples;  // interleaved stereo
    long frames() const { return static_cast<long>(samples.size() / 2); }
    double seconds() const { return static_cast<double>(frames()) / rate; }
};

// Reads and renders sound NAME. On failure `err` names the file and line.
bool render_sound(const std::string& dir, const std::string& name, Pcm& out, std::string& err,
                  int rate = kSampleRate, const std::atomic<bool>* cancel = nullptr);

// A canonical 16-bit stereo WAV file of `pcm`, for listening and for sox.
bool write_wav(const std::string& path, const Pcm& pcm);

} // namespace audio
