// The level maker's tool: when things reach the avatar on the song's beat,
// whether a recorded run wins and how fair it is, a search for an on-beat
// run, and the difficulty table. See docs/levels.md.
#include "tools/levelkit.h"

#include "objects/levels.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

// Turns a command line into one job on a level. main takes the options out of the argument list,
// checks what is left and calls the function named after the command, which loads the level,
// leaves playing and measuring to levelkit and prints the outcome. Results go to stdout and
// complaints to stderr. The exit status is 0 when the job is done, 1 when something cannot be read
// or written, 2 for a wrong command line, and 3 when the run does not win or the search finds
// none.
constexpr const char* kUsage =
    "usage: levelcheck beats ROOM\n"
    "       levelcheck check ROOM SOLUTION [--reach N]\n"
    "       levelcheck jitter ROOM SOLUTION [--frames J] [--trials N] [--seed S] [--apart]\n"
    "       levelcheck solve ROOM [--out FILE] [--nodes N] [--fragile]\n"
    "       levelcheck table [--solutions DIR] [--trials N]\n"
    "ROOM is a room name of the game or a path to a room file.\n";

// Returns the status as well as printing, so that a bad argument in main is handled by a single
// return. Asking for help prints the same text, but to stdout and with status 0.
int usage() {
    std::fputs(kUsage, stderr);
    return 2;
}

// An empty result means the reason is already on stderr, so callers just return 1 and add no
// message of their own.
std::optional<levelkit::Level> level_or_say(const std::string& room) {
    std::string err;
    auto lv = levelkit::load_level(room, err);
    if (!lv) std::fprintf(stderr, "levelcheck: %s\n", err.c_str());
    return lv;
}

void print_song(const levelkit::Song& s) {
    if (!s.known()) {
        std::printf("song: none found (no beat)\n");
        return;
    }
    std::printf("song: %s at %g BPM, started in frame %d; an eighth is %.3f frames\n", s.name.c_str(), s.tempo,
                s.start_frame, s.eighth());
}

int beats(const std::string& room) {
    auto lv = level_or_say(room);
    if (!lv) return 1;
    const levelkit::Song song = levelkit::level_song(*lv);
    print_song(song);
    // The type's name last: it is what the room file places.
    std::printf("%9s %7s %7s %6s %7s %6s %7s %5s  %-10s %-30s %s\n", "frame", "eighth", "offset", "touch", "offset",
                "speed", "x", "y", "kind", "what", "type");
    for (const levelkit::Arrival& a : levelkit::arrivals(*lv, song)) {
        // The offsets are printed with their sign even when positive, so that the two sides of a
        // beat can be told apart.
        std::printf("%9.2f %7ld %+7.2f %6d %+7.2f %6g %7g %5g  %-10s %-30s %s\n", a.frame, a.beat.index, a.beat.offset,
                    a.touch, a.touch_beat.offset, a.speed, a.x, a.y, a.kind.c_str(), a.label.c_str(), a.type.c_str());
    }
    return 0;
}

// The level and a recorded run of it, or nothing when either cannot be read
// (and the reason said).
std::optional<levelkit::Level> level_and_run(const std::string& room, const std::string& path,
                                             eng::InputScript& script) {
    // The level is loaded first, so with both arguments wrong it is the room that gets reported.
    // `script` may be used only when a level comes back.
    auto lv = level_or_say(room);
    if (!lv) return lv;
    std::string err;
    if (!levelkit::read_script(path, script, err)) {
        std::fprintf(stderr, "levelcheck: %s\n", err.c_str());
        return std::nullopt;
    }
    return lv;
}

