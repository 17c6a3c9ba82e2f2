/*
 * Turns a Score into stereo samples. events_of flattens the arrangement into timed notes grouped
 * by instrument; each note is rendered on its own, shaped and summed into its instrument's bus,
 * which is panned, echoed and fed to a shared reverb before a high-pass, fade, peak rounding and
 * final level. There are two routes through this: render_score keeps the whole mix in memory and
 * can handle loops, while BlockMix works through a play-once score in blocks and is run twice,
 * first to measure the peak and then to write. Both do the same arithmetic in the same order, so a
 * change to the sound in one has to be made in the other. A cancelled render returns false and its
 * output is not complete.
 */
#include "platform/audio/synth.h"

#include <algorithm>
#include <cmath>

namespace audio {

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr double kPi = 3.141592653589793;

// xorshift32: cheap, and the same noise on every machine.
struct Rng {
    // Must not be zero, since xorshift never leaves zero; events_of sets the lowest bit of each
    // seed for this reason.
    uint32_t s;
    float next() {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        // Keeps the top 24 bits, as many as a float holds exactly, and maps them to -1 up to just
        // under 1.
        return static_cast<float>(s >> 8) * (2.0f / 16777216.0f) - 1.0f;
    }
};

// FNV-1a. Reading bytes as unsigned char gives names outside ASCII the same hash whether or not
// plain char is signed.
uint32_t hash_name(const std::string& s) {
    uint32_t h = 2166136261u;
    for (unsigned char c : s) h = (h ^ c) * 16777619u;
    return h;
}

// Smooths the jump of a naive saw or square at its discontinuity (PolyBLEP),
// which keeps high notes from aliasing into harsh whistles.
inline double blep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// Zero-delay-feedback state-variable filter: stable at any cutoff.
struct Svf {
    // `ic1` and `ic2` are the filter's memory and the rest are coefficients. set() leaves the
    // memory alone, so the cutoff can move during a note without a click. It has to be called
    // before the first tick, as the low output stays at zero with these initial coefficients.
    double ic1 = 0, ic2 = 0, a1 = 1, a2 = 0, a3 = 0, k = 2;
    void set(double fc, double reso, double sr) {
        // The upper clamp keeps tan() away from half the sample rate, where it shoots up without
        // bound.
        fc = std::clamp(fc, 20.0, sr * 0.45);
        double g = std::tan(kPi * fc / sr);
        // Damping: 2 at no resonance, and about 0.15 at 0.95. It has to stay above zero, or the
        // filter would ring on by itself.
        k = 2.0 - 1.95 * reso;
        a1 = 1.0 / (1.0 + g * (g + k));
        a2 = g * a1;
        a3 = g * a2;
    }
    // Gives low, band and high from one step of the same state, so a caller may mix them but must
    // tick once per sample.
    void tick(double v0, double& low, double& band, double& high) {
        double v3 = v0 - ic2;
        double v1 = a1 * ic1 + a2 * v3;
        double v2 = ic2 + a2 * ic1 + a3 * v3;
        ic1 = 2 * v1 - ic1;
        ic2 = 2 * v2 - ic2;
        low = v2;
        band = v1;
        high = v0 - k * v1 - v2;
    }
    double low(double v0) {
        double l, b, h;
        tick(v0, l, b, h);
        return l;
    }
};

double osc(Wave w, double ph, double dt, double duty, Rng& rng) {
    switch (w) {
    case Wave::Saw:
        return 2.0 * ph - 1.0 - blep(ph, dt);
    case Wave::Square:
    case Wave::Pulse: {
        double v = ph < duty ? 1.0 : -1.0;
        v += blep(ph, dt);
        // Phase measured from the falling edge: it is 0 when `ph` equals `duty`, so the same
        // correction can be subtracted there.
        double p2 = ph + 1.0 - duty;
        if (p2 >= 1.0) p2 -= 1.0;
        v -= blep(p2, dt);
        // At duty 0.25 the wave averages 0.25 - 0.75 = -0.5, and taking away 2 * 0.25 - 1 = -0.5
        // brings the average to zero.
        return v - (2.0 * duty - 1.0);  // no DC for narrow pulses
    }
    case Wave::Triangle:
        return 1.0 - 4.0 * std::fabs(ph - 0.5);
    case Wave::Sine:
        return std::sin(kTwoPi * ph);
    case Wave::Noise:
        return rng.next();
    default:
        return 0.0;
    }
}

inline void advance(double& ph, double dt) {
    ph += dt;
    // Takes off all whole turns, so the phase lands back in 0..1 even when `dt` is more than 1.
    if (ph >= 1.0) ph -= std::floor(ph);
}

// A pitched note: one or two (detuned) oscillators and an optional sub,
// through the filter, shaped by the ADSR envelope.
void tone(const Instrument& in, const Event& e, double sr, std::vector<float>& out) {
    // The floors here and below keep very short settings from dividing by zero or clicking. A note
    // of 0.5 s with gate 0.5 is held for 0.25 s and then released.
    const double gate = std::max(0.003, e.gate * in.gate);
    const double A = std::max(0.001, static_cast<double>(in.attack));
    const double D = std::max(0.001, static_cast<double>(in.decay));
    const double S = in.sustain;
    const double R = std::max(0.004, static_cast<double>(in.release));
    const long gate_n = std::max(1L, std::lround(gate * sr));
    const long rel_n = std::max(1L, std::lround(R * sr));
    const long len = gate_n + rel_n;
    out.assign(static_cast<size_t>(len), 0.0f);

    Rng rng{e.seed};
    // MIDI note 69 is 440 Hz and 12 notes double it, so 60 comes out near 261.6 Hz.
    const double base = 440.0 * std::exp2((e.midi - 69.0) / 12.0);
    const bool two = in.detune > 0;
    // Detune is in cents and moves each oscillator, one up and one down, so a value of 10 puts
    // them 20 cents apart.
    const double up = std::exp2(in.detune / 1200.0), down = 1.0 / up;
    const double duty = in.wave == Wave::Pulse || in.wave == Wave::Square ? in.duty : 0.5;
    const double sweep_t = in.sweeptime > 0 ? in.sweeptime : gate;
    // A saw starts mid-ramp (at zero); the second oscillator starts off phase
    // so the pair don't cancel.
    double p1 = in.wave == Wave::Saw ? 0.5 : 0.0, p2 = 0.31, ps = 0;
    Svf svf;
    const bool filtered = in.cutoff > 0;

    // `lvl` is the envelope now, `dx` and `rx` are the decay and release curves falling from 1,
    // and `rel_from` is the level at which the release starts.
    double lvl = 0, dx = 1, rx = 1, rel_from = 0;
    bool attacking = true;
    const double att_inc = 1.0 / (A * sr);
    // After D seconds about 3% (e to the -3.5) of the way down to the sustain level is left.
    const double dk = std::exp(-3.5 / (D * sr));
    const double rk = std::exp(-2.5 / (R * sr));

    // Pitch and filter cutoff are worked out once per 32 samples, since they need exp2, sin and
    // tan; the envelope and oscillators move every sample.
    constexpr long kBlock = 32;
    for (long b = 0; b < len; b += kBlock) {
        const double t = b / sr;
        double semis = 0;
        if (in.vib > 0) {
            // Vibrato is silent until `vibdelay` and then grows to full depth over a quarter of a
            // second.
            double ramp = std::clamp((t - in.vibdelay) / 0.25, 0.0, 1.0);
            semis += in.vib * ramp * std::sin(kTwoPi * in.vibrate * t);
        }
        // The sweep holds its final pitch once `sweep_t` has passed, including through the
        // release.
        if (in.sweep != 0) semis += in.sweep * std::min(1.0, t / sweep_t);
        const double f = base * std::exp2(semis / 12.0);
        // The cap holds the oscillators just under half the sample rate, and keeps the two windows
        // in blep() from overlapping.
        const double dt1 = std::min(0.49, f * (two ? down : 1.0) / sr);
        const double dt2 = std::min(0.49, f * up / sr);
        const double dts = f * 0.5 / sr;
        if (filtered) {
            // `fenv` multiplies the cutoff: 500 Hz with fenv 3 opens at 2000 Hz and falls back
            // towards 500.
            double fc = in.cutoff * (1.0 + in.fenv * std::exp(-t / in.fdecay));
            svf.set(fc, in.reso, sr);
        }
        const long end = std::min(len, b + kBlock);
        for (long i = b; i < end; ++i) {
            if (i < gate_n) {
                if (attacking) {
                    lvl += att_inc;
                    if (lvl >= 1.0) {
                        lvl = 1.0;
                        attacking = false;
                    }
                } else {
                    dx *= dk;
                    lvl = S + (1.0 - S) * dx;
                }
                // Followed on every held sample, so a note let go during its attack releases from
                // the level it had reached and does not jump.
                rel_from = lvl;
            } else {
                // Exponential fall that reaches exactly zero at the end.
                rx *= rk;
                lvl = rel_from * rx * (1.0 - static_cast<double>(i - gate_n) / static_cast<double>(rel_n));
            }
            double v = osc(in.wave, p1, dt1, duty, rng);
            advance(p1, dt1);
            if (two) {
                // The pair is scaled to 0.6 each, so adding detune doesn't double the level.
                v = 0.6 * (v + osc(in.wave, p2, dt2, duty, rng));
                advance(p2, dt2);
            }
            if (in.sub > 0) {
                // A triangle at half the note's frequency, one octave down. It joins before the
                // filter, so the cutoff shapes it too.
                v += in.sub * (1.0 - 4.0 * std::fabs(ps - 0.5));
                advance(ps, dts);
            }
            if (filtered) v = svf.low(v);
            out[static_cast<size_t>(i)] = static_cast<float>(v * lvl);
        }
    }
}

// Fall of a drum hit: exponential, forced to reach zero at its end, with a
// half-millisecond rise so no hit starts on a jump.
struct HitEnv {
    double k, x = 1, inv_n;
    long rise;
    HitEnv(double len_s, double speed, double sr, long n)
        : k(std::exp(-speed / (len_s * sr))), inv_n(1.0 / static_cast<double>(n)),
          rise(std::max(1L, std::lround(0.0005 * sr))) {}
    // Call once per sample, with `i` counting up from 0, because each call also moves the
    // exponential on. Over `len_s` the exponential falls to e to the -speed, about 2% at speed 4,
    // and the straight line takes care of the rest.
    double at(long i) {
        double v = x * (1.0 - static_cast<double>(i) * inv_n);
        x *= k;
        if (i < rise) v *= static_cast<double>(i) / static_cast<double>(rise);
        return v;
    }
};

// Six detuned squares: the metallic ring under hats and cymbals.
struct Metal {
    double ph[6] = {0, 0.13, 0.41, 0.67, 0.29, 0.83}, dt[6];
    Metal(double scale, double sr) {
        // The ratios are deliberately not whole numbers: partials that don't line up are heard as
        // metal and not as a note.
        static const double f[6] = {205.3, 304.4, 369.6, 522.7, 540.0, 800.0};
        for (int i = 0; i < 6; ++i) dt[i] = f[i] * scale / sr;
    }
    double next() {
        double v = 0;
        for (int i = 0; i < 6; ++i) {
            v += ph[i] < 0.5 ? 1.0 : -1.0;
            advance(ph[i], dt[i]);
        }
        return v / 6.0;
    }
};

// Renders one hit into `out`. Its length comes from the instrument's decay and its tuning from
// `pitch`; the event's gate and MIDI note are not used, so '-' after a hit doesn't lengthen the
// sound. Of the event, just the seed matters here.
void drum(const Instrument& in, const Event& e, double sr, std::vector<float>& out) {
    const double len_s = std::max(0.01, static_cast<double>(in.decay));
    const double tune = std::exp2(in.pitch / 12.0);
    const long n = std::lround(len_s * sr) + 1;
    out.assign(static_cast<size_t>(n), 0.0f);
    Rng rng{e.seed};
    Svf svf;
    double lo, bd, hi;
    switch (in.wave) {
    case Wave::Kick: {
        // A sine that drops from a thump to a low boom, with a short click.
        HitEnv env(len_s, 4.0, sr, n);
        const double f0 = 170.0 * tune, f1 = 47.0 * tune;
        // Per-sample factors for two falls: the pitch drop with a time constant of 32 ms and the
        // click with 3 ms.
        const double pk = std::exp(-1.0 / (0.032 * sr)), ck = std::exp(-1.0 / (0.003 * sr));
        double ph = 0, pe = 1, ce = 1;
        svf.set(3000, 0.0, sr);
        for (long i = 0; i < n; ++i) {
            double f = f1 + (f0 - f1) * pe;
            pe *= pk;
            double click = svf.low(rng.next()) * ce * 0.5;
            ce *= ck;
            double a = env.at(i);
            // The click is tied to the envelope, scaled so that it is at full strength through
            // most of the hit but still starts from zero with it.
            out[static_cast<size_t>(i)] = static_cast<float>(std::sin(kTwoPi * ph) * a + click * std::min(1.0, a * 4));
            // The phase is summed step by step from the current frequency, so the falling pitch
            // leaves no jumps in the wave.
            advance(ph, f / sr);
        }
        break;
    }
    case Wave::Snare: {
        HitEnv env(len_s, 4.5, sr, n);
        const double tk = std::exp(-1.0 / (0.045 * sr));
        double ph1 = 0, ph2 = 0, te = 1;
        svf.set(1900 * tune, 0.2, sr);
        for (long i = 0; i < n; ++i) {
            svf.tick(rng.next(), lo, bd, hi);
            double a = env.at(i);
            // Two sines make the drum's body. It dies with its own 45 ms fall, while the noise
            // below lasts for the whole hit; the factor at the end just eases the body in and out
            // with the envelope.
            double body = (std::sin(kTwoPi * ph1) * 0.55 + std::sin(kTwoPi * ph2) * 0.25) * te * std::min(1.0, a * 8);
            te *= tk;
            out[static_cast<size_t>(i)] = static_cast<float>(body + (hi * 0.7 + bd * 0.6) * a);
            advance(ph1, 185.0 * tune / sr);
            advance(ph2, 330.0 * tune / sr);
        }
        break;
    }
    case Wave::Hat:
    case Wave::OpenHat:
    case Wave::Crash: {
        const bool crash = in.wave == Wave::Crash;
        HitEnv env(len_s, crash ? 3.0 : 5.0, sr, n);
        Metal metal((crash ? 1.7 : 1.0) * tune * 2.0, sr);
        svf.set((crash ? 5000.0 : 7500.0) * tune, 0.25, sr);
        // Most of a hat is above the ear's keenest range: it needs more level
        // than its peaks suggest to be heard over a kick.
        const double gain = crash ? 1.0 : 1.8;
        for (long i = 0; i < n; ++i) {
            // Noise fills the gaps between the partials. Using the high-pass output then strips
            // the squares' low fundamentals.
            svf.tick(metal.next() * 0.6 + rng.next() * 0.6, lo, bd, hi);
            out[static_cast<size_t>(i)] = static_cast<float>(hi * env.at(i) * gain);
        }
        break;
    }
    case Wave::Clap: {
        // Three quick bursts and a short tail, like hands not quite together.
        const long burst = std::lround(0.0095 * sr), bursts = 3 * burst;
        const double bk = std::exp(-1.0 / (0.0032 * sr));
        // Covers what remains after the bursts. The lower limits matter for a very short decay,
        // where the hit ends within the bursts and this envelope is never read.
        HitEnv env(std::max(0.02, len_s - 0.03), 4.5, sr, std::max(1L, n - bursts));
        svf.set(1150 * tune, 0.45, sr);
        double be = 1;
        for (long i = 0; i < n; ++i) {
            svf.tick(rng.next(), lo, bd, hi);
            double a;
            if (i < bursts) {
                if (i % burst == 0) be = 1;
                // Each burst ramps up over its first 20 samples, from 0.05 to 1, to avoid a hard
                // edge when `be` is reset.
                a = be * std::min(1.0, static_cast<double>(i % burst) / 20.0 + 0.05);
                be *= bk;
            } else {
                a = env.at(i - bursts) * 0.8;
            }
            out[static_cast<size_t>(i)] = static_cast<float>(bd * 1.6 * a);
        }
        break;
    }
    case Wave::Tom: {
        HitEnv env(len_s, 4.0, sr, n);
        const double pk = std::exp(-1.0 / (0.06 * sr));
        double ph = 0, pe = 1;
        for (long i = 0; i < n; ++i) {
            // Starts at 165 Hz and settles to 110 Hz, before tuning.
            double f = 110.0 * tune * (1.0 + 0.5 * pe);
            pe *= pk;
            out[static_cast<size_t>(i)] = static_cast<float>(std::sin(kTwoPi * ph) * env.at(i));
            advance(ph, f / sr);
        }
        break;
    }
    default:
        break;
    }
}

// Saturation, bit crushing and sample-and-hold, in that order.
void shape(const Instrument& in, std::vector<float>& v) {
    if (in.drive > 0) {
        const float d = in.drive;
        // Keeps 0 and full scale where they are and lifts what lies between: with drive 1, 0.5
        // becomes 1 / 1.5 = 0.667.
        for (float& x : v) x = x * (1.0f + d) / (1.0f + d * std::fabs(x));
    }
    if (in.crush > 0) {
        // The number of steps per unit of level: 4 bits give 8 steps on either side of zero.
        const float q = std::exp2(in.crush - 1.0f);
        for (float& x : v) x = std::round(x * q) / q;
    }
    if (in.hold > 1) {
        const size_t h = static_cast<size_t>(in.hold);
        for (size_t i = 0; i < v.size(); ++i)
            if (i % h) v[i] = v[i - i % h];
    }
}

// Runs a stateful effect over `n` samples. For a loop the effect is first
// run over the loop's last `prime` samples, so its state at sample 0 is what
// it would be after hearing the loop go round.
template <class Fn>
void run_effect(long n, bool loop, long prime, Fn&& fn) {
    if (loop) {
        // A loop shorter than the priming time is run over once in full.
        prime = std::min(prime, n);
        for (long i = n - prime; i < n; ++i) fn(i, false);
    }
    for (long i = 0; i < n; ++i) fn(i, true);
}

// A delay line feeding back through a one-pole low-pass held in `store`, so the highs die sooner
// than the lows. `fb` has to stay below 1 for the sound to fade, and `len` must be at least 1.
struct Comb {
    std::vector<float> buf;
    size_t pos = 0;
    float store = 0, fb, damp;
    Comb(size_t len, float fb_, float damp_) : buf(len, 0.0f), fb(fb_), damp(damp_) {}
    float tick(float x) {
        float y = buf[pos];
        store = y * (1.0f - damp) + store * damp;
        buf[pos] = x + store * fb;
        if (++pos == buf.size()) pos = 0;
        return y;
    }
};

// Placed after the combs, it breaks their regular echoes into a denser tail.
struct Allpass {
    std::vector<float> buf;
    size_t pos = 0;
    explicit Allpass(size_t len) : buf(len, 0.0f) {}
    float tick(float x) {
        float b = buf[pos];
        buf[pos] = x + b * 0.5f;
        if (++pos == buf.size()) pos = 0;
        return b - x;
    }
};

// A small room: parallel damped combs into allpasses, each side tuned apart.
class Reverb {
public:
    Reverb(double sr, float room, float damp) {
        static const int combs[6] = {1116, 1188, 1277, 1356, 1422, 1491};
        static const int alls[2] = {556, 441};
        // The delay lengths are counted for 44100 Hz and scaled to keep their time: 1116 becomes
        // 1214 at 48000.
        const double s = sr / 44100.0;
        // The feedback runs from 0.7 to 0.98 for room 0..1, so it stays below 1 across the range
        // the score allows.
        const float fb = 0.7f + 0.28f * room, dp = damp * 0.4f;
        for (int side = 0; side < 2; ++side) {
            for (int c : combs) comb_[side].emplace_back(static_cast<size_t>((c + 23 * side) * s), fb, dp);
            for (int a : alls) all_[side].emplace_back(static_cast<size_t>((a + 23 * side) * s));
        }
    }
    void tick(float x, float& l, float& r) {
        float o[2];
        for (int side = 0; side < 2; ++side) {
            float acc = 0;
            // The combs run side by side and are summed without scaling, which is why callers turn
            // the send down to 0.05 before it comes in.
            for (auto& c : comb_[side]) acc += c.tick(x);
            for (auto& a : all_[side]) acc = a.tick(acc);
            o[side] = acc;
        }
        l = o[0];
        r = o[1];
    }

private:
    std::vector<Comb> comb_[2];
    std::vector<Allpass> all_[2];
};

// Short notes that start on one half of their wave (and kicks) leave a
// little DC behind; a 12 Hz high-pass takes it out.
struct HighPass {
    explicit HighPass(double sr) : r(static_cast<float>(1.0 - kTwoPi * 12.0 / sr)) {}
    // Filters one stereo sample; written back only when `keep`.
    void tick(float& l, float& rr, bool keep) {
        // Passes changes and lets a constant level leak away, as `r` is slightly below 1 (about
        // 0.9983 at 44100 Hz). The inputs are saved before `l` and `rr` are overwritten, since the
        // next sample needs the unfiltered values.
        float ol = l - xl + r * yl, orr = rr - xr + r * yr;
        xl = l;
        xr = rr;
        yl = ol;
        yr = orr;
        if (keep) {
            l = ol;
            rr = orr;
        }
    }
    float r, xl = 0, xr = 0, yl = 0, yr = 0;
};

// Adds `v` into `bus` from sample `start`, wrapping past the end for a loop
// and dropping what falls after it otherwise.
void accumulate(std::vector<float>& bus, long start, const std::vector<float>& v, float gain, bool loop) {
    const long n = static_cast<long>(bus.size());
    long len = static_cast<long>(v.size());
    if (n == 0) return;
    if (loop) {
        // `start` may lie beyond the end after swing, and a note longer than the loop goes round
        // more than once; both are handled by the wrap.
        long j = start % n;
        for (long i = 0; i < len; ++i) {
            bus[static_cast<size_t>(j)] += v[static_cast<size_t>(i)] * gain;
            if (++j == n) j = 0;
        }
    } else {
        if (start >= n) return;
        len = std::min(len, n - start);
        for (long i = 0; i < len; ++i) bus[static_cast<size_t>(start + i)] += v[static_cast<size_t>(i)] * gain;
    }
}

// Gives the MIDI note for a pitched step. Octave 4 in C gives a base of 12 * 5 = 60. `transpose`
// moves scale degrees and has no effect on chord tones, which follow the chord, and `tone_index`
// is used just for '*' notes.
int note_midi(const Score& sc, const Section& s, const Instrument& in, const Chord& c, const Note& n,
              int transpose, int tone_index) {
    int base = 12 * (static_cast<int>(in.octave) + 1) + sc.tonic + s.shift + 12 * n.octave + n.accidental;
    if (n.kind == Note::Kind::Degree) {
        int idx = n.value - 1 + transpose;
        // Rounds down for negative steps, so the scale index stays within 0..6. Degree 1
        // transposed by -1 is `idx` -1: octave -1, scale step 6. Degree 9 is `idx` 8: octave 1,
        // scale step 1, or 74 in C major at octave 4.
        int oct = idx >= 0 ? idx / 7 : -((-idx + 6) / 7);
        return base + sc.scale[static_cast<size_t>(idx - 7 * oct)] + 12 * oct;
    }
    int k = n.kind == Note::Kind::ChordTone ? n.value - 1 : tone_index;
    // Chord tones past the seventh climb an octave, so ^9 is the chord's second step plus 12.
    return base + c.root + c.tones[static_cast<size_t>(k % 7)] + 12 * (k / 7);
}

} // namespace

