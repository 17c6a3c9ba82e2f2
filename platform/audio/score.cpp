/*
 * Turns the text of a .song file into a Score, or into one error message that carries a file and
 * line. Reading goes in two passes: Reader first walks the lines, storing settings and instruments
 * at once and keeping pattern and section contents as raw tokens, then resolve() turns those
 * tokens into notes, chords and lanes that refer to each other by index. That delay lets a pattern
 * or section use names, a scale or a grid given further down. Errors at any depth are thrown as
 * Fail and caught in parse_score, which hands over a Score only when the whole text was good. The
 * limits enforced here, such as at least one step per pattern and per chord, are what the loops
 * and divisions in synth.cpp rely on.
 */
#include "platform/audio/score.h"

#include "platform/core/file.h"

#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>

namespace audio {

// Decides two things: whether parse_note reads hits or pitches, and whether the synth calls drum()
// or tone(). A new drum kind has to be listed here as well as in waves() and drum(); left out, it
// would go to tone(), whose oscillator gives silence for kinds it doesn't know.
bool is_drum(Wave w) {
    switch (w) {
    case Wave::Kick: case Wave::Snare: case Wave::Hat: case Wave::OpenHat:
    case Wave::Clap: case Wave::Tom: case Wave::Crash:
        return true;
    default:
        return false;
    }
}

// A section counts once for each time the arrangement names it, so sections of 64 and 32 steps
// arranged as A A B give 160.
long Score::total_steps() const {
    long n = 0;
    for (int s : arrangement) n += sections[static_cast<size_t>(s)].steps;
    return n;
}

// At tempo 120 and grid 4 a step lasts 60 / 480 = 0.125 s, so 64 steps take 8 s. A loop ignores
// the tail, because its ringing notes wrap round to the start instead.
double Score::seconds() const {
    return static_cast<double>(total_steps()) * step_seconds() + (loop ? 0.0 : tail);
}

std::string score_path(const std::string& dir, const std::string& name) {
    return dir + "/" + name + ".song";
}

namespace {

// Thrown from anywhere in the reader. It holds no file name; parse_score puts that in front when
// it builds the message.
struct Fail {
    int line;
    std::string what;
};

// Marked noreturn so that checks can be written as plain statements: code after a failed check,
// such as the use of a map iterator, is not reached.
[[noreturn]] void fail(int line, std::string what) { throw Fail{line, std::move(what)}; }

// The whole token has to be used up, so '12x' is refused, and the isfinite test refuses the 'inf'
// and 'nan' that strtod would accept.
bool parse_number(const std::string& s, double& v) {
    if (s.empty()) return false;
    char* end = nullptr;
    v = std::strtod(s.c_str(), &end);
    return end == s.c_str() + s.size() && std::isfinite(v);
}

// `what` opens both messages, so callers pass the setting's name as the user typed it. The message
// quotes the original text of the value, not the parsed number, which may print differently.
double number(const std::string& s, int line, const std::string& what, double lo, double hi) {
    double v = 0;
    if (!parse_number(s, v)) fail(line, what + " wants a number, not '" + s + "'");
    if (v < lo || v > hi) {
        std::ostringstream o;
        o << what << " " << s << " is outside " << lo << ".." << hi;
        fail(line, o.str());
    }
    return v;
}

// The range is checked before the cast, so the double is known to fit an int by the time it is
// converted. '4.0' passes as 4, while '4.5' is refused.
int whole(const std::string& s, int line, const std::string& what, int lo, int hi) {
    double v = number(s, line, what, lo, hi);
    if (v != std::floor(v)) fail(line, what + " wants a whole number, not '" + s + "'");
    return static_cast<int>(v);
}

// Splits a line into tokens; '#' followed by a space (or ending the line), or
// opening the line, starts a comment, so '#4' stays a sharp fourth.
std::vector<std::string> tokens_of(const std::string& line) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        if (i >= line.size()) break;
        // `out.empty()` means no token has been read yet, so a '#' that opens a line starts a
        // comment even when it is indented. In 'lead #4 # high' the first '#' is followed by '4'
        // and stays a note, and the second is followed by a space and ends the line.
        if (line[i] == '#' && (out.empty() || i + 1 >= line.size() || line[i + 1] == ' ' ||
                               line[i + 1] == '\t' || line[i + 1] == '\r'))
            break;
        size_t j = i;
        while (j < line.size() && line[j] != ' ' && line[j] != '\t' && line[j] != '\r') ++j;
        out.push_back(line.substr(i, j - i));
        i = j;
    }
    return out;
}

