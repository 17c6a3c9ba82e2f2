// The level kit's common ground: a level read with the game's rooms, a world
// running it, branches from in-memory saves, solution files, and the
// difficulty table. The run judge, the beat timing and the search each have
// a file of their own (levelkit_judge.cpp, levelkit_beats.cpp,
// levelkit_search.cpp).
#include "tools/levelkit_parts.h"

#include "objects/common.h"
#include "objects/levels.h"
#include "platform/core/file.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

namespace levelkit {

using eng::TypeId;

namespace parts {

// Takes the first live instance found, in the order the group lists its types, so the result is
// one avatar even if several forms exist. It is null when no form is alive, which callers must
// test for, and it points into the world's own data.
const eng::Instance* avatar(eng::World& w) {
    for (TypeId t : game::group_of(w.registry(), game::group::kTriggerForms)) {
        for (eng::Id id : w.instances_of(t)) {
            if (const eng::Instance* in = w.get(id)) return in;
        }
    }
    return nullptr;
}

// One scrolling instance speaks for the whole level. A world with nothing in the scroll group
// gives 0, the same as a level standing still.
double scroll_speed(eng::World& w) {
    for (TypeId t : game::group_of(w.registry(), game::group::kScroll)) {
        for (eng::Id id : w.instances_of(t)) {
            if (const eng::Instance* in = w.get(id)) return in->speed();
        }
    }
    return 0;
}

std::string name_of(TypeId t) { return game::registry().name(t); }

// Runs exactly one frame whether or not the script has events for it, so the caller's f and the
// world's frames stay in step.
void feed(eng::World& w, const eng::InputScript& script, int f) {
    static const std::vector<eng::InputEvent> none;
    auto it = script.find(static_cast<uint64_t>(f));
    w.frame(it == script.end() ? none : it->second);
}

// The index alone is ambiguous, because it counts buttons or keys depending on the button flag.
bool same_key(const eng::InputEvent& a, const eng::InputEvent& b) { return a.button == b.button && a.index == b.index; }

namespace {

// Which keys and buttons the script holds down after frame f.
std::vector<eng::InputEvent> held_after(const eng::InputScript& script, int f) {
    // Events of frame f itself count: with a press at 10 and its release at 20, the key is held
    // for f = 15 but not for f = 20.
    std::vector<eng::InputEvent> held;
    for (const auto& [frame, events] : script) {
        // Stopping here relies on the script being ordered by frame.
        if (frame > static_cast<uint64_t>(f)) break;
        for (const eng::InputEvent& e : events) {
            if (e.kind == eng::InputEvent::Point) continue;
            auto it = std::find_if(held.begin(), held.end(), [&](const eng::InputEvent& h) { return same_key(h, e); });
            // A second press of a held key adds nothing, and a release of a key not held is
            // ignored.
            if (e.kind == eng::InputEvent::Press && it == held.end()) held.push_back(e);
            if (e.kind == eng::InputEvent::Release && it != held.end()) held.erase(it);
        }
    }
    return held;
}

} // namespace

std::unique_ptr<Sim> branch(const Level& level, const Sim& from, const eng::Snapshot& snap,
                            const eng::InputScript& script, int f) {
    auto b = std::make_unique<Sim>(level);
    const std::vector<eng::InputEvent> held = held_after(script, f);
    // The held keys are pressed in a frame run before the snapshot is applied, so the snapshot has
    // the last word on the world. Applied the other way round, the branch would start one frame
    // past the saved state.
    if (!held.empty()) b->w->frame(held);
    b->w->apply(snap);
    // Copied last, to replace what the start-up and the extra frame left in the new services.
    b->svc = from.svc;
    return b;
}

} // namespace parts

using namespace parts;

std::string label(const std::string& type) {
    const eng::Registry& reg = game::registry();
    const TypeId t = reg.find(type);
    return t == eng::kNoType ? type : reg.label(t);
}

int Level::number() const {
    const game::Level* l = game::level_of_room(name);
    return l ? l->number : 0;
}

bool Level::practice() const {
    const game::Level* l = game::level_of_room(name);
    // The lookup answers for both of a level's rooms, so the name has to tell them apart.
    return l && name == l->rooms.practice;
}

std::optional<Level> load_level(const std::string& room_or_path, std::string& err) {
    Level lv;
    eng::Registry& reg = game::registry();
    // "rooms/a" and "a.room" are both paths; a plain "a" is looked up among the game's rooms.
    const bool is_path = room_or_path.find('/') != std::string::npos || room_or_path.ends_with(".room");
    if (!eng::load_room_list(reg, game::asset_dir() + "/rooms", lv.rooms, err)) {
        // Only a named room needs the game's list. A path carries on with its own room alone, and
        // err may still hold the list's message, so success is judged by the returned optional.
        if (!is_path) return std::nullopt;
        lv.rooms.clear();
    }
    int start = -1;
    if (is_path) {
        eng::RoomDef r;
        if (!eng::load_room_file(reg, room_or_path, r, err)) return std::nullopt;
        for (size_t i = 0; i < lv.rooms.size(); ++i) {
            if (lv.rooms[i].name == r.name) {
                // Replacing in place keeps the indices of the other rooms; a room with a new name
                // goes at the end instead.
                lv.rooms[i] = r;
                start = static_cast<int>(i);
            }
        }
        if (start < 0) {
            lv.rooms.push_back(r);
            start = static_cast<int>(lv.rooms.size()) - 1;
        }
    } else {
        for (size_t i = 0; i < lv.rooms.size(); ++i) {
            if (lv.rooms[i].name == room_or_path) start = static_cast<int>(i);
        }
        if (start < 0) {
            err = "the game has no room named '" + room_or_path + "'";
            return std::nullopt;
        }
    }
    lv.start = start;
    lv.name = lv.rooms[static_cast<size_t>(start)].name;
    return lv;
}

// The world is built on svc, which is declared before w and so is constructed first and destroyed
// last.
Sim::Sim(const Level& level) {
    w = game::make_world(svc, level.rooms);
    w->drawing = false;
    w->start(level.start);
}

std::string format_script(const eng::InputScript& script, const std::string& comment) {
    std::string out;
    if (!comment.empty()) {
        std::istringstream in(comment);
        // Each line gets its own mark, so a comment of several lines cannot spill into the events.
        std::string l;
        while (std::getline(in, l)) out += "# " + l + "\n";
    }
    for (const auto& [frame, events] : script) {
        for (const eng::InputEvent& e : events) {
            out += std::to_string(frame);
            if (e.kind == eng::InputEvent::Point) {
                char buf[64];
                // Seventeen significant digits let a double be read back exactly.
                std::snprintf(buf, sizeof buf, " point %.17g %.17g\n", e.x, e.y);
                out += buf;
                continue;
            }
            out += e.kind == eng::InputEvent::Press ? " press " : " release ";
            out += e.button ? std::string(eng::button_name(static_cast<eng::Button>(e.index)))
                            : std::string(eng::key_name(static_cast<eng::Key>(e.index)));
            out += "\n";
        }
    }
    return out;
}

TableRow table_row(const Level& level, const eng::InputScript& solution, int trials) {
    CheckOptions opt;
    // With three frames tried each way, the narrowest window can be at most 3 + 3 + 1 = 7.
    opt.reach = 3;
    const Check c = check(level, solution, opt);
    TableRow r;
    r.level = level.number();
    r.won = c.run.won;
    r.seconds = c.run.seconds();
    r.top_speed = c.run.top_speed;
    r.presses_per_minute = c.presses_per_minute();
    r.on_beat_share = c.on_beat_share();
    r.form_changes = form_changes(c.run.forms);
    r.narrowest_window = c.narrowest_window();
    // A solution that doesn't win skips the jittered runs, and both shares stay 0.
    if (c.run.won) {
        JitterOptions j;
        j.trials = trials;
        j.apart = true;
        r.jitter1_apart = jitter(level, solution, j).won_share();
        // The options are reused, so the second set keeps the same trials and seed.
        j.frames = 2;
        j.apart = false;
        r.jitter2 = jitter(level, solution, j).won_share();
    }
    for (const std::string& f : base_forms(c.run.forms)) {
        // base_forms drops only repeats in a row; here cube, ship, cube is listed as cube, ship.
        if (std::find(r.forms.begin(), r.forms.end(), f) == r.forms.end()) r.forms.push_back(f);
    }
    return r;
}

std::string markdown_table(const std::vector<TableRow>& rows) {
    std::string out =
        "| level | length (s) | top speed | presses/min | on the beat | form changes | narrowest window (frames) "
        "| won ±1 frame, apart | won ±2 frames | forms |\n"
        "|---|---|---|---|---|---|---|---|---|---|\n";
    for (const TableRow& r : rows) {
        char buf[256];
        // The values must follow the header's column order. Shares are fractions, so 0.85 prints
        // as 85%.
        std::snprintf(buf, sizeof buf, "| %d%s | %.1f | %.0f | %.1f | %.0f%% | %d | %d | %.0f%% | %.0f%% | ", r.level,
                      r.won ? "" : " (not won)", r.seconds, r.top_speed, r.presses_per_minute,
                      100 * r.on_beat_share, r.form_changes, r.narrowest_window, 100 * r.jitter1_apart,
                      100 * r.jitter2);
        out += buf;
        // Forms are appended outside the fixed buffer, since their number varies.
        for (size_t i = 0; i < r.forms.size(); ++i) out += (i ? ", " : "") + label(r.forms[i]);
        out += " |\n";
    }
    return out;
}

bool read_script(const std::string& path, eng::InputScript& out, std::string& err) {
    std::string why;
    const std::optional<std::string> text = eng::read_file(path, eng::kInputText, why);
    if (!text) {
        // The path is added here for a failed read, while the parser is handed the path for its
        // own messages. A failed read leaves out untouched.
        err = path + ": " + why;
        return false;
    }
    return eng::parse_input_script(*text, path, out, err);
}

} // namespace levelkit