// Walks arrangement, section, lane, item, repeat, track and note, and emits one event per sounding
// pitch. `g0` is the section's first step counted from the start of the piece. The result is the
// same for the same score, seeds included, which the two-pass render depends on.
std::vector<Event> events_of(const Score& sc) {
    std::vector<Event> ev;
    const double step = sc.step_seconds();
    const uint32_t salt = hash_name(sc.name);
    long g0 = 0;
    for (int si : sc.arrangement) {
        const Section& s = sc.sections[static_cast<size_t>(si)];
        long cycle = 0;
        for (const Chord& c : s.chords) cycle += c.steps;
        // Chords repeat from the start of each section until it ends. With chords of 16, 8 and 8
        // steps, step 40 is 40 % 32 = 8 and falls in the first chord, and step 20 is 4 steps into
        // the second.
        auto chord_at = [&](long st) -> const Chord& {
            long m = st % cycle;
            for (const Chord& c : s.chords) {
                if (m < c.steps) return c;
                m -= c.steps;
            }
            return s.chords.back();
        };
        auto emit = [&](int inst, long st, long len, float midi, float vel) {
            long g = g0 + st;
            double t = static_cast<double>(g) * step;
            // Swing delays odd steps, counted over the whole piece. At 0.125 s per step a swing of
            // 0.2 makes them 0.025 s late; the note's length stays as it was.
            if (g % 2 == 1) t += sc.swing * step;
            Event e;
            e.instrument = inst;
            e.start = t;
            e.gate = static_cast<double>(len) * step;
            e.midi = midi;
            e.velocity = vel;
            // Taken from the score's name and the order of emission, so hits differ from each
            // other but repeat exactly on the next render. Emitting an extra note changes the
            // seeds of those after it. The final OR keeps the seed from being zero.
            e.seed = (salt ^ (static_cast<uint32_t>(ev.size()) * 2654435761u)) | 1u;
            ev.push_back(e);
        };
        for (const Lane& lane : s.lanes) {
            // Also guards the modulo below, as a lane of nothing but bar lines has no items.
            if (lane.items.empty()) continue;
            long pos = 0;
            // Goes round the lane's items until the section is full. It ends because each item
            // moves `pos` on by at least one step: the reader allows no empty pattern, bar or grid
            // and no repeat below 1.
            for (size_t k = 0; pos < s.steps; ++k) {
                const LaneItem& it = lane.items[k % lane.items.size()];
                for (int r = 0; r < it.repeat && pos < s.steps; ++r) {
                    if (it.pattern < 0) {
                        pos += sc.bar * sc.grid;
                        continue;
                    }
                    const Pattern& p = sc.patterns[static_cast<size_t>(it.pattern)];
                    for (const PatternTrack& tr : p.tracks) {
                        const Instrument& in = sc.instruments[static_cast<size_t>(tr.instrument)];
                        for (const Note& n : tr.notes) {
                            long st = pos + n.step;
                            // The last pattern is cut at the section's end. With 64 steps and a
                            // 48-step pattern, the second pass starts at 48, so its notes from
                            // step 16 on are dropped, and a 4-step note at step 14 keeps 2.
                            if (st >= s.steps) continue;
                            long len = std::min<long>(n.length, s.steps - st);
                            if (n.kind == Note::Kind::Hit) {
                                emit(tr.instrument, st, len, 0.0f, n.velocity);
                                continue;
                            }
                            const Chord& c = chord_at(st);
                            if (n.kind == Note::Kind::Chord) {
                                // Chord steps ^1, ^3, ^5 and ^7, the last just for chords marked
                                // with a seventh. Each becomes an event with its own seed.
                                int tones[4] = {0, 2, 4, 6};
                                for (int q = 0; q < (c.seventh ? 4 : 3); ++q)
                                    emit(tr.instrument, st, len,
                                         static_cast<float>(note_midi(sc, s, in, c, n, 0, tones[q])), n.velocity);
                            } else {
                                emit(tr.instrument, st, len,
                                     static_cast<float>(note_midi(sc, s, in, c, n, it.transpose, 0)), n.velocity);
                            }
                        }
                    }
                    pos += p.steps;
                }
            }
        }
        g0 += s.steps;
    }
    // The mixers rely on this order: each instrument's notes form one run, in instrument order,
    // and BlockMix stops at the first note that starts after its block. Being stable, the sort
    // keeps notes with equal starts in a fixed order, so the sums round the same way every time.
    std::stable_sort(ev.begin(), ev.end(), [](const Event& a, const Event& b) {
        if (a.instrument != b.instrument) return a.instrument < b.instrument;
        return a.start < b.start;
    });
    return ev;
}

