// The run judge: a run played frame by frame and scored (won, died, the
// forms taken, the avatar inside a block), each press moved alone from
// in-memory saves, and the jittered runs of a hand off on every press.
#include "tools/levelkit_parts.h"

#include "objects/common.h"
#include "objects/player/form_rules.h"
#include "objects/slots.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <thread>
#include <tuple>

namespace levelkit {

using eng::TypeId;
using namespace game::name;

namespace parts {
namespace {

// The forms a run can be in: every trigger form, and the pressed side lanes
// of the guitar section (the middle lane is a trigger form).
const std::vector<TypeId>& avatar_types() {
    static const std::vector<TypeId> ids = [] {
        std::vector<TypeId> v = game::trigger_forms();
        v.push_back(game::T(kLeftLanePressed));
        v.push_back(game::T(kRightLanePressed));
        return v;
    }();
    return ids;
}

} // namespace

State state_of(eng::World& w) {
    State s;
    if (const eng::Instance* a = avatar(w)) {
        s = {a->type(), a->x(), a->y(), a->hspeed(), a->vspeed(), a->gravity(), a->gravity_direction(), 0};
    }
    s.instances = w.all_instances().size();
    return s;
}

int Referee::judge(eng::World& w, int f) {
    static const TypeId marker = game::T(kDeathMarker);
    // Shown by every end of a run that counts: the level's end, the practice
    // end and the reload wall all turn their placeholders into the end screen.
    static const TypeId counter = game::T(kCoinCounter);
    const double v = scroll_speed(w);
    run.top_speed = std::max(run.top_speed, v);
    const double turn = std::fmod(std::fabs(w.view_angle), 180.0);
    if (std::fabs(turn - 90) < 45) run.top_speed_turned = std::max(run.top_speed_turned, v);
    if (w.count(marker) > 0) {
        run.death_frame = f;
        run.death_form = last_form_;
        run.death_level_x = kAvatarX + travelled_;
        return -1;
    }
    travelled_ += v;
    const int n = level_.number();
    if (run.completed_frame == 0 && n != 0 && !level_.practice() && w.globals.get(game::global::kCompleted, n) == 1)
        run.completed_frame = f;
    caught_notes(w);
    // Every form present is taken, each in the frame it comes: the
    // guitar's three lanes stand together, and the first form found alone
    // would hide a pressed side lane while the middle lane is there.
    std::vector<TypeId> present;
    for (TypeId t : avatar_types()) {
        if (w.count(t) > 0) present.push_back(t);
    }
    for (TypeId t : present) {
        if (std::find(present_.begin(), present_.end(), t) == present_.end()) took(name_of(t));
    }
    if (!present.empty()) last_form_ = name_of(present.front());
    present_ = std::move(present);
    overlaps(w, f);
    if (w.count(counter) > 0 || (run.completed_frame != 0)) {
        run.won = true;
        run.end_frame = f;
        return 1;
    }
    return 0;
}

void Referee::took(const std::string& form) {
    if (run.forms.empty() || run.forms.back() != form) run.forms.push_back(form);
}

// A guitar lane pressed onto a note catches it and goes idle within the
// same frame, so the pressed lane is seldom seen at a frame's end: a
// note gone from beside a lane counts as that lane played pressed.
void Referee::caught_notes(eng::World& w) {
    static const TypeId note = game::T(kGuitarNote);
    static const std::array<std::pair<TypeId, TypeId>, 3> lanes{{
        {game::T(kLeftLane), game::T(kLeftLanePressed)},
        {game::T(kMiddleLane), game::T(kMiddleLanePressed)},
        {game::T(kRightLane), game::T(kRightLanePressed)},
    }};
    for (const auto& [id, box] : notes_) {
        if (w.exists(id)) continue;
        for (const auto& [idle, pressed] : lanes) {
            bool beside = false;
            for (TypeId t : {idle, pressed}) {
                for (eng::Id l : w.instances_of(t)) {
                    const auto lb = w.box(w.at(l));
                    beside = beside || (lb && lb->t < box.b && lb->b > box.t);
                }
            }
            if (!beside) continue;
            took(name_of(pressed));
        }
    }
    notes_.clear();
    for (eng::Id id : w.instances_of(note)) {
        if (const auto b = w.box(w.at(id))) notes_.emplace_back(id, *b);
    }
}

// The avatar inside a ground piece by more than a landing leaves.
void Referee::overlaps(eng::World& w, int f) {
    constexpr double kSlack = 1.0;
    const eng::Instance* a = avatar(w);
    if (!a) return;
    const auto ab = w.box(*a);
    if (!ab) return;
    for (TypeId g : game::form::ground_pieces()) {
        for (eng::Id id : w.instances_of(g)) {
            const eng::Instance* p = w.get(id);
            if (!p) continue;
            const auto pb = w.box(*p);
            if (!pb || pb->r <= ab->l || pb->l >= ab->r) continue;
            const double dx = std::min(ab->r, pb->r) - std::max(ab->l, pb->l);
            const double dy = std::min(ab->b, pb->b) - std::max(ab->t, pb->t);
            if (dx > kSlack && dy > kSlack) {
                run.overlaps.push_back({f, name_of(a->type()), name_of(g), dx, dy});
                return;
            }
        }
    }
}

} // namespace parts

using namespace parts;

namespace {

// One run of the level, recording the avatar's state in every frame.
Run record(const Level& level, const eng::InputScript& script, std::vector<State>* states) {
    Sim s(level);
    Referee ref(level);
    if (states) states->push_back(state_of(*s.w));
    for (int f = 1; f <= kMaxFrames; ++f) {
        feed(*s.w, script, f);
        if (states) states->push_back(state_of(*s.w));
        if (ref.judge(*s.w, f) != 0) break;
    }
    if (!ref.run.won && ref.run.death_frame == 0) ref.run.end_frame = kMaxFrames;
    return ref.run;
}

} // namespace

std::vector<Press> presses(const eng::InputScript& script) {
    std::vector<Press> out;
    for (const auto& [frame, events] : script) {
        for (const eng::InputEvent& e : events) {
            if (e.kind != eng::InputEvent::Press) continue;
            Press p;
            p.frame = static_cast<int>(frame);
            p.down = e;
            // The next release of the same key, in this frame after the press or later.
            bool after = false;
            for (auto it = script.find(frame); it != script.end() && p.release == 0; ++it) {
                for (const eng::InputEvent& r : it->second) {
                    if (it->first == frame && !after) {
                        if (&r == &e) after = true;
                        continue;
                    }
                    if (r.kind == eng::InputEvent::Release && same_key(r, e)) {
                        p.release = static_cast<int>(it->first);
                        p.up = r;
                        break;
                    }
                }
                after = true;
            }
            out.push_back(p);
        }
    }
    return out;
}

eng::InputScript moved(const eng::InputScript& script, const Press& p, int by) {
    eng::InputScript out;
    bool took_press = false, took_release = p.release == 0;
    for (const auto& [frame, events] : script) {
        for (const eng::InputEvent& e : events) {
            const bool is_press = !took_press && static_cast<int>(frame) == p.frame &&
                                  e.kind == eng::InputEvent::Press && same_key(e, p.down);
            const bool is_release = took_press && !took_release && static_cast<int>(frame) == p.release &&
                                    e.kind == eng::InputEvent::Release && same_key(e, p.down);
            if (is_press) took_press = true;
            if (is_release) took_release = true;
            if (!is_press && !is_release) out[frame].push_back(e);
        }
    }
    const auto at = [](int f) { return static_cast<uint64_t>(std::max(1, f)); };
    // A moved press goes after what its new frame already holds (a release of
    // an earlier press comes first); a moved release before a later press.
    out[at(p.frame + by)].push_back(p.down);
    if (p.release != 0) {
        auto& evs = out[at(p.release + by)];
        auto pos = std::find_if(evs.begin(), evs.end(), [&](const eng::InputEvent& e) {
            return e.kind == eng::InputEvent::Press && same_key(e, p.down);
        });
        if (p.release + by == p.frame + by) pos = evs.end();
        evs.insert(pos, p.up);
    }
    return out;
}

std::vector<std::string> base_forms(const std::vector<std::string>& forms) {
    static const std::vector<std::pair<std::string, std::string>> kSameForm = {
        {kAntiGravityBall, kGravityBall},   {kUpSwitcher, kDownSwitcher},     {kHoldFormHeld, kHoldForm},
        {kAntiHoldFormHeld, kAntiHoldForm}, {kMiddleLanePressed, kMiddleLane}, {kLeftLanePressed, kMiddleLane},
        {kRightLanePressed, kMiddleLane},   {kDivingEyes, kEyes},
    };
    std::vector<std::string> out;
    for (std::string f : forms) {
        for (const auto& [state, form] : kSameForm) {
            if (f == state) f = form;
        }
        if (out.empty() || out.back() != f) out.push_back(f);
    }
    return out;
}

int form_changes(const std::vector<std::string>& forms) {
    const auto b = base_forms(forms);
    return b.empty() ? 0 : static_cast<int>(b.size()) - 1;
}

Run play(const Level& level, const eng::InputScript& script) { return record(level, script, nullptr); }

double Check::presses_per_minute() const {
    const double s = run.end_frame / static_cast<double>(kFps);
    return s > 0 ? presses.size() * 60.0 / s : 0;
}

int Check::narrowest_window() const {
    int n = 0;
    for (const Tolerance& t : presses) n = n == 0 ? t.window() : std::min(n, t.window());
    return n;
}

Check check(const Level& level, const eng::InputScript& script, const CheckOptions& opt) {
    Check c;
    c.song = level_song(level);
    std::vector<State> states;
    c.run = record(level, script, &states);
    const std::vector<Press> ps = presses(script);
    for (const Press& p : ps) {
        Tolerance t;
        t.frame = p.frame;
        t.on_beat = on_beat(c.song, p.frame);
        t.offset = nearest_eighth(c.song, p.frame).offset;
        if (t.on_beat) ++c.on_beat;
        c.presses.push_back(t);
    }
    if (!opt.tolerance || !c.run.won) return c;

    // Play the recorded run again, branching at each press from a save made
    // `reach` frames before it.
    Sim main(level);
    int f = 0;
    const int last = c.run.end_frame;
    for (size_t i = 0; i < ps.size(); ++i) {
        const Press& p = ps[i];
        const int from = std::max(0, p.frame - opt.reach - 1);
        for (; f < from; ) feed(*main.w, script, ++f);
        const eng::Snapshot snap = main.w->snapshot();
        Tolerance& t = c.presses[i];
        for (int way : {-1, 1}) {
            int& got = way < 0 ? t.early : t.late;
            for (int by = 1; by <= opt.reach; ++by) {
                const int shift = way * by;
                if (p.frame + shift < 1) break;
                const eng::InputScript alt = moved(script, p, shift);
                auto b = branch(level, main, snap, script, from);
                Referee ref(level);
                const int settle = std::max(p.frame, p.release) + by + 1;
                int result = 0;
                for (int g = from + 1; g <= kMaxFrames && result == 0; ++g) {
                    feed(*b->w, alt, g);
                    result = ref.judge(*b->w, g);
                    if (result == 0 && g >= settle && g < static_cast<int>(states.size()) && g < last &&
                        state_of(*b->w) == states[static_cast<size_t>(g)])
                        result = 1;  // back on the recorded run, which wins
                }
                if (result != 1) break;
                got = by;
            }
            if (opt.one_way && got >= 1) break;
        }
    }
    return c;
}

namespace {

// SplitMix64: a whole stream of offsets from the seed and the trial alone.
uint64_t splitmix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

} // namespace

eng::InputScript jittered(const eng::InputScript& script, const JitterOptions& opt, int trial,
                          std::vector<Shift>* shifts) {
    uint64_t state = opt.seed * 0x100000001B3ull + static_cast<uint64_t>(trial);
    const int span = 2 * std::max(0, opt.frames) + 1;
    auto offset = [&] { return static_cast<int>(splitmix(state) % static_cast<uint64_t>(span)) - opt.frames; };

    // Events in the order they go into a frame: a release of an earlier
    // press, then presses, then a release in its own press's frame.
    struct Placed {
        int frame, order;
        size_t seq;
        eng::InputEvent e;
    };
    std::vector<Placed> out;
    for (const auto& [frame, events] : script) {
        for (const eng::InputEvent& e : events) {
            if (e.kind == eng::InputEvent::Point) out.push_back({static_cast<int>(frame), 0, out.size(), e});
        }
    }
    std::vector<std::pair<eng::InputEvent, int>> last_release;  // per key: where its last release went
    for (const Press& p : presses(script)) {
        Shift sh;
        sh.frame = p.frame;
        sh.by = offset();
        sh.release_by = opt.apart ? offset() : sh.by;
        auto key = std::find_if(last_release.begin(), last_release.end(),
                                [&](const auto& k) { return same_key(k.first, p.down); });
        // A hand lets go of a key a frame before it presses it again.
        const int floor = key == last_release.end() ? 1 : key->second + 1;
        const int down = std::max({1, floor, p.frame + sh.by});
        out.push_back({down, 1, out.size(), p.down});
        if (p.release != 0) {
            // A hand lets go after it presses; a press and release recorded in
            // one frame stay in one frame when they move together.
            const int least = p.release == p.frame && !opt.apart ? down : down + 1;
            const int up = std::max(least, p.release + sh.release_by);
            out.push_back({up, up == down ? 2 : 0, out.size(), p.up});
            if (key == last_release.end()) {
                last_release.emplace_back(p.down, up);
            } else {
                key->second = up;
            }
        } else if (key != last_release.end()) {
            key->second = down;
        }
        sh.by = down - p.frame;
        sh.release_by = p.release != 0 ? out.back().frame - p.release : 0;
        if (shifts) shifts->push_back(sh);
    }
    std::sort(out.begin(), out.end(), [](const Placed& a, const Placed& b) {
        return std::tie(a.frame, a.order, a.seq) < std::tie(b.frame, b.order, b.seq);
    });
    eng::InputScript result;
    for (const Placed& pl : out) result[static_cast<uint64_t>(pl.frame)].push_back(pl.e);
    return result;
}

Jitter jitter(const Level& level, const eng::InputScript& script, const JitterOptions& opt) {
    const int trials = std::max(0, opt.trials);
    std::vector<Run> runs(static_cast<size_t>(trials));
    std::vector<std::vector<Shift>> shifts(static_cast<size_t>(trials));
    int threads = opt.threads > 0 ? opt.threads : static_cast<int>(std::thread::hardware_concurrency());
    threads = std::clamp(threads, 1, std::max(1, trials));
    std::atomic<int> next{0};
    auto work = [&] {
        for (int t; (t = next++) < trials;) {
            const auto i = static_cast<size_t>(t);
            runs[i] = play(level, jittered(script, opt, t, &shifts[i]));
        }
    };
    std::vector<std::thread> pool;
    for (int i = 1; i < threads; ++i) pool.emplace_back(work);
    work();
    for (std::thread& th : pool) th.join();

    Jitter j;
    j.trials = trials;
    for (size_t i = 0; i < runs.size(); ++i) {
        if (runs[i].won) {
            ++j.won;
            continue;
        }
        Jitter::Loss loss;
        loss.death_frame = runs[i].death_frame ? runs[i].death_frame : runs[i].end_frame;
        for (const Shift& sh : shifts[i]) {
            if (sh.frame + sh.by > loss.death_frame) continue;
            if (sh.off()) loss.culprit = sh;
        }
        j.lost.push_back(loss);
    }
    return j;
}

Trail trail(const Level& level, const eng::InputScript& script, int from) {
    Trail tr;
    auto line = [](eng::World& w) {
        const State s = state_of(w);
        char buf[160];
        std::snprintf(buf, sizeof buf, "%s %.17g %.17g %.17g %.17g n=%zu",
                      s.form == eng::kNoType ? "-" : name_of(s.form).c_str(), s.x, s.y, s.hs, s.vs, s.instances);
        return std::string(buf);
    };
    Sim main(level);
    std::unique_ptr<Sim> b;
    eng::World* w = main.w.get();
    if (from >= 0) {
        for (int f = 1; f <= from; ++f) feed(*main.w, script, f);
        b = branch(level, main, main.w->snapshot(), script, from);
        w = b->w.get();
    }
    Referee ref(level);
    for (int f = std::max(0, from) + 1; f <= kMaxFrames; ++f) {
        feed(*w, script, f);
        tr.states.push_back(line(*w));
        if (ref.judge(*w, f) != 0) break;
    }
    tr.run = ref.run;
    return tr;
}

} // namespace levelkit
