// Turns a score into sound: every note is rendered on its own (oscillators,
// envelope, filter) into its instrument's bus, each bus gets its echo and
// reverb send, and the mix is normalised to the score's level. A looping
// score wraps everything that rings past its end (release tails, echoes,
// reverb) back into its start, so the loop joins without a click.
#pragma once

#include "platform/audio/score.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace audio {

constexpr int kSampleRate = 44100;

// One note to play, after patterns, chords and sections are worked out.
struct Event {
    int instrument = 0;
    double start = 0, gate = 0;  // seconds
    float midi = 0;              // pitch as a MIDI note number (drums: unused)
    float velocity = 1;
    uint32_t seed = 1;           // for the noise in this note
};

// Every note of the score, grouped by instrument, each group in time order.
std::vector<Event> events_of(const Score& sc);

// Length of the rendered sound in sample frames.
long sample_count(const Score& sc, int rate);

// Interleaved stereo floats, peak at the score's level. Returns false (and
// leaves `stereo` unspecified) when `cancel` becomes true midway.
bool render_score(const Score& sc, int rate, std::vector<float>& stereo,
                  const std::atomic<bool>* cancel = nullptr);

// Interleaved stereo 16-bit samples ready for a sound card.
void to_pcm16(const std::vector<float>& stereo, std::vector<int16_t>& out);

// The level a score that plays once is brought to, which takes mixing it
// all once: its loudest sample sets it.
struct Level {
    float pre = 0;    // into the glue (0: none)
    float gain = 0;   // after it (0: silent)
};
bool measure_level(const Score& sc, int rate, Level& level, const std::atomic<bool>* cancel = nullptr);

// The sound of a score that plays once, at `level`, written block by block
// into `out` (2 * sample_count values), in order from its start; `progress`
// is told the sample frames written after each block, so the start can be
// played while the rest is made.
bool write_at_level(const Score& sc, int rate, const Level& level, int16_t* out,
                    const std::function<void(long)>& progress, const std::atomic<bool>* cancel = nullptr);

// render_score then to_pcm16, the same samples, made a block at a time for a
// score that plays once: it needs memory for the sound and a few blocks,
// not for the whole mix in floats and its buses (it takes twice the time).
bool render_score_pcm16(const Score& sc, int rate, std::vector<int16_t>& out,
                        const std::atomic<bool>* cancel = nullptr);

} // namespace audio