// Counts stereo pairs, so buffers of interleaved samples need twice this.
long sample_count(const Score& sc, int rate) { return std::lround(sc.seconds() * rate); }

namespace {

// Rounds off the loudest peaks (drum hits) so the whole mix can sit higher;
// tanh by its Pade approximation, exact enough below 3.
float glued(float x, float pre) {
    // The loudest sample arrives here at `glue`. With glue 1.4 it comes out near 0.91 and a sample
    // half as loud near 0.61, so the quiet part gains on the peak. At 3 the formula gives exactly
    // 1, and beyond that it would rise further, hence the clamp.
    const float v = std::clamp(x * pre, -3.0f, 3.0f);
    return v * (27.0f + v * v) / (27.0f + 9.0f * v * v);
}

// What brings a mix whose loudest sample is `peak` to the score's level.
float level_gain(const Score& sc, float peak) { return static_cast<float>(std::pow(10.0, sc.level_db / 20.0)) / peak; }

// The clamp comes before the scaling so that nothing can overflow 16 bits; the range used is
// -32767..32767.
int16_t to_sample(float x) { return static_cast<int16_t>(std::lround(std::clamp(x, -1.0f, 1.0f) * 32767.0f)); }

// The mix of a score that plays once, worked out a block of time at a time:
// each note is rendered when its block comes and kept until it has sounded,
// and every effect carries its state from block to block. Sample for sample
// it does what render_score does, in the same order, so the result is the
// same to the bit.
class BlockMix {
public:
    static constexpr long kBlock = 8192;

