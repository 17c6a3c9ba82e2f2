// The search for a run: depth first over inputs that change only on the
// song's eighths, from in-memory saves made along the path, and the
// loosening of a found run's frail presses.
#include "tools/levelkit_parts.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace levelkit {

using namespace parts;

namespace {

enum Choice { Keep, Tap, Hold, Let };

// The search's state: the input so far, and worlds put back from saves made
// every few eighths along the path.
class Searcher {
public:
    Searcher(const Level& level, const Song& song, const SolveOptions& opt)
        : level_(level), song_(song), opt_(opt), root_(level) {}

    std::optional<eng::InputScript> run(std::string& why) {
        long k = 0;
        while (grid(k) < 1) ++k;
        // Nothing to do before the first eighth: the opening plays alone.
        for (int f = 1; f < grid(k); ++f) feed(*root_.w, script_, f);
        saves_[k] = root_.w->snapshot();
        if (dfs(k, false)) return script_;
        why = nodes_ >= opt_.max_nodes ? "gave up after " + std::to_string(nodes_) + " branches (furthest: frame " +
                                             std::to_string(furthest_) + ")"
                                       : "no input on the eighths gets through (furthest: frame " +
                                             std::to_string(furthest_) + ")";
        return std::nullopt;
    }

private:
    int grid(long k) const { return static_cast<int>(std::lround(song_.start_frame + k * song_.eighth())); }

    void add(eng::InputScript& s, int f, eng::InputEvent::Kind kind) const {
        s[static_cast<uint64_t>(f)].push_back({kind, false, static_cast<int>(eng::Key::Up)});
    }

    // The input with choice c made at frame f (and a tap's release after it).
    eng::InputScript with(const eng::InputScript& base, Choice c, int f) const {
        eng::InputScript s = base;
        if (c == Tap) {
            add(s, f, eng::InputEvent::Press);
            add(s, f + 1, eng::InputEvent::Release);
        } else if (c == Hold) {
            add(s, f, eng::InputEvent::Press);
        } else if (c == Let) {
            add(s, f, eng::InputEvent::Release);
        }
        return s;
    }

    // A world in the state after frame `last` of `script`, from the latest
    // save made no later.
    std::unique_ptr<Sim> after(int last, const eng::InputScript& script) {
        auto it = saves_.end();
        while (it != saves_.begin()) {
            --it;
            if (grid(it->first) - 1 <= last) break;
        }
        const int from = grid(it->first) - 1;
        auto b = branch(level_, root_, it->second, script, from);
        for (int f = from + 1; f <= last; ++f) feed(*b->w, script, f);
        return b;
    }

    // Plays frames [from, to) of `script`: +1 won, -1 died (or ran into the
    // side of a block), 0 alive.
    int play_span(Sim& s, const eng::InputScript& script, int from, int to) {
        Referee ref(level_);
        for (int f = from; f < to; ++f) {
            feed(*s.w, script, f);
            const int r = ref.judge(*s.w, f);
            if (!ref.run.overlaps.empty()) return -1;
            if (r != 0) return r;
        }
        return 0;
    }

    // The avatar's states over frames [from, to) of `script` after `w`'s
    // state, ending at a death.
    std::vector<State> states_over(Sim& w, const eng::InputScript& script, int from, int to) {
        std::vector<State> out;
        Referee ref(level_);
        for (int f = from; f < to; ++f) {
            feed(*w.w, script, f);
            if (ref.judge(*w.w, f) != 0 || !ref.run.overlaps.empty()) break;
            out.push_back(state_of(*w.w));
        }
        return out;
    }

    // Whether choice c at eighth k, made a frame early or late and then left
    // alone, comes back to where it leads on time or lives as long: such
    // choices are tried first.
    bool robust(long k, Choice c) {
        if (c == Keep || grid(k) - 2 < grid(saves_.begin()->first) - 1) return true;
        const int from = grid(k) - 1, to = grid(k + kAhead);
        const eng::InputScript on_time = with(script_, c, grid(k));
        auto w0 = after(from - 1, on_time);
        const std::vector<State> ref = states_over(*w0, on_time, from, to);
        for (int by : {-1, 1}) {
            const eng::InputScript s = with(script_, c, grid(k) + by);
            auto w = after(from - 1, s);
            const std::vector<State> got = states_over(*w, s, from, to);
            bool rejoined = false;
            for (size_t i = 3; i < got.size() && i < ref.size() && !rejoined; ++i) rejoined = got[i] == ref[i];
            if (!rejoined && got.size() < ref.size()) return false;
        }
        return true;
    }

    bool dfs(long k, bool held) {
        if (++nodes_ > opt_.max_nodes || grid(k) > kMaxFrames) return false;
        std::vector<Choice> options = held ? std::vector<Choice>{Keep, Let} : std::vector<Choice>{Keep, Tap, Hold};
        if (opt_.robust) {
            std::stable_partition(options.begin(), options.end(), [&](Choice c) { return robust(k, c); });
        }
        for (Choice c : options) {
            const eng::InputScript before = script_;
            script_ = with(script_, c, grid(k));
            auto w = after(grid(k) - 1, script_);
            const int r = play_span(*w, script_, grid(k), grid(k + 1));
            if (r >= 0 && grid(k + 1) > furthest_) {
                furthest_ = grid(k + 1);
                if (opt_.furthest) *opt_.furthest = script_;
            }
            if (r > 0) return true;
            if (r == 0) {
                const bool now_held = c == Hold || (held && c == Keep);
                if ((k + 1) % 4 == 0) saves_[k + 1] = w->w->snapshot();
                if (dfs(k + 1, now_held)) return true;
                saves_.erase(saves_.upper_bound(k), saves_.end());
            }
            script_ = before;
            if (nodes_ > opt_.max_nodes) return false;
        }
        return false;
    }

    // How far ahead a choice's moved copies are followed, in eighths.
    static constexpr long kAhead = 6;

    const Level& level_;
    Song song_;
    SolveOptions opt_;
    Sim root_;
    eng::InputScript script_;
    std::map<long, eng::Snapshot> saves_;
    int nodes_ = 0;
    int furthest_ = 0;
};

} // namespace

std::optional<eng::InputScript> solve(const Level& level, const SolveOptions& opt, std::string& why) {
    const Song song = level_song(level);
    if (!song.known()) {
        why = "the room starts no song with a score, so there is no beat to search on";
        return std::nullopt;
    }
    Searcher s(level, song, opt);
    std::optional<eng::InputScript> found = s.run(why);
    if (found && opt.robust) *found = loosen(level, *found);
    return found;
}

eng::InputScript loosen(const Level& level, const eng::InputScript& script) {
    eng::InputScript out = script;
    auto wins = [&](const eng::InputScript& s) {
        const Run r = play(level, s);
        return r.won && r.overlaps.empty();
    };
    auto forgives = [&](const eng::InputScript& s, const Press& p) {
        return wins(moved(s, p, -1)) && wins(moved(s, p, 1));
    };
    const std::vector<Press> ps = presses(out);
    for (size_t i = 0; i < ps.size(); ++i) {
        const Press p = presses(out)[i];
        if (forgives(out, p)) continue;
        for (int by : {1, -1, 2, -2, 3, -3}) {
            const eng::InputScript s = moved(out, p, by);
            if (!wins(s)) continue;
            if (forgives(s, presses(s)[i])) {
                out = s;
                break;
            }
        }
    }
    return out;
}

} // namespace levelkit