int check(const std::string& room, const std::string& path, int reach) {
    eng::InputScript script;
    const auto lv = level_and_run(room, path, script);
    if (!lv) return 1;
    levelkit::CheckOptions opt;
    opt.reach = reach;
    const levelkit::Check c = levelkit::check(*lv, script, opt);
    const levelkit::Run& r = c.run;
    print_song(c.song);
    // The order matters: a win is settled first, then a death frame other than 0 means a death,
    // and what remains is a run that reached the frame limit.
    if (r.won) {
        std::printf("won in frame %d (%.1f s)\n", r.end_frame, r.seconds());
    } else if (r.death_frame) {
        // Frames become seconds at 30 a second: a death in frame 450 is printed as 15.0 s.
        std::printf("died in frame %d (%.1f s) as %s, at level x %.0f\n", r.death_frame, r.death_frame / 30.0,
                    levelkit::label(r.death_form).c_str(), r.death_level_x);
    } else {
        std::printf("neither won nor died in %d frames\n", levelkit::kMaxFrames);
    }
    std::printf("presses: %zu, on the beat: %d (%.0f%%), per minute: %.1f\n", c.presses.size(), c.on_beat,
                100 * c.on_beat_share(), c.presses_per_minute());
    std::printf("top speed: %g (%g while the view is turned a quarter), form changes: %d\nforms:", r.top_speed,
                r.top_speed_turned, levelkit::form_changes(r.forms));
    const char* sep = " ";
    for (const std::string& f : levelkit::base_forms(r.forms)) {
        std::printf("%s%s", sep, levelkit::label(f).c_str());
        sep = ", ";
    }
    std::printf("\n");
    // The margins are listed for a winning run alone: how far a press can move and still win has
    // no meaning in a run that loses. The press counts above are printed either way.
    if (r.won) {
        int frail = 0;
        std::printf("%7s %7s %6s %6s %6s\n", "press", "offset", "early", "late", "window");
        for (const levelkit::Tolerance& t : c.presses) {
            // One blocked direction is enough: a press that can come later but not earlier is
            // marked FRAIL too. The bool adds 0 or 1 to the count in the closing line.
            const bool bad = !t.early_ok() || !t.late_ok();
            frail += bad;
            std::printf("%7d %+7.2f %6d %6d %6d%s%s\n", t.frame, t.offset, t.early, t.late, t.window(),
                        t.on_beat ? "" : "  off the beat", bad ? "  FRAIL" : "");
        }
        std::printf("narrowest window: %d frames; presses that cannot move both ways: %d\n", c.narrowest_window(),
                    frail);
    }
    // Reported for lost runs as well, and without effect on the exit status.
    if (r.overlaps.empty()) {
        std::printf("the avatar never sits inside a ground piece\n");
    } else {
        std::printf("the avatar sits inside a ground piece in %zu frames:\n", r.overlaps.size());
        for (const levelkit::Overlap& o : r.overlaps) {
            // The piece by its name, which finds it in the room file.
            std::printf("  frame %d: %s in %s by %.1f x %.1f\n", o.frame, levelkit::label(o.form).c_str(),
                        o.piece.c_str(), o.depth_x, o.depth_y);
        }
    }
    // Dying and running out of frames both give 3, which a calling script can tell from the 1 of a
    // file that could not be read.
    return r.won ? 0 : 3;
}