const std::map<std::string, Wave>& waves() {
    static const std::map<std::string, Wave> m = {
        {"square", Wave::Square}, {"pulse", Wave::Pulse},     {"saw", Wave::Saw},
        {"triangle", Wave::Triangle}, {"sine", Wave::Sine},   {"noise", Wave::Noise},
        {"kick", Wave::Kick},     {"snare", Wave::Snare},     {"hat", Wave::Hat},
        {"openhat", Wave::OpenHat}, {"clap", Wave::Clap},     {"tom", Wave::Tom},
        {"crash", Wave::Crash},
    };
    return m;
}

// Sounds start from their kind's usual shape; the score only says what differs.
Instrument defaults_for(Wave w) {
    // Fields not set below keep the initial values given in Instrument. Settings from the score
    // are applied on top of the result, so the order is struct value, then kind, then score.
    Instrument in;
    in.wave = w;
    switch (w) {
    case Wave::Pulse: in.duty = 0.25f; break;
    case Wave::Kick: in.decay = 0.42f; in.vol = 0.9f; in.rev = 0.02f; break;
    case Wave::Snare: in.decay = 0.22f; in.vol = 0.55f; in.rev = 0.15f; break;
    case Wave::Hat: in.decay = 0.05f; in.vol = 0.25f; in.rev = 0.05f; break;
    case Wave::OpenHat: in.decay = 0.3f; in.vol = 0.22f; in.rev = 0.08f; break;
    case Wave::Clap: in.decay = 0.2f; in.vol = 0.45f; in.rev = 0.2f; break;
    case Wave::Tom: in.decay = 0.3f; in.vol = 0.5f; in.rev = 0.15f; break;
    case Wave::Crash: in.decay = 1.6f; in.vol = 0.22f; in.rev = 0.2f; break;
    default: break;
    }
    return in;
}

// Ties a setting's name in the text to the Instrument field it fills and the range it may take, so
// a new setting of type float needs just a new row.
struct Param {
    const char* name;
    float Instrument::*field;
    float lo, hi;
};

// Several bounds protect the synth's arithmetic: `fdecay` stays above zero because it is a
// divisor, `fb` stays below 1 so that echoes die away, `reso` stops short of the point where the
// filter's damping would vanish, and `hold` starts at 1 because it becomes the divisor of a
// modulo.
const Param kParams[] = {
    {"vol", &Instrument::vol, 0, 2},          {"pan", &Instrument::pan, -1, 1},
    {"octave", &Instrument::octave, 0, 8},    {"attack", &Instrument::attack, 0, 10},
    {"decay", &Instrument::decay, 0.001f, 10}, {"sustain", &Instrument::sustain, 0, 1},
    {"release", &Instrument::release, 0, 10}, {"gate", &Instrument::gate, 0.05f, 1},
    {"cutoff", &Instrument::cutoff, 0, 20000}, {"reso", &Instrument::reso, 0, 0.95f},
    {"fenv", &Instrument::fenv, 0, 50},       {"fdecay", &Instrument::fdecay, 0.001f, 10},
    {"duty", &Instrument::duty, 0.05f, 0.95f}, {"detune", &Instrument::detune, 0, 100},
    {"sub", &Instrument::sub, 0, 2},          {"vib", &Instrument::vib, 0, 2},
    {"vibrate", &Instrument::vibrate, 0, 20}, {"vibdelay", &Instrument::vibdelay, 0, 10},
    {"sweep", &Instrument::sweep, -96, 96},   {"sweeptime", &Instrument::sweeptime, 0, 10},
    {"drive", &Instrument::drive, 0, 20},     {"crush", &Instrument::crush, 0, 16},
    {"hold", &Instrument::hold, 1, 64},       {"echo", &Instrument::echo, 0, 4},
    {"fb", &Instrument::fb, 0, 0.9f},         {"wet", &Instrument::wet, 0, 1},
    {"rev", &Instrument::rev, 0, 1},          {"pitch", &Instrument::pitch, -48, 48},
};

