// Level maker's kit: the beat of a level's song, when each obstacle reaches
// the avatar, a full check of a recorded run (with every press moved a frame
// either way), a search for an on-beat run, and the difficulty figures.
// Shared by the levelcheck tool and the level tests; the game never links it.
// The run judge, the beat timing and the search are each a file of their own.
#pragma once

#include "platform/core/input_script.h"
#include "platform/core/room.h"
#include "platform/core/services.h"
#include "platform/core/world.h"
#include "platform/headless/headless_services.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace levelkit {

constexpr int kFps = 30;
// The avatar's left edge; the avatar never moves sideways, the level does.
constexpr double kAvatarX = 320;
// Far more than any level lasts; a run still going here is stuck.
constexpr int kMaxFrames = 5000;

// A level's song: its tempo from its score, and the frame its object starts
// it in (0: the room's start, before the first frame).
struct Song {
    std::string name;
    double tempo = 0;
    int start_frame = -1;
    bool known() const { return tempo > 0 && start_frame >= 0; }
    double eighth() const { return kFps * 60.0 / tempo / 2; }  // frames
};

// The nearest point of the eighth-note grid and how far from it (frames,
// negative: before it).
struct GridPoint {
    long index = 0;
    double offset = 0;
};
GridPoint nearest_eighth(const Song& song, double frame);
// Within one frame of an eighth-note.
bool on_beat(const Song& song, double frame);

// A room read with the game's rooms (given by name, or by path to a room
// file that is added or replaces the game's room of that name).
struct Level {
    std::string name;
    std::vector<eng::RoomDef> rooms;
    int start = 0;
    int number() const;              // N of level N's room or practice room; 0 otherwise
    bool practice() const;           // level N's practice room
    const eng::RoomDef& room() const { return rooms[static_cast<size_t>(start)]; }
};
std::optional<Level> load_level(const std::string& room_or_path, std::string& err);

// A running world over a level, started in the level's room.
struct Sim {
    explicit Sim(const Level& level);
    Sim(const Sim&) = delete;
    Sim& operator=(const Sim&) = delete;
    eng::HeadlessServices svc;
    std::unique_ptr<eng::World> w;
};

// The level's song: the first song its room starts (a sound with a score
// under assets/songs), looked for in the first seconds of a run.
Song level_song(const Level& level);

// Beats -----------------------------------------------------------------

struct Arrival {
    std::string type;         // the name the room file places it by
    std::string label;        // what it is, in words ("ship portal")
    std::string kind;         // hazard, pad, orb, portal, speed, flash, theme, ...
    double x = 0, y = 0;      // placed at
    double frame = 0;         // its left edge reaches the avatar's x (fractional)
    double speed = 0;         // the scroll speed then
    GridPoint beat;
    // The frame it first overlaps the avatar (its left edge past the
    // avatar's right edge): when a trigger fires.
    int touch = 0;
    GridPoint touch_beat;
};
// Everything in the level's scroll group the player meets (ground pieces
// and scenery left out), in the order it reaches the avatar, with the speed
// portals' speeds integrated on the way (a portal's speed takes effect in
// the frame after it first touches the avatar).
std::vector<Arrival> arrivals(const Level& level, const Song& song);
// The same over a world as it stands, with whatever registry it runs.
std::vector<Arrival> arrivals(eng::World& w, const Song& song);
// What a type is to the player, from the registry's groups (objects/names.h):
// hazard, pad, flash, speed, theme, background, rotator, orb, section,
// portal, coin, checkpoint or note; "trigger" for anything else a trigger
// form meets, "" for ground and scenery.
std::string kind_of(const eng::Registry& reg, eng::TypeId t);

// Runs ------------------------------------------------------------------

struct Press {
    int frame = 0;            // the press
    int release = 0;          // its release (0: never released)
    eng::InputEvent down, up;
};
// The presses of a script (key or button presses), each with the next
// release of the same key.
std::vector<Press> presses(const eng::InputScript& script);
// The script with press `i` (and its release) moved by `by` frames.
eng::InputScript moved(const eng::InputScript& script, const Press& p, int by);

struct Overlap {
    int frame = 0;
    std::string form, piece;
    double depth_x = 0, depth_y = 0;
};

struct Run {
    bool won = false;
    int death_frame = 0;          // 0: never died
    std::string death_form;       // the form that died
    double death_level_x = 0;     // where in the level (room x under the avatar)
    int end_frame = 0;            // won: the frame the level's end took the cube
    int completed_frame = 0;      // level rooms: niveles[N] set
    double top_speed = 0;
    double top_speed_turned = 0;  // while the view is turned a quarter, and shows less ahead
    std::vector<std::string> forms;   // every form taken, in order, repeats in a row dropped
    std::vector<Overlap> overlaps;    // frames with the avatar inside a ground piece
    double seconds() const { return end_frame / static_cast<double>(kFps); }
};

// The forms with each pair of states of one form counted as that form, and
// repeats in a row dropped.
std::vector<std::string> base_forms(const std::vector<std::string>& forms);
int form_changes(const std::vector<std::string>& forms);