    // Keeps pointers to the instruments in `sc`, so the score has to outlive this object and stay
    // unchanged. The notes are only planned here; rendering waits for block().
    BlockMix(const Score& sc, int rate)
        : sr_(rate), n_(sample_count(sc, rate)), events_(events_of(sc)), rv_(sr_, sc.room, sc.damp),
          hp_(sr_), fade_(sc.fade > 0 ? std::min(n_, std::lround(sc.fade * sr_)) : 0) {
        const double beat = 60.0 / sc.tempo;
        size_t e = 0;
        for (size_t ii = 0; ii < sc.instruments.size(); ++ii) {
            const Instrument& in = sc.instruments[ii];
            Part p;
            p.in = &in;
            p.first = e;
            while (e < events_.size() && events_[e].instrument == static_cast<int>(ii)) ++e;
            p.end = e;
            p.next = p.first;
            // Equal-power panning: -1 gives 1 and 0, and the centre gives about 0.707 on both
            // sides, so the loudness holds as a sound moves across.
            p.gl = static_cast<float>(std::cos((in.pan + 1.0) * kPi / 4.0));
            p.gr = static_cast<float>(std::sin((in.pan + 1.0) * kPi / 4.0));
            if (in.echo > 0 && in.wet > 0)
                p.line.assign(std::max<size_t>(1, static_cast<size_t>(std::lround(in.echo * beat * sr_))), 0.0f);
            parts_.push_back(std::move(p));
        }
    }

