/*
 * Each request for a sound parses its score first; a length is then worked out from the sample
 * count alone, while a render goes on to fill a Pcm, which write_wav() can save. Failures come
 * back as false with a message, except in sound_length_frames(), which prints it and returns 0.
 */
#include "platform/audio/catalogue.h"

#include "platform/core/types.h"

#include <cmath>
#include <cstdio>
#include <fstream>

namespace audio {

bool sound_seconds(const std::string& dir, const std::string& name, double& seconds, std::string& err) {
    Score sc;
    if (!load_score(dir, name, sc, err)) return false;
    // The rendered length, so frames agree with what is heard.
    seconds = static_cast<double>(sample_count(sc, kSampleRate)) / kSampleRate;
    return true;
}

int frames_for_seconds(double seconds) {
    // The small subtraction keeps rounding noise from adding a frame: at 30 fps 2.01 s is 60.3 and
    // gives 61, but 60.0000000001 stays 60.
    return static_cast<int>(std::ceil(seconds * eng::kFps - 1e-9));
}

int sound_length_frames(const std::string& dir, const std::string& name) {
    double s = 0;
    std::string err;
    if (!sound_seconds(dir, name, s, err)) {
        std::fprintf(stderr, "%s\n", err.c_str());
        return 0;
    }
    return frames_for_seconds(s);
}

bool render_sound(const std::string& dir, const std::string& name, Pcm& out, std::string& err, int rate,
                  const std::atomic<bool>* cancel) {
    Score sc;
    if (!load_score(dir, name, sc, err)) return false;
    if (!render_score_pcm16(sc, rate, out.samples, cancel)) {
        err = sc.file + ": rendering stopped";
        return false;
    }
    out.rate = rate;
    out.loop = sc.loop;
    return true;
}

namespace {
void put32(std::ofstream& f, uint32_t v) {
    // Low byte first, as WAV requires, whatever the machine's own byte order.
    char b[4] = {char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
    f.write(b, 4);
}
void put16(std::ofstream& f, uint16_t v) {
    char b[2] = {char(v), char(v >> 8)};
    f.write(b, 2);
}
} // namespace

bool write_wav(const std::string& path, const Pcm& pcm) {
    std::ofstream f(path, std::ios::binary);
    if (!f) return false;
    const uint32_t bytes = static_cast<uint32_t>(pcm.samples.size() * 2);
    f.write("RIFF", 4);
    // The size of all that follows this field: 4 for WAVE, 24 for the format chunk, 8 for the data
    // header, then the samples. 100 stereo frames are 400 bytes, so 436.
    put32(f, 36 + bytes);
    f.write("WAVEfmt ", 8);
    put32(f, 16);
    put16(f, 1);
    put16(f, 2);
    put32(f, static_cast<uint32_t>(pcm.rate));
    put32(f, static_cast<uint32_t>(pcm.rate) * 4);
    put16(f, 4);
    put16(f, 16);
    f.write("data", 4);
    put32(f, bytes);
    for (int16_t s : pcm.samples) put16(f, static_cast<uint16_t>(s));
    return static_cast<bool>(f);
}

} // namespace audio