// Plays the level with the script to a win, a death or kMaxFrames.
Run play(const Level& level, const eng::InputScript& script);

// What moving one press alone (with its release) does.
struct Tolerance {
    int frame = 0;
    bool on_beat = false;
    double offset = 0;        // from the nearest eighth
    int early = 0, late = 0;  // how many frames it may move each way (up to the limit asked)
    bool early_ok() const { return early >= 1; }
    bool late_ok() const { return late >= 1; }
    int window() const { return early + late + 1; }
};

struct Check {
    Song song;
    Run run;
    std::vector<Tolerance> presses;
    int on_beat = 0;
    double on_beat_share() const { return presses.empty() ? 1.0 : on_beat / static_cast<double>(presses.size()); }
    double presses_per_minute() const;
    int narrowest_window() const;  // frames; 0 when there are no presses
};

struct CheckOptions {
    // How far each press is moved each way (1: one frame early and late).
    int reach = 1;
    // Stop at the first way that wins (enough to know it moves one way).
    bool one_way = false;
    bool tolerance = true;
};
// The run, then each press moved alone, branching from in-memory saves; a
// branch stops as soon as the avatar (form, position, motion) and the
// number of instances equal the recorded run's in the same frame.
Check check(const Level& level, const eng::InputScript& script, const CheckOptions& opt = {});

// Plays from the state after frame `from` of a run with `script` in a new
// world restored from an in-memory save, to the end, and returns the
// avatar's trail: how faithfully a branch replays the run.
struct Trail {
    std::vector<std::string> states;   // one line a frame: form x y hspeed vspeed
    Run run;
};
Trail trail(const Level& level, const eng::InputScript& script, int from = -1);

// Jitter ----------------------------------------------------------------
// A person is off on every press at once: each run moves every press (with
// its release) by its own random whole offset, and the share of runs won says
// whether a human hand can repeat the level.

struct JitterOptions {
    int frames = 1;           // each press moves by an offset in [-frames, frames]
    int trials = 200;
    uint64_t seed = 1;
    bool apart = false;       // the release moves by an offset of its own, never to or before its press
    int threads = 0;          // 0: every core
};

// One press as a jittered run played it.
struct Shift {
    int frame = 0;            // the recorded press
    int by = 0, release_by = 0;
    bool off() const { return by != 0 || release_by != 0; }
};

struct Jitter {
    int trials = 0, won = 0;
    // For each lost run: the frame it died in, and the last press before it
    // that was off (frame 0 when every press before the death was exact).
    struct Loss {
        int death_frame = 0;
        Shift culprit;
    };
    std::vector<Loss> lost;
    double won_share() const { return trials ? won / static_cast<double>(trials) : 0; }
};

// The script with every press moved as trial `trial` of `opt` moves it; the
// moves made are put in `shifts` when given. The same options and trial
// always give the same script. A press never moves to or before the release
// of the key's previous press, nor to a frame before 1.
eng::InputScript jittered(const eng::InputScript& script, const JitterOptions& opt, int trial,
                          std::vector<Shift>* shifts = nullptr);
// Plays opt.trials jittered runs, spread over the cores; the outcome does not
// depend on how many threads play them.
Jitter jitter(const Level& level, const eng::InputScript& script, const JitterOptions& opt = {});

// Search -----------------------------------------------------------------

struct SolveOptions {
    int max_nodes = 400000;   // branches tried before giving up
    bool robust = true;       // prefer presses that also survive a frame either way, then loosen the rest
    eng::InputScript* furthest = nullptr;  // when set, gets the input that got furthest
};
// A depth-first search over inputs that change only on the song's eighths
// (nothing, a tap, a press held for whole eighths); nullopt when none found.
std::optional<eng::InputScript> solve(const Level& level, const SolveOptions& opt, std::string& why);
// The run with each press that dies moved a frame one way moved itself (up
// to three frames, off the beat if need be) to where it forgives a frame
// either way, when that still wins.
eng::InputScript loosen(const Level& level, const eng::InputScript& script);
std::string format_script(const eng::InputScript& script, const std::string& comment);

// The whole game -----------------------------------------------------------

struct TableRow {
    int level = 0;
    double seconds = 0, top_speed = 0, presses_per_minute = 0, on_beat_share = 0;
    int form_changes = 0, narrowest_window = 0;
    double jitter1_apart = 0, jitter2 = 0;   // shares won: ±1 frame, press and release apart; ±2, together
    std::vector<std::string> forms;
    bool won = false;
};
// `trials` jittered runs for each of the two jitter columns.
TableRow table_row(const Level& level, const eng::InputScript& solution, int trials = 200);
std::string markdown_table(const std::vector<TableRow>& rows);

// The label of the game's type of that name, for printing; the name itself
// when the type has none or the game has no such type.
std::string label(const std::string& type);

// Reads a solution file; false with a message naming the file and line.
bool read_script(const std::string& path, eng::InputScript& out, std::string& err);

} // namespace levelkit