// Serves both the settings on the 'instrument' line and the indented lines below it. A setting
// given twice keeps the later value.
void set_param(Instrument& in, const std::string& tok, int line) {
    size_t eq = tok.find('=');
    if (eq == std::string::npos || eq == 0)
        fail(line, "instrument settings are name=value, not '" + tok + "'");
    std::string key = tok.substr(0, eq), val = tok.substr(eq + 1);
    for (const Param& p : kParams) {
        if (key == p.name) {
            // `octave` is a float like the other fields but has to be whole, because note_midi
            // cuts it to an int and a fraction would be lost without a word.
            in.*p.field = key == "octave" ? static_cast<float>(whole(val, line, key, 0, 8))
                                          : static_cast<float>(number(val, line, key, p.lo, p.hi));
            return;
        }
    }
    fail(line, "unknown instrument setting '" + key + "'");
}

// Gives 0 for C up to 11 for B. 'Bb' is base[1] = 11, less one, giving 10.
int pitch_class(const std::string& s, int line) {
    static const int base[7] = {9, 11, 0, 2, 4, 5, 7};  // A..G
    if (s.empty() || s.size() > 2 || s[0] < 'A' || s[0] > 'G')
        fail(line, "key wants a note name like C, F# or Bb, not '" + s + "'");
    int pc = base[s[0] - 'A'];
    if (s.size() == 2) {
        if (s[1] == '#') ++pc;
        else if (s[1] == 'b') --pc;
        else fail(line, "key wants a note name like C, F# or Bb, not '" + s + "'");
    }
    // Adding 12 first keeps the remainder from going negative: 'Cb' is -1 and becomes 11, while
    // 'B#' is 12 and becomes 0.
    return (pc + 12) % 12;
}

const std::map<std::string, std::array<int, 7>>& scales() {
    static const std::map<std::string, std::array<int, 7>> m = {
        {"major", {0, 2, 4, 5, 7, 9, 11}},      {"minor", {0, 2, 3, 5, 7, 8, 10}},
        {"harmonic", {0, 2, 3, 5, 7, 8, 11}},   {"melodic", {0, 2, 3, 5, 7, 9, 11}},
        {"dorian", {0, 2, 3, 5, 7, 9, 10}},     {"phrygian", {0, 1, 3, 5, 7, 8, 10}},
        {"lydian", {0, 2, 4, 6, 7, 9, 11}},     {"mixolydian", {0, 2, 4, 5, 7, 9, 10}},
    };
    return m;
}