    long length() const { return n_; }

    // Samples [i0, i0 + len) into `out` (interleaved stereo, before the
    // level is set). Blocks must come in order, from 0.
    bool block(long i0, long len, std::vector<float>& out, const std::atomic<bool>* cancel) {
        out.assign(static_cast<size_t>(2 * len), 0.0f);
        send_.assign(static_cast<size_t>(len), 0.0f);
        bus_.resize(static_cast<size_t>(len));
        const long i1 = i0 + len;
        for (Part& p : parts_) {
            // Parts with notes go on to the end even when none is sounding, because their echo may
            // still ring.
            if (p.first == p.end) continue;
            const Instrument& in = *p.in;
            std::fill(bus_.begin(), bus_.end(), 0.0f);
            for (; p.next < p.end; ++p.next) {
                const Event& ev = events_[p.next];
                const long start = std::lround(ev.start * sr_);
                // Notes are in order of start, so the rest begin later too. `p.next` stays on this
                // one for the next block.
                if (start >= i1) break;
                if (cancel && cancel->load(std::memory_order_relaxed)) return false;
                Note note;
                if (is_drum(in.wave)) drum(in, ev, sr_, note.v);
                else tone(in, ev, sr_, note.v);
                shape(in, note.v);
                note.start = start;
                note.gain = ev.velocity * in.vol;
                p.sounding.push_back(std::move(note));
            }
            for (const Note& note : p.sounding) {
                // The overlap of note, block and piece. For the block from 8192 to 16384, a note
                // of 1000 samples starting at 8000 adds its samples for 8192 to 9000.
                const long a = std::max(i0, note.start);
                const long b = std::min({i1, note.start + static_cast<long>(note.v.size()), n_});
                for (long i = a; i < b; ++i)
                    bus_[static_cast<size_t>(i - i0)] += note.v[static_cast<size_t>(i - note.start)] * note.gain;
            }
            // Drops notes that end by this block's end, after they have been mixed. This keeps
            // memory down to the notes still sounding.
            p.sounding.erase(std::remove_if(p.sounding.begin(), p.sounding.end(),
                                            [&](const Note& note) {
                                                return note.start + static_cast<long>(note.v.size()) <= i1;
                                            }),
                             p.sounding.end());
            for (long k = 0; k < len; ++k) {
                const float x = bus_[static_cast<size_t>(k)];
                out[static_cast<size_t>(2 * k)] += x * p.gl;
                out[static_cast<size_t>(2 * k + 1)] += x * p.gr;
                send_[static_cast<size_t>(k)] += x * in.rev;
            }
            if (!p.line.empty()) {
                // The pan gains are swapped, so the echo of a sound on the left is heard on the
                // right.
                const float fb = in.fb, wet = in.wet, wl = p.gr, wr = p.gl;
                const size_t d = p.line.size();
                for (long k = 0; k < len; ++k) {
                    // Reads what was written one full delay ago before storing the new sample in
                    // the same place. `lp` smooths the value fed back, so each repeat is darker
                    // than the one before.
                    float y = p.line[p.pos];
                    p.lp += 0.45f * (y - p.lp);
                    p.line[p.pos] = bus_[static_cast<size_t>(k)] + p.lp * fb;
                    if (++p.pos == d) p.pos = 0;
                    float w = y * wet;
                    out[static_cast<size_t>(2 * k)] += w * wl;
                    out[static_cast<size_t>(2 * k + 1)] += w * wr;
                    send_[static_cast<size_t>(k)] += w * in.rev;
                }
            }
        }
        // Reverb and high-pass come after all parts, since they work on the sums, and they run on
        // every block to carry their state along.
        for (long k = 0; k < len; ++k) {
            float l, r;
            rv_.tick(send_[static_cast<size_t>(k)] * 0.05f, l, r);
            out[static_cast<size_t>(2 * k)] += l;
            out[static_cast<size_t>(2 * k + 1)] += r;
        }
        for (long k = 0; k < len; ++k) hp_.tick(out[static_cast<size_t>(2 * k)], out[static_cast<size_t>(2 * k + 1)], true);
        // With no fade this starts at the end of the piece and the loop doesn't run, which also
        // avoids dividing by zero. The last sample of the piece gets a gain of exactly 0.
        for (long i = std::max(i0, n_ - fade_); i < i1; ++i) {
            const float g = static_cast<float>(n_ - 1 - i) / static_cast<float>(fade_);
            out[static_cast<size_t>(2 * (i - i0))] *= g;
            out[static_cast<size_t>(2 * (i - i0) + 1)] *= g;
        }
        return true;
    }

private:
    // One rendered voice with its place in the mix. Inside this class the name hides the score's
    // Note.
    struct Note {
        long start = 0;
        float gain = 1;
        std::vector<float> v;
    };
    struct Part {
        const Instrument* in = nullptr;
        size_t first = 0, end = 0, next = 0;
        float gl = 0, gr = 0;
        std::vector<Note> sounding;
        std::vector<float> line;   // echo
        size_t pos = 0;
        float lp = 0;
    };

