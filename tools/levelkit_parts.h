// What the level kit's own files share and its users do not need: the
// avatar and the scroll read from a world, the referee that judges a run
// frame by frame, and the branches played from in-memory saves.
#pragma once

#include "tools/levelkit.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace levelkit::parts {

// The avatar: the first instance of a trigger form of the world's registry.
const eng::Instance* avatar(eng::World& w);
// The scroll speed in force: the speed of any scroll-group instance.
double scroll_speed(eng::World& w);
std::string name_of(eng::TypeId t);

// The avatar's state in one frame, for telling when a branch has rejoined.
struct State {
    eng::TypeId form = eng::kNoType;
    double x = 0, y = 0, hs = 0, vs = 0, grav = 0, gdir = 0;
    size_t instances = 0;
    bool operator==(const State&) const = default;
};
State state_of(eng::World& w);

// Keeps score of a run frame by frame.
class Referee {
public:
    explicit Referee(const Level& level) : level_(level) {}
    // After frame f: +1 won, -1 died, 0 going on.
    int judge(eng::World& w, int f);
    Run run;

private:
    void took(const std::string& form);
    void caught_notes(eng::World& w);
    void overlaps(eng::World& w, int f);

    const Level& level_;
    std::string last_form_;
    std::vector<eng::TypeId> present_;  // the forms at the last frame's end
    double travelled_ = 0;
    std::vector<std::pair<eng::Id, eng::World::Box>> notes_;  // after the last frame
};

// Plays frame f of the script.
void feed(eng::World& w, const eng::InputScript& script, int f);
bool same_key(const eng::InputEvent& a, const eng::InputEvent& b);
// A new world in the state of `from` after frame f of a run with `script`:
// the keys the run holds then are pressed before the save is put back, so
// the held handlers see them; the sounds playing are copied.
std::unique_ptr<Sim> branch(const Level& level, const Sim& from, const eng::Snapshot& snap,
                            const eng::InputScript& script, int f);

} // namespace levelkit::parts