// Rounds towards minus infinity for a positive `b`, where C++ division rounds towards zero.
// floor_div(-1, 7) is -1 and floor_div(-8, 7) is -2; plain division would give 0 and -1, and
// scale_semis would then index before its array.
int floor_div(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// Semitones of scale step `idx` (from 0) above the tonic; steps past the
// seventh climb into the next octave.
int scale_semis(const std::array<int, 7>& sc, int idx) {
    int oct = floor_div(idx, 7);
    return sc[static_cast<size_t>(idx - 7 * oct)] + 12 * oct;
}

// Raw text kept until the whole file is read, so things may be used before
// they are defined.
struct RawTrack {
    std::string instrument;
    std::vector<std::string> steps;
    int line;
};
struct RawPattern {
    std::vector<RawTrack> tracks;
};
struct RawLane {
    std::string name;
    std::vector<std::string> items;
    int line;
};
struct RawSection {
    std::vector<std::pair<std::string, int>> chords;  // token, line
    std::vector<RawLane> lanes;
    bool has_length = false;
};

// Reads a token in a fixed order: accidental, degree, quality letter, '7', then ':' and a length
// in beats. It uses the score's scale, bar and grid, so it must run after the whole text has been
// read. With grid 4, '5M7:2' is degree 5 with the fixed major shape and its seventh, lasting 8
// steps.
Chord parse_chord(const Score& sc, const std::string& tok, int line) {
    Chord c;
    size_t i = 0;
    int acc = 0;
    if (i < tok.size() && (tok[i] == 'b' || tok[i] == '#')) acc = tok[i++] == 'b' ? -1 : 1;
    if (i >= tok.size() || tok[i] < '1' || tok[i] > '7')
        fail(line, "a chord is a scale degree 1..7 (like 1, 6m, b7, 5M7:2), not '" + tok + "'");
    int deg = tok[i++] - '1';
    char quality = 0;
    if (i < tok.size() && (tok[i] == 'M' || tok[i] == 'm' || tok[i] == 'd' || tok[i] == 'a' || tok[i] == 's'))
        quality = tok[i++];
    if (i < tok.size() && tok[i] == '7') { c.seventh = true; ++i; }
    // A chord without a length lasts one bar.
    int beats_steps = sc.bar * sc.grid;
    if (i < tok.size() && tok[i] == ':') {
        double beats = number(tok.substr(i + 1), line, "chord length", 0.01, 64);
        double st = beats * sc.grid;
        // The small tolerance forgives rounding in decimal lengths. At grid 4 a length of 1.5
        // gives 6 steps, while 0.3 gives 1.2 and is refused. Since the length is above zero and
        // must land on a whole step, a chord lasts at least one step, which keeps the chord cycle
        // in events_of from being zero.
        if (std::fabs(st - std::round(st)) > 1e-9)
            fail(line, "chord length " + tok.substr(i + 1) + " does not fall on the step grid");
        beats_steps = static_cast<int>(std::lround(st));
        // number() has already checked everything after the ':', so the token counts as used up.
        i = tok.size();
    }
    if (i != tok.size())
        fail(line, "a chord is a scale degree 1..7 (like 1, 6m, b7, 5M7:2), not '" + tok + "'");
    c.steps = beats_steps;
    int root = sc.scale[static_cast<size_t>(deg)] + acc;
    // A plain degree takes its shape from the key: the scale is read on from that degree. In C
    // major '5' gives 0, 2, 4, 5, 7, 9, 10. With a quality letter or an accidental the root may
    // lie outside the scale, so a fixed table is used instead, and 'b7' gets the major one.
    if (quality == 0 && acc == 0) {
        for (int k = 0; k < 7; ++k) c.tones[static_cast<size_t>(k)] = scale_semis(sc.scale, deg + k) - scale_semis(sc.scale, deg);
    } else {
        // Slots 0, 2 and 4 make the triad and slot 6 the seventh. `sus` holds 5 in the third's
        // slot, so its triad is 0, 5, 7.
        static const std::array<int, 7> major{0, 2, 4, 5, 7, 9, 10}, minor{0, 2, 3, 5, 7, 8, 10},
            dim{0, 1, 3, 5, 6, 8, 10}, aug{0, 2, 4, 6, 8, 9, 11}, sus{0, 2, 5, 5, 7, 9, 10};
        switch (quality) {
        case 'm': c.tones = minor; break;
        case 'd': c.tones = dim; break;
        case 'a': c.tones = aug; break;
        case 's': c.tones = sus; break;
        default: c.tones = major; break;
        }
    }
    // Roots sit near the tonic, so a progression moves by small steps.
    root = ((root % 12) + 12) % 12;
    if (root > 6) root -= 12;
    c.root = root;
    return c;
}

// Parses one step that starts a note; '.' and '-' are dealt with by resolve_pattern before this is
// called. The caller fills in `step`, and `length` starts at 1. For pitched notes the order is
// accidental, body, octave marks, loudness: "b7,!" is degree 7 lowered a semitone, one octave
// down, at velocity 1.3.
Note parse_note(const std::string& tok, bool drum, int line) {
    Note n;
    if (drum) {
        n.kind = Note::Kind::Hit;
        if (tok == "x") n.velocity = 1.0f;
        else if (tok == "X") n.velocity = 1.3f;
        else if (tok == "o") n.velocity = 0.5f;
        else fail(line, "a drum step is x, X, o, '-' or '.', not '" + tok + "'");
        return n;
    }
    size_t i = 0;
    // Throws through fail(), so the code after a call to it can index `tok` without testing the
    // length again.
    auto bad = [&]() {
        fail(line, "a note is a scale degree (1..9, #4, b7), a chord tone (^1..^9) or * (the chord), "
                   "with ' or , for octaves and ! or ? for loud or soft, not '" + tok + "'");
    };
    if (i < tok.size() && (tok[i] == '#' || tok[i] == 'b')) n.accidental = tok[i++] == 'b' ? -1 : 1;
    if (i >= tok.size()) bad();
    if (tok[i] == '*') {
        n.kind = Note::Kind::Chord;
        ++i;
    } else if (tok[i] == '^') {
        n.kind = Note::Kind::ChordTone;
        ++i;
        if (i >= tok.size() || tok[i] < '1' || tok[i] > '9') bad();
        n.value = tok[i++] - '0';
    } else if (tok[i] >= '1' && tok[i] <= '9') {
        n.kind = Note::Kind::Degree;
        n.value = tok[i++] - '0';
    } else {
        bad();
    }
    while (i < tok.size() && (tok[i] == '\'' || tok[i] == ',')) n.octave += tok[i++] == '\'' ? 1 : -1;
    if (i < tok.size() && (tok[i] == '!' || tok[i] == '?')) n.velocity = tok[i++] == '!' ? 1.3f : 0.6f;
    // Anything left over is an error, which also catches marks in the wrong order, such as a
    // loudness sign before an octave mark.
    if (i != tok.size()) bad();
    return n;
}

// Holds the state of one read: which block is open, the raw contents, and the name lookups. It
// writes straight into the Score it is given, which is left half filled when a Fail is thrown, so
// parse_score passes a local one. An object is meant for one call of run().
class Reader {
public:
    Reader(const std::string& file, Score& sc) : file_(file), sc_(sc) {}

    void run(const std::string& text) {
        std::istringstream in(text);
        std::string raw;
        int line = 0;
        while (std::getline(in, raw)) {
            ++line;
            last_line_ = line;
            std::vector<std::string> t = tokens_of(raw);
            // Blank and comment lines are skipped before indentation is looked at, so they don't
            // close an open block. The test also guarantees that `raw` has a first character to
            // look at.
            if (t.empty()) continue;
            bool indented = raw[0] == ' ' || raw[0] == '\t';
            if (indented) content(t, line);
            else header(t, line);
        }
        resolve();
    }

private:
    enum class Block { None, Instrument, Pattern, Section };

    void header(const std::vector<std::string>& t, int line) {
        const std::string& k = t[0];
        // Every unindented line closes the open block, and the three kinds that take indented
        // lines reopen their own at the end of their branch. A 'tempo' line in the middle of a
        // pattern therefore ends that pattern.
        block_ = Block::None;
        // Checks for exactly `n` values after the keyword, which makes the t[1] and t[2] that
        // follow valid.
        auto want = [&](size_t n) {
            if (t.size() != n + 1) fail(line, "'" + k + "' takes " + std::to_string(n) + " value" + (n == 1 ? "" : "s"));
        };
        if (k == "sound") {
            want(1);
            sc_.name = t[1];
            sc_.name_line = line;
        } else if (k == "tempo") {
            want(1);
            sc_.tempo = number(t[1], line, "tempo", 30, 300);
        } else if (k == "key") {
            want(2);
            sc_.tonic = pitch_class(t[1], line);
            auto it = scales().find(t[2]);
            if (it == scales().end()) fail(line, "unknown scale '" + t[2] + "'");
            sc_.scale = it->second;
        } else if (k == "bar") {
            want(1);
            sc_.bar = whole(t[1], line, "bar", 1, 16);
        } else if (k == "grid") {
            want(1);
            sc_.grid = whole(t[1], line, "grid", 1, 16);
        } else if (k == "swing") {
            want(1);
            sc_.swing = number(t[1], line, "swing", 0, 0.5);
        } else if (k == "loop") {
            want(0);
            sc_.loop = true;
        } else if (k == "tail") {
            want(1);
            sc_.tail = number(t[1], line, "tail", 0, 10);
        } else if (k == "level") {
            want(1);
            sc_.level_db = number(t[1], line, "level", -40, 0);
        } else if (k == "fade") {
            want(1);
            sc_.fade = number(t[1], line, "fade", 0, 30);
        } else if (k == "glue") {
            want(1);
            sc_.glue = number(t[1], line, "glue", 0, 3);
        } else if (k == "reverb") {
            if (t.size() < 2) fail(line, "'reverb' takes room=... and damp=...");
            for (size_t i = 1; i < t.size(); ++i) {
                size_t eq = t[i].find('=');
                std::string key = eq == std::string::npos ? t[i] : t[i].substr(0, eq);
                // A setting without '=' gets an empty value, which number() refuses, so 'room'
                // alone is reported as wanting a number.
                std::string val = eq == std::string::npos ? "" : t[i].substr(eq + 1);
                if (key == "room") sc_.room = static_cast<float>(number(val, line, "room", 0, 1));
                else if (key == "damp") sc_.damp = static_cast<float>(number(val, line, "damp", 0, 1));
                else fail(line, "unknown reverb setting '" + t[i] + "'");
            }
        } else if (k == "instrument") {
            if (t.size() < 3) fail(line, "'instrument' takes a name, a kind and settings");
            if (inst_index_.count(t[1])) fail(line, "instrument '" + t[1] + "' is defined twice");
            auto it = waves().find(t[2]);
            if (it == waves().end()) fail(line, "unknown instrument kind '" + t[2] + "'");
            Instrument in = defaults_for(it->second);
            in.name = t[1];
            in.line = line;
            for (size_t i = 3; i < t.size(); ++i) set_param(in, t[i], line);
            // The index is taken before the push, when the vector's size equals the place the new
            // element will get. Patterns and sections are registered the same way.
            inst_index_[in.name] = static_cast<int>(sc_.instruments.size());
            sc_.instruments.push_back(in);
            block_ = Block::Instrument;
        } else if (k == "pattern") {
            want(1);
            if (pat_index_.count(t[1])) fail(line, "pattern '" + t[1] + "' is defined twice");
            Pattern p;
            p.name = t[1];
            p.line = line;
            pat_index_[p.name] = static_cast<int>(sc_.patterns.size());
            sc_.patterns.push_back(p);
            // Keeps raw_patterns_ in step with sc_.patterns, because resolve_pattern uses one
            // index for both.
            raw_patterns_.emplace_back();
            block_ = Block::Pattern;
        } else if (k == "section") {
            if (t.size() < 2) fail(line, "'section' takes a name and bars=N or beats=N");
            if (sec_index_.count(t[1])) fail(line, "section '" + t[1] + "' is defined twice");
            Section s;
            s.name = t[1];
            s.line = line;
            RawSection rs;
            for (size_t i = 2; i < t.size(); ++i) {
                size_t eq = t[i].find('=');
                std::string key = eq == std::string::npos ? t[i] : t[i].substr(0, eq);
                std::string val = eq == std::string::npos ? "" : t[i].substr(eq + 1);
                if (key == "bars") {
                    // Stored under the index this section will have once it is pushed below. The
                    // step count can't be worked out yet, as 'bar' and 'grid' may still follow. If
                    // both bars= and beats= are given, the later one wins.
                    bars_[sc_.sections.size()] = {whole(val, line, "bars", 1, 256), true};
                    rs.has_length = true;
                } else if (key == "beats") {
                    bars_[sc_.sections.size()] = {whole(val, line, "beats", 1, 1024), false};
                    rs.has_length = true;
                } else if (key == "shift") {
                    s.shift = whole(val, line, "shift", -12, 12);
                } else {
                    fail(line, "unknown section setting '" + t[i] + "'");
                }
            }
            if (!rs.has_length) fail(line, "section '" + s.name + "' needs bars=N or beats=N");
            sec_index_[s.name] = static_cast<int>(sc_.sections.size());
            sc_.sections.push_back(s);
            raw_sections_.push_back(rs);
            block_ = Block::Section;
        } else if (k == "arrange") {
            if (t.size() < 2) fail(line, "'arrange' takes section names");
            // Adds to what earlier 'arrange' lines listed, so a long arrangement may span several
            // lines. Each name keeps its own line number for the unknown-section error.
            for (size_t i = 1; i < t.size(); ++i) arrange_.emplace_back(t[i], line);
        } else {
            fail(line, "unknown line '" + k + "' (indent the lines inside a pattern or section)");
        }
    }

    // Handles an indented line according to the block left open by header(). Each block's data is
    // the last element of its vector, so back() is the one being filled.
    void content(const std::vector<std::string>& t, int line) {
        switch (block_) {
        case Block::None:
            fail(line, "indented line outside an instrument, pattern or section");
        case Block::Instrument:
            for (const auto& tok : t) set_param(sc_.instruments.back(), tok, line);
            break;
        case Block::Pattern: {
            auto& tracks = raw_patterns_.back().tracks;
            // The same instrument on the next line carries its track on, so
            // a long phrase can be written a bar a line.
            bool carries_on = !tracks.empty() && tracks.back().instrument == t[0];
            if (!carries_on) tracks.push_back({t[0], {}, line});
            RawTrack& tr = tracks.back();
            size_t before = tr.steps.size();
            for (size_t i = 1; i < t.size(); ++i)
                if (t[i] != "|") tr.steps.push_back(t[i]);
            if (tr.steps.size() == before) fail(line, "track '" + t[0] + "' has no steps");
            break;
        }
        case Block::Section: {
            if (t.size() < 2) fail(line, "'" + t[0] + "' lists nothing");
            if (t[0] == "chords") {
                // Repeated 'chords' lines add up, unlike lanes, which resolve_section refuses when
                // a name comes twice.
                for (size_t i = 1; i < t.size(); ++i)
                    if (t[i] != "|") raw_sections_.back().chords.emplace_back(t[i], line);
            } else {
                RawLane l{t[0], {}, line};
                for (size_t i = 1; i < t.size(); ++i)
                    if (t[i] != "|") l.items.push_back(t[i]);
                raw_sections_.back().lanes.push_back(l);
            }
            break;
        }
        }
    }

    // Turns raw tracks into notes and sets the pattern's length. A note's position is its index in
    // the track, so the first track fixes the step count and the others have to match it.
    void resolve_pattern(size_t pi) {
        Pattern& p = sc_.patterns[pi];
        const RawPattern& rp = raw_patterns_[pi];
        if (rp.tracks.empty()) fail(p.line, "pattern '" + p.name + "' has no tracks");
        for (const RawTrack& rt : rp.tracks) {
            auto it = inst_index_.find(rt.instrument);
            if (it == inst_index_.end()) fail(rt.line, "unknown instrument '" + rt.instrument + "'");
            const Instrument& in = sc_.instruments[static_cast<size_t>(it->second)];
            int steps = static_cast<int>(rt.steps.size());
            // Zero means not set yet, which is unambiguous because a track can't be empty.
            // events_of relies on the resulting length of at least 1 to move forward through a
            // lane.
            if (p.steps == 0) p.steps = steps;
            else if (steps != p.steps)
                fail(rt.line, "track '" + rt.instrument + "' has " + std::to_string(steps) +
                                  " steps; pattern '" + p.name + "' began with " + std::to_string(p.steps));
            PatternTrack tr;
            tr.instrument = it->second;
            tr.line = rt.line;
            for (int s = 0; s < steps; ++s) {
                const std::string& tok = rt.steps[static_cast<size_t>(s)];
                if (tok == ".") continue;
                if (tok == "-") {
                    // A '-' has to touch the end of the last note. In '1 - . -' the note starts at
                    // 0 and grows to length 2, so the second '-', at index 3, finds its end at 2
                    // and is an error. The message counts steps from 1.
                    if (tr.notes.empty() || tr.notes.back().step + tr.notes.back().length != s)
                        fail(rt.line, "'-' at step " + std::to_string(s + 1) + " holds no note");
                    ++tr.notes.back().length;
                    continue;
                }
                Note n = parse_note(tok, is_drum(in.wave), rt.line);
                n.step = s;
                tr.notes.push_back(n);
            }
            p.tracks.push_back(tr);
        }
    }

    void resolve_section(size_t si) {
        Section& s = sc_.sections[si];
        const RawSection& rs = raw_sections_[si];
        auto len = bars_.at(si);
        // With bar 4 and grid 4, bars=4 is 64 steps and beats=6 is 24.
        s.steps = len.second ? len.first * sc_.bar * sc_.grid : len.first * sc_.grid;
        for (const auto& [tok, line] : rs.chords) s.chords.push_back(parse_chord(sc_, tok, line));
        // A section without chords gets the tonic chord for one bar, which events_of repeats to
        // the end, so a section always has a chord to look up.
        if (s.chords.empty()) s.chords.push_back(parse_chord(sc_, "1", s.line));
        std::map<std::string, int> seen;
        for (const RawLane& rl : rs.lanes) {
            if (seen.count(rl.name)) fail(rl.line, "lane '" + rl.name + "' appears twice in section '" + s.name + "'");
            seen[rl.name] = rl.line;
            Lane lane;
            lane.name = rl.name;
            lane.line = rl.line;
            for (const std::string& tok : rl.items) lane.items.push_back(lane_item(tok, rl.line));
            s.lanes.push_back(lane);
        }
    }

    // NAME, NAME+2, NAME-1, NAME*4, NAME+2*4, or _ (a bar of silence).
    LaneItem lane_item(const std::string& tok, int line) {
        LaneItem it;
        std::string name = tok;
        size_t star = name.find('*');
        if (star != std::string::npos) {
            it.repeat = whole(name.substr(star + 1), line, "repeat count", 1, 256);
            name = name.substr(0, star);
        }
        size_t sign = name.find_first_of("+-");
        if (sign != std::string::npos && sign > 0) {
            it.transpose = whole(name.substr(sign + 1), line, "transposition", 0, 21);
            if (name[sign] == '-') it.transpose = -it.transpose;
            name = name.substr(0, sign);
        }
        if (name == "_") {
            it.pattern = -1;
            return it;
        }
        auto p = pat_index_.find(name);
        if (p == pat_index_.end()) fail(line, "unknown pattern '" + name + "'");
        it.pattern = p->second;
        return it;
    }

    // Runs once all lines are in. Patterns and sections are checked even if the arrangement
    // doesn't use them, so mistakes in unused parts are still reported.
    void resolve() {
        if (sc_.instruments.empty()) fail(last_line_, "no instruments");
        for (size_t i = 0; i < sc_.patterns.size(); ++i) resolve_pattern(i);
        for (size_t i = 0; i < sc_.sections.size(); ++i) resolve_section(i);
        if (arrange_.empty()) fail(last_line_, "no 'arrange' line");
        for (const auto& [name, line] : arrange_) {
            auto it = sec_index_.find(name);
            if (it == sec_index_.end()) fail(line, "unknown section '" + name + "'");
            sc_.arrangement.push_back(it->second);
        }
        // Has to follow the loop above, as seconds() adds up the arrangement. The limit also
        // bounds the memory a render can ask for.
        if (sc_.seconds() > 600) fail(last_line_, "the sound is longer than ten minutes");
    }

    std::string file_;
    Score& sc_;
    Block block_ = Block::None;
    // Blamed for errors that belong to no single line, such as a missing 'arrange'. It starts at 1
    // so that an empty text still names a real line.
    int last_line_ = 1;
    // Map each name to its place in the matching vector of `sc_`; they also serve to detect a
    // second definition.
    std::map<std::string, int> inst_index_, pat_index_, sec_index_;
    std::vector<RawPattern> raw_patterns_;
    std::vector<RawSection> raw_sections_;
    std::map<size_t, std::pair<int, bool>> bars_;  // section -> (count, counts bars)
    std::vector<std::pair<std::string, int>> arrange_;
};

} // namespace