int jitter(const std::string& room, const std::string& path, const levelkit::JitterOptions& opt) {
    eng::InputScript script;
    const auto lv = level_and_run(room, path, script);
    if (!lv) return 1;
    // The recorded run has to win unmoved first. Otherwise the losses counted below would say
    // nothing about the moved presses.
    const levelkit::Run exact = levelkit::play(*lv, script);
    if (!exact.won) {
        std::printf("the run as recorded does not win (levelcheck check says where it dies)\n");
        return 3;
    }
    const levelkit::Jitter j = levelkit::jitter(*lv, script, opt);
    // The cast makes the seed match %llu, as uint64_t is a different type on some platforms.
    std::printf("%d runs, every press moved by its own offset of up to %d frame%s, its release %s (seed %llu)\n",
                j.trials, opt.frames, opt.frames == 1 ? "" : "s", opt.apart ? "by one of its own" : "with it",
                static_cast<unsigned long long>(opt.seed));
    std::printf("won: %d of %d (%.1f%%)\n", j.won, j.trials, 100 * j.won_share());
    if (j.lost.empty()) return 0;
    // Most often first; ties in the order they come in the level.
    auto most_often = [](const std::map<int, int>& counts) {
        // A map hands out its keys in ascending order, so the copy starts out sorted by frame, and
        // the stable sort keeps that order among equal counts. Counts of 2 in frame 100, 5 in
        // frame 200 and 2 in frame 300 come out as 200, 100, 300.
        std::vector<std::pair<int, int>> v(counts.begin(), counts.end());
        std::stable_sort(v.begin(), v.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
        return v;
    };
    std::map<int, int> deaths, culprits;
    std::map<int, std::map<int, int>> press_by;   // press -> its own offset -> runs
    for (const levelkit::Jitter::Loss& l : j.lost) {
        // A key not seen before starts at 0, so losses in frames 90, 90 and 140 leave 2 under 90
        // and 1 under 140. The nested map below fills in the same way.
        ++deaths[l.death_frame];
        ++culprits[l.culprit.frame];
        ++press_by[l.culprit.frame][l.culprit.by];
    }
    std::printf("the lost runs died in frame (runs):");
    for (const auto& [frame, n] : most_often(deaths)) std::printf(" %d (%d)", frame, n);
    std::printf("\nthe last press that was off before each death, most often first%s:\n",
                opt.apart ? " (moved +0: its release was off)" : "");
    for (const auto& [frame, n] : most_often(culprits)) {
        // Frame 0 stands for a loss with no culprit press, so there are no offsets worth listing
        // for it.
        if (frame == 0) {
            std::printf("  %4d runs: no press before the death was off\n", n);
            continue;
        }
        std::printf("  %4d runs: the press in frame %d, moved", n, frame);
        const char* sep = " ";
        // Offsets come in ascending order, the earliest move first, as in "moved -2 in 3, +1 in
        // 4". These counts add up to the number of runs at the start of the line.
        for (const auto& [by, k] : press_by[frame]) {
            std::printf("%s%+d in %d", sep, by, k);
            sep = ", ";
        }
        std::printf("\n");
    }
    // Lost runs are the measurement, not a failure, so the status is 0 however many there were.
    return 0;
}

int solve(const std::string& room, const std::string& out, int nodes, bool robust) {
    auto lv = level_or_say(room);
    if (!lv) return 1;
    levelkit::SolveOptions opt;
    opt.max_nodes = nodes;
    opt.robust = robust;
    std::string why;
    eng::InputScript furthest;
    // The options hold a plain pointer to this local, so it must outlive the solve call. It is
    // read only when the search fails.
    opt.furthest = &furthest;
    auto script = levelkit::solve(*lv, opt, why);
    if (!script) {
        std::fprintf(stderr, "levelcheck: %s: %s\n", lv->name.c_str(), why.c_str());
        // A failed search leaves stdout empty, so a redirected run is not mistaken for a solution.
        // With --out the furthest input replaces what the file held, and its heading says that it
        // does not win.
        if (!out.empty()) {
            std::ofstream f(out, std::ios::binary);
            f << levelkit::format_script(furthest, "The input that got furthest through " + lv->name +
                                                       " (levelcheck solve); it does not win.");
        }
        return 3;
    }
    const std::string text = levelkit::format_script(*script, "A run through " + lv->name + " found by levelcheck solve.");
    if (out.empty()) {
        // Nothing but the script goes to stdout, so it can be redirected into a file and given to
        // check.
        std::fputs(text.c_str(), stdout);
    } else {
        std::ofstream f(out, std::ios::binary);
        f << text;
        if (!f) {
            std::fprintf(stderr, "levelcheck: %s: cannot be written\n", out.c_str());
            return 1;
        }
    }
    return 0;
}

int table(const std::string& dir, int trials) {
    // Rows are gathered and printed at the end, so a level or solution that cannot be read stops
    // the command with no partial table on stdout.
    std::vector<levelkit::TableRow> rows;
    for (const game::Level& l : game::kLevels) {
        const std::string name = l.rooms.level;
        auto lv = level_or_say(name);
        if (!lv) return 1;
        eng::InputScript script;
        std::string err;
        // Solutions are found by room name: a room called ROOM needs ROOM.solution in the
        // directory.
        if (!levelkit::read_script(dir + "/" + name + ".solution", script, err)) {
            std::fprintf(stderr, "levelcheck: %s\n", err.c_str());
            return 1;
        }
        rows.push_back(levelkit::table_row(*lv, script, trials));
    }
    std::fputs(levelkit::markdown_table(rows).c_str(), stdout);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) return usage();
    const std::string cmd = argv[1];
    if (cmd == "--help" || cmd == "-h") {
        std::fputs(kUsage, stdout);
        return 0;
    }
    // The check on argc above keeps this range valid; a command with nothing after it gives an
    // empty list.
    std::vector<std::string> args(argv + 2, argv + argc);
    // Copies the value after the first match and removes both words, so options may stand between
    // the plain arguments: from "A --reach 3 B" it leaves "A B" and puts "3" into `into`. A name
    // in last place has no value, so it is not matched and stays in the list. Without a match
    // `into` keeps its default.
    auto option = [&](const char* name, std::string& into) {
        for (size_t i = 0; i + 1 < args.size(); ++i) {
            if (args[i] == name) {
                into = args[i + 1];
                args.erase(args.begin() + static_cast<long>(i), args.begin() + static_cast<long>(i) + 2);
                return true;
            }
        }
        return false;
    };
    // Removes the word it finds, so it must run before the plain arguments are counted.
    auto flag = [&](const char* name) {
        for (size_t i = 0; i < args.size(); ++i) {
            if (args[i] == name) {
                args.erase(args.begin() + static_cast<long>(i));
                return true;
            }
        }
        return false;
    };
    // Accepts a whole decimal number from 1 up. "12" passes; "12x" stops at the x, and "0", "-3"
    // and the empty string are refused. `into` is written only on success.
    auto number = [](const std::string& s, int& into) {
        char* end = nullptr;
        const long v = std::strtol(s.c_str(), &end, 10);
        if (s.empty() || *end || v < 1) return false;
        into = static_cast<int>(v);
        return true;
    };
    std::string v;
    // With a wrong number of arguments this falls through to the usage text at the end.
    if (cmd == "beats" && args.size() == 1) return beats(args[0]);
    if (cmd == "check") {
        int reach = 1;
        // An absent option is fine and leaves the default; a present one with a bad value ends the
        // command. The && keeps number from reading `v` when nothing was put there.
        if (option("--reach", v) && !number(v, reach)) return usage();
        if (args.size() != 2) return usage();
        return check(args[0], args[1], reach);
    }
    if (cmd == "jitter") {
        levelkit::JitterOptions opt;
        if (option("--frames", v) && !number(v, opt.frames)) return usage();
        if (option("--trials", v) && !number(v, opt.trials)) return usage();
        // Read through an int because that is what number fills, then widened. Without --seed it
        // is 1, so repeated calls use the same seed.
        int seed = 1;
        if (option("--seed", v) && !number(v, seed)) return usage();
        opt.seed = static_cast<uint64_t>(seed);
        opt.apart = flag("--apart");
        if (args.size() != 2) return usage();
        return jitter(args[0], args[1], opt);
    }
    if (cmd == "solve") {
        std::string out;
        int nodes = 200000;
        // The result is not needed: without --out the string stays empty, which solve takes as a
        // request for stdout.
        option("--out", out);
        if (option("--nodes", v) && !number(v, nodes)) return usage();
        const bool fragile = flag("--fragile");
        if (args.size() != 1) return usage();
        // Inverted on the way in: the search is robust unless --fragile is given.
        return solve(args[0], out, nodes, !fragile);
    }
    if (cmd == "table") {
        // The default directory is a macro that the build has to define; --solutions replaces it.
        std::string dir = LEVELCHECK_SOLUTION_DIR;
        int trials = 200;
        option("--solutions", dir);
        if (option("--trials", v) && !number(v, trials)) return usage();
        if (!args.empty()) return usage();
        return table(dir, trials);
    }
    return usage();
}
