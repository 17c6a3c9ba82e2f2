// Playing a whole level in a test: the level room read from its file under
// assets/rooms/ (so its layout includes are read as the game reads them),
// a recorded solution, and a run that reports how it went.
#pragma once

#include "harness.h"

#include "objects/common.h"
#include "objects/player/form_rules.h"
#include "platform/core/input_script.h"
#include "platform/core/room.h"

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace level {

constexpr int kFps = 30;
// Far more than any level lasts; a run that is still going here is stuck.
constexpr int kMaxFrames = 4000;
// The cube's left edge; it never moves sideways.
constexpr double kCubeLeft = 320;

inline std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

inline std::string room_path(const std::string& room) { return game::asset_dir() + "/rooms/" + room + ".room"; }

// The room as the game reads it, from assets/rooms/ROOM.room.
inline eng::RoomDef load_room(const std::string& room) {
    eng::RoomDef def;
    std::string err;
    EXPECT_TRUE(eng::load_room_file(game::registry(), room_path(room), def, err)) << err;
    return def;
}

// The game's rooms with ROOM read from its file (in place of the listed one,
// or added when the list doesn't name it yet), started in ROOM. Rooms the
// level goes to by name (its select page) are there when they are listed.
class LevelSim {
public:
    explicit LevelSim(const std::string& room) {
        std::vector<eng::RoomDef> rooms;
        std::string err;
        if (!eng::load_room_list(game::registry(), game::asset_dir() + "/rooms", rooms, err)) rooms.clear();
        eng::RoomDef def = load_room(room);
        int start = -1;
        for (size_t i = 0; i < rooms.size(); ++i) {
            if (rooms[i].name == def.name) {
                rooms[i] = def;
                start = static_cast<int>(i);
            }
        }
        if (start < 0) {
            rooms.push_back(std::move(def));
            start = static_cast<int>(rooms.size()) - 1;
        }
        w = game::make_world(svc, std::move(rooms));
        w->drawing = false;
        w->start(start);
    }

    void press(eng::Key k) { queued.push_back({eng::InputEvent::Press, false, static_cast<int>(k)}); }
    void release(eng::Key k) { queued.push_back({eng::InputEvent::Release, false, static_cast<int>(k)}); }
    void frame() {
        w->frame(queued);
        queued.clear();
    }
    int count(const char* type) { return w->count(game::T(type)); }
    // The one live instance of the type, or nullptr when there are none or several.
    eng::Instance* one(const char* type) {
        auto ids = w->instances_of(game::T(type));
        return ids.size() == 1 ? w->get(ids[0]) : nullptr;
    }

    eng::HeadlessServices svc;
    std::unique_ptr<eng::World> w;
    std::vector<eng::InputEvent> queued;
};

// tests/data/inputs/ROOM.solution, the recorded run through the level.
inline eng::InputScript solution(const std::string& room) {
    const std::string path = std::string(TEST_DATA_DIR) + "/inputs/" + room + ".solution";
    const std::string text = slurp(path);
    EXPECT_FALSE(text.empty()) << path << " cannot be read";
    eng::InputScript script;
    std::string err;
    EXPECT_TRUE(eng::parse_input_script(text, path, script, err)) << err;
    return script;
}

// The same input `by` frames later (earlier when negative).
inline eng::InputScript shifted(const eng::InputScript& script, int by) {
    eng::InputScript out;
    for (const auto& [frame, events] : script) out[frame + by] = events;
    return out;
}

// Everything the player has to get past or use: hazards, pads, orbs.
inline const std::vector<game::TypeId>& obstacles() {
    static const std::vector<game::TypeId> ids = [] {
        std::vector<game::TypeId> v = game::form::standard_death_set();
        for (const char* n : {game::form::kJumpPad, game::form::kStrongPad, game::form::kReversePad,
                              "O_DOBLE_01", "O_DOBLE_02", "O_DOBLE_03", "O_DOBLE_04", "O_DOBLE_05"}) {
            v.push_back(game::T(n));
        }
        return v;
    }();
    return ids;
}

// Something the player still has to get past lies ahead of (or on) the cube.
inline bool obstacle_ahead(eng::World& w) {
    for (game::TypeId t : obstacles()) {
        for (eng::Id id : w.instances_of(t)) {
            if (const eng::Instance* in = w.get(id); in && in->x() + 64 > kCubeLeft) return true;
        }
    }
    return false;
}

// The live player form's type name (a trigger form); "" when there is none,
// as while hanging from an orb or after the end took the cube.
inline std::string player_form(eng::World& w) {
    std::string found;
    for (const char* n : game::trigger_form_names()) {
        const int k = w.count(game::T(n));
        if (k == 0) continue;
        EXPECT_TRUE(found.empty() && k == 1) << "more than one player form";
        found = n;
    }
    return found;
}

struct Outcome {
    int death_frame = 0;        // 0: no death marker ever appeared
    int cleared_frame = 0;      // first frame with every obstacle behind the cube
    int landed_frame = 0;       // after that, the normal cube back on the ground
    int completed_frame = 0;    // the level marked completed (niveles[N] set)
    int end_frame = 0;          // the frame the run stopped in
    std::vector<std::string> forms;  // the player's forms in the order taken
    std::string form_at_end;
    bool died() const { return death_frame != 0; }
};

// The forms with each pair of states of one form counted as that form (the
// gravity ball and the switcher either way up, the hold forms held or not),
// repeats in a row dropped: the forms the level's portals, orbs and hangs
// handed out, in order.
inline std::vector<std::string> base_forms(const std::vector<std::string>& forms) {
    static const std::vector<std::pair<std::string, std::string>> kSameForm = {
        {"GRAVITY_READY_2", "GRAVITY_READY_1"}, {"object292", "object295"},
        {"object294", "object148"}, {"object296", "object297"},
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

// Where a run stops once every obstacle is behind the cube.
enum class Until {
    Landed,     // the normal cube is back on the ground
    LevelEnd,   // the level's end has taken the cube (or the room is left)
};

// The level number N of a room NIVEL_0N (or NIVEL_0N_P); 0 for other rooms.
inline int level_number(const std::string& room) {
    if (room.rfind("NIVEL_", 0) != 0 || room.size() < 8) return 0;
    const char a = room[6], b = room[7];
    if (a < '0' || a > '9' || b < '0' || b > '9') return 0;
    return (a - '0') * 10 + (b - '0');
}

// Plays ROOM with `script` until the first death, or until every obstacle
// has gone past the cube and then `until` happens.
inline Outcome play(const std::string& room, const eng::InputScript& script, Until until = Until::Landed,
                    int max_frames = kMaxFrames) {
    LevelSim sim(room);
    Outcome run;
    static const game::TypeId kMarker = game::T(game::form::kDeathMarker);
    const int n = level_number(room);
    int gone = 0;   // frames in a row with no player form, once cleared
    int f = 1;
    for (; f <= max_frames; ++f) {
        if (auto it = script.find(static_cast<uint64_t>(f)); it != script.end()) {
            sim.queued.insert(sim.queued.end(), it->second.begin(), it->second.end());
        }
        sim.frame();
        if (sim.w->count(kMarker) > 0) {
            run.death_frame = f;
            break;
        }
        if (run.completed_frame == 0 && n != 0 && sim.w->globals.get("niveles", n) == 1) run.completed_frame = f;
        const std::string form = player_form(*sim.w);
        if (!form.empty() && (run.forms.empty() || run.forms.back() != form)) run.forms.push_back(form);
        if (run.cleared_frame == 0 && !obstacle_ahead(*sim.w)) run.cleared_frame = f;
        if (run.cleared_frame == 0) continue;
        if (form == "NORMAL" && run.landed_frame == 0) {
            const eng::Instance* cube = sim.one("NORMAL");
            if (cube && cube->vspeed() == 0 && cube->y() > 500) {  // landed after the last jump
                run.landed_frame = f;
                if (until == Until::Landed) break;
            }
        }
        gone = form.empty() ? gone + 1 : 0;
        if (gone >= kFps || sim.w->room().name != room) break;  // the level's end took the cube
    }
    run.end_frame = std::min(f, max_frames);
    run.form_at_end = player_form(*sim.w);
    return run;
}

} // namespace level