    // `sr_` and `n_` are declared first because members are built in this order, and the reverb,
    // high-pass and fade length are worked out from them.
    double sr_;
    long n_;
    std::vector<Event> events_;
    std::vector<Part> parts_;
    Reverb rv_;
    HighPass hp_;
    long fade_;
    std::vector<float> bus_, send_;
};

}  // namespace


// The whole mix at once, as floats at the score's level. `stereo` is replaced, and holds a partial
// mix if the render is cancelled.
bool render_score(const Score& sc, int rate, std::vector<float>& stereo, const std::atomic<bool>* cancel) {
    const double sr = rate;
    const long n = sample_count(sc, rate);
    const bool loop = sc.loop;
    stereo.assign(static_cast<size_t>(2 * n), 0.0f);
    if (n == 0) return true;
    const std::vector<Event> events = events_of(sc);
    std::vector<float> bus(static_cast<size_t>(n)), send(static_cast<size_t>(n), 0.0f), voice;
    const double beat = 60.0 / sc.tempo;

    // Not reset per instrument: it runs once through the sorted events while the outer loop walks
    // the instruments in the same order.
    size_t e = 0;
    for (size_t ii = 0; ii < sc.instruments.size(); ++ii) {
        const Instrument& in = sc.instruments[ii];
        std::fill(bus.begin(), bus.end(), 0.0f);
        bool any = false;
        for (; e < events.size() && events[e].instrument == static_cast<int>(ii); ++e) {
            if (cancel && cancel->load(std::memory_order_relaxed)) return false;
            const Event& ev = events[e];
            if (is_drum(in.wave)) drum(in, ev, sr, voice);
            else tone(in, ev, sr, voice);
            shape(in, voice);
            accumulate(bus, std::lround(ev.start * sr), voice, ev.velocity * in.vol, loop);
            any = true;
        }
        if (!any) continue;
        const float gl = static_cast<float>(std::cos((in.pan + 1.0) * kPi / 4.0));
        const float gr = static_cast<float>(std::sin((in.pan + 1.0) * kPi / 4.0));
        for (long i = 0; i < n; ++i) {
            float x = bus[static_cast<size_t>(i)];
            stereo[static_cast<size_t>(2 * i)] += x * gl;
            stereo[static_cast<size_t>(2 * i + 1)] += x * gr;
            send[static_cast<size_t>(i)] += x * in.rev;
        }
        if (in.echo > 0 && in.wet > 0) {
            // Echoes answer from the other side, darker each time round.
            const size_t d = std::max<size_t>(1, static_cast<size_t>(std::lround(in.echo * beat * sr)));
            std::vector<float> line(d, 0.0f);
            size_t pos = 0;
            float lp = 0;
            const float fb = in.fb, wet = in.wet;
            const float wl = gr, wr = gl;
            // How many trips round the echo line it takes for feedback to fall to a
            // ten-thousandth, plus one. At fb 0.35 that is 9 + 1 = 10. It sets how much of a
            // loop's end is run first to fill the line.
            long rounds = in.fb > 0.01f ? static_cast<long>(std::ceil(std::log(1e-4) / std::log(in.fb))) + 1 : 1;
            run_effect(n, loop, static_cast<long>(d) * rounds, [&](long i, bool keep) {
                float y = line[pos];
                lp += 0.45f * (y - lp);
                line[pos] = bus[static_cast<size_t>(i)] + lp * fb;
                if (++pos == d) pos = 0;
                if (keep) {
                    float w = y * wet;
                    stereo[static_cast<size_t>(2 * i)] += w * wl;
                    stereo[static_cast<size_t>(2 * i + 1)] += w * wr;
                    send[static_cast<size_t>(i)] += w * in.rev;
                }
            });
        }
    }
    // The last look at the flag; the effects and levelling below run through to the end.
    if (cancel && cancel->load(std::memory_order_relaxed)) return false;

    Reverb rv(sr, sc.room, sc.damp);
    // Six seconds of the loop's end are run first, so that the reverb's tail is already sounding
    // at sample 0.
    run_effect(n, loop, std::lround(6.0 * sr), [&](long i, bool keep) {
        float l, r;
        rv.tick(send[static_cast<size_t>(i)] * 0.05f, l, r);
        if (keep) {
            stereo[static_cast<size_t>(2 * i)] += l;
            stereo[static_cast<size_t>(2 * i + 1)] += r;
        }
    });

    {
        HighPass hp(sr);
        // Filters in place. The priming pass doesn't write, so the real pass still finds the
        // unfiltered samples at the end.
        run_effect(n, loop, std::lround(1.0 * sr), [&](long i, bool keep) {
            hp.tick(stereo[static_cast<size_t>(2 * i)], stereo[static_cast<size_t>(2 * i + 1)], keep);
        });
    }
    // A loop isn't faded, as that would leave a dip at each turn. The counter runs backwards from
    // the last sample, which gets 0.
    if (!loop && sc.fade > 0) {
        long f = std::min(n, std::lround(sc.fade * sr));
        for (long i = 0; i < f; ++i) {
            float g = static_cast<float>(i) / static_cast<float>(f);
            long j = n - 1 - i;
            stereo[static_cast<size_t>(2 * j)] *= g;
            stereo[static_cast<size_t>(2 * j + 1)] *= g;
        }
    }
    float peak = 0;
    for (float x : stereo) peak = std::max(peak, std::fabs(x));
    // The peak is measured again after rounding, because the level has to be set from what is
    // actually left. Total silence skips both steps and so avoids a division by zero.
    if (peak > 0 && sc.glue > 0) {
        const float pre = static_cast<float>(sc.glue) / peak;
        peak = 0;
        for (float& x : stereo) {
            x = glued(x, pre);
            peak = std::max(peak, std::fabs(x));
        }
    }
    if (peak > 0) {
        const float g = level_gain(sc, peak);
        for (float& x : stereo) x *= g;
    }
    return true;
}