bool parse_score(const std::string& text, const std::string& file, Score& out, std::string& err) {
    // Filled in place of `out`, so a score that fails to parse leaves the caller's old one
    // untouched.
    Score sc;
    sc.file = file;
    try {
        Reader r(file, sc);
        r.run(text);
    } catch (const Fail& f) {
        err = file + ":" + std::to_string(f.line) + ": " + f.what;
        return false;
    }
    out = std::move(sc);
    return true;
}

bool load_score_file(const std::string& path, Score& out, std::string& err) {
    std::string why;
    const std::optional<std::string> text = eng::read_file(path, eng::kSongText, why);
    if (!text) {
        err = path + ":0: " + why;
        return false;
    }
    return parse_score(*text, path, out, err);
}

// The name inside the file is optional, but when present it has to match the one asked for. On a
// mismatch `out` has already been replaced by the parsed score, although the result is false.
bool load_score(const std::string& dir, const std::string& name, Score& out, std::string& err) {
    std::string path = score_path(dir, name);
    if (!load_score_file(path, out, err)) return false;
    if (!out.name.empty() && out.name != name) {
        err = path + ":" + std::to_string(out.name_line) + ": the score calls itself '" + out.name + "', not '" + name + "'";
        return false;
    }
    // Gives an unnamed score its name, which matters beyond messages: events_of mixes it into the
    // noise seeds.
    out.name = name;
    return true;
}

} // namespace audio
