// A song or sound effect as written in assets/songs/NAME.song: instruments,
// patterns on a step grid, sections that stack patterns over a chord
// progression, and an arrangement of sections. docs/songs.md describes the
// text format; this is what the reader turns it into.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace audio {

enum class Wave { Square, Pulse, Saw, Triangle, Sine, Noise, Kick, Snare, Hat, OpenHat, Clap, Tom, Crash };

// Drums take hits (x X o), not pitches.
bool is_drum(Wave w);

struct Instrument {
    std::string name;
    Wave wave = Wave::Square;
    int line = 0;
    float vol = 0.5f, pan = 0.0f, octave = 4.0f;
    // Envelope, seconds (sustain is a level). For drums `decay` is the hit's length.
    float attack = 0.005f, decay = 0.15f, sustain = 0.7f, release = 0.12f;
    float gate = 1.0f;  // fraction of the written length the note is held
    // Low-pass filter: cutoff in Hz (0 leaves it open), resonance 0..0.95, and
    // an envelope that opens it by `fenv` times and falls back in `fdecay` s.
    float cutoff = 0.0f, reso = 0.0f, fenv = 0.0f, fdecay = 0.2f;
    float duty = 0.5f, detune = 0.0f, sub = 0.0f;
    float vib = 0.0f, vibrate = 5.5f, vibdelay = 0.25f;  // semitones, Hz, s
    float sweep = 0.0f, sweeptime = 0.0f;                // semitones over s (0: the note)
    float drive = 0.0f, crush = 0.0f, hold = 1.0f;       // saturation, bits, sample-and-hold
    float echo = 0.0f, fb = 0.35f, wet = 0.3f;           // delay in beats, feedback, level
    float rev = 0.1f;                                    // reverb send
    float pitch = 0.0f;                                  // drum tuning, semitones
};

struct Note {
    enum class Kind { Degree, ChordTone, Chord, Hit };
    int step = 0, length = 1;  // in grid steps, within the pattern
    Kind kind = Kind::Hit;
    int value = 0;       // scale degree or chord tone, from 1
    int accidental = 0;  // semitones
    int octave = 0;
    float velocity = 1.0f;
};

struct PatternTrack {
    int instrument = -1;
    std::vector<Note> notes;
    int line = 0;
};

struct Pattern {
    std::string name;
    int steps = 0;
    std::vector<PatternTrack> tracks;
    int line = 0;
};

struct Chord {
    int steps = 0;                 // how long it lasts
    int root = 0;                  // semitones above the tonic, -5..6
    std::array<int, 7> tones{};    // chord steps ^1..^7 above the root
    bool seventh = false;          // `*` plays ^7 too
};

struct LaneItem {
    int pattern = -1;  // -1: a bar of silence
    int transpose = 0; // scale steps, for degree notes
    int repeat = 1;
};

struct Lane {
    std::string name;
    std::vector<LaneItem> items;
    int line = 0;
};

struct Section {
    std::string name;
    int steps = 0;
    int shift = 0;  // semitones, for a key change
    std::vector<Chord> chords;
    std::vector<Lane> lanes;
    int line = 0;
};

struct Score {
    std::string name, file;
    int name_line = 0;
    double tempo = 120.0;
    int tonic = 0;  // pitch class, C = 0
    std::array<int, 7> scale{0, 2, 4, 5, 7, 9, 11};
    int bar = 4;    // beats per bar
    int grid = 4;   // steps per beat
    double swing = 0.0;
    bool loop = false;
    double tail = 0.0;     // seconds after the last bar (one-shot sounds)
    double level_db = -1.0;
    double fade = 0.05;    // seconds of fade-out at the end (one-shot sounds)
    double glue = 1.4;     // how hard the mix's peaks are rounded off (0: not at all)
    float room = 0.7f, damp = 0.4f;
    std::vector<Instrument> instruments;
    std::vector<Pattern> patterns;
    std::vector<Section> sections;
    std::vector<int> arrangement;

    double step_seconds() const { return 60.0 / (tempo * grid); }
    long total_steps() const;
    // Length of the sound: the arrangement, plus the tail unless it loops.
    double seconds() const;
};

// Reads a score. On failure `err` is "FILE:LINE: what is wrong".
bool parse_score(const std::string& text, const std::string& file, Score& out, std::string& err);
bool load_score_file(const std::string& path, Score& out, std::string& err);
// The score of sound NAME in directory DIR: DIR/NAME.song.
std::string score_path(const std::string& dir, const std::string& name);
bool load_score(const std::string& dir, const std::string& name, Score& out, std::string& err);

} // namespace audio