void to_pcm16(const std::vector<float>& stereo, std::vector<int16_t>& out) {
    out.resize(stereo.size());
    for (size_t i = 0; i < stereo.size(); ++i) out[i] = to_sample(stereo[i]);
}

// The first pass over a play-once score: finds the rounding and gain that write_at_level applies
// in the second. Just one block and the near-peak samples are held, not the whole mix. A silent
// score leaves both fields at their initial values.
bool measure_level(const Score& sc, int rate, Level& level, const std::atomic<bool>* cancel) {
    level = {};
    std::vector<float> buf;
    float peak = 0;
    // Near the loudest, the rounding of the glue could put a slightly
    // quieter sample above it: those are kept to be glued and compared.
    std::vector<float> loud;
    {
        BlockMix m(sc, rate);
        for (long i = 0; i < m.length(); i += BlockMix::kBlock) {
            if (!m.block(i, std::min(BlockMix::kBlock, m.length() - i), buf, cancel)) return false;
            for (float x : buf) {
                const float a = std::fabs(x);
                if (a > peak) {
                    peak = a;
                    // A new peak raises the bar, so samples now under 99% of it are thrown out and
                    // the list stays short.
                    loud.erase(std::remove_if(loud.begin(), loud.end(), [&](float y) { return y < 0.99f * peak; }),
                               loud.end());
                }
                if (sc.glue > 0 && a >= 0.99f * peak) loud.push_back(x);
            }
        }
    }
    if (peak > 0 && sc.glue > 0) {
        level.pre = static_cast<float>(sc.glue) / peak;
        float glued_peak = 0;
        // `pre` depends on the final peak, so the rounding can't be measured until the whole piece
        // has been heard.
        for (float x : loud) glued_peak = std::max(glued_peak, std::fabs(glued(x, level.pre)));
        peak = glued_peak;
    }
    if (peak > 0) level.gain = level_gain(sc, peak);
    return true;
}

// `level` has to come from measure_level for the same score and rate, and `out` needs room for
// twice sample_count() values. `progress`, if set, is told after each block how many stereo
// samples are done, so what lies before that point is ready to use.
bool write_at_level(const Score& sc, int rate, const Level& level, int16_t* out,
                    const std::function<void(long)>& progress, const std::atomic<bool>* cancel) {
    std::vector<float> buf;
    BlockMix m(sc, rate);
    for (long i = 0; i < m.length(); i += BlockMix::kBlock) {
        const long len = std::min(BlockMix::kBlock, m.length() - i);
        if (!m.block(i, len, buf, cancel)) return false;
        int16_t* o = out + 2 * i;
        for (size_t k = 0; k < buf.size(); ++k) {
            float x = buf[k];
            // Rounding comes before gain, because the gain was worked out from the rounded peak. A
            // value of zero means that the step is left out.
            if (level.pre > 0) x = glued(x, level.pre);
            if (level.gain > 0) x *= level.gain;
            o[k] = to_sample(x);
        }
        if (progress) progress(i + len);
    }
    return true;
}

// Loops and one-shots take different routes to the same kind of result. If the second pass is
// cancelled, `out` already has its full size but is only partly written.
bool render_score_pcm16(const Score& sc, int rate, std::vector<int16_t>& out, const std::atomic<bool>* cancel) {
    if (sc.loop) {
        // A loop's tails wrap into its start: that takes the whole mix.
        std::vector<float> mix;
        if (!render_score(sc, rate, mix, cancel)) return false;
        to_pcm16(mix, out);
        return true;
    }
    // The level is set from the loudest sample, so the mix is made twice:
    // once to find it, once to write the sound.
    Level level;
    if (!measure_level(sc, rate, level, cancel)) return false;
    out.resize(static_cast<size_t>(2 * sample_count(sc, rate)));
    return write_at_level(sc, rate, level, out.data(), {}, cancel);
}

} // namespace audio
