#include "tools/levelkit.h"

#include "objects/common.h"
#include "objects/levels.h"
#include "objects/player/form_rules.h"
#include "platform/audio/score.h"
#include "platform/core/file.h"

#include <algorithm>
#include <atomic>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <thread>
#include <tuple>

namespace levelkit {
namespace {

using eng::TypeId;

// Shown by every end of a run that counts: the level's end, the practice
// end and the reload wall all turn their placeholders into the end screen.
constexpr const char* kEndScreenCounter = "info_de_monedas";

// The forms a run can be in: every trigger form, and the pressed side lanes
// of the guitar section (the middle lane is a trigger form).
const std::vector<TypeId>& avatar_types() {
    static const std::vector<TypeId> ids = [] {
        std::vector<TypeId> v = game::trigger_forms();
        v.push_back(game::T("object165"));
        v.push_back(game::T("object167"));
        return v;
    }();
    return ids;
}

const eng::Instance* avatar(eng::World& w) {
    for (TypeId t : game::trigger_forms()) {
        for (eng::Id id : w.instances_of(t)) {
            if (const eng::Instance* in = w.get(id)) return in;
        }
    }
    return nullptr;
}

// The scroll speed in force: the speed of any scroll-group instance.
double scroll_speed(eng::World& w) {
    for (TypeId t : game::scroll_group()) {
        for (eng::Id id : w.instances_of(t)) {
            if (const eng::Instance* in = w.get(id)) return in->speed();
        }
    }
    return 0;
}

std::string name_of(TypeId t) { return game::registry().name(t); }

bool starts_with(const std::string& s, const char* p) { return s.rfind(p, 0) == 0; }

// What a scroll-group type is to the player; "" for ground and scenery.
std::string kind_of(TypeId t) {
    static const std::map<TypeId, std::string> kinds = [] {
        std::map<TypeId, std::string> k;
        for (TypeId g : game::form::ground_pieces()) k[g] = "";
        for (TypeId h : game::form::standard_death_set()) k[h] = "hazard";
        for (const char* p : {game::name::kJumpPad, game::name::kStrongPad, game::name::kReversePad})
            k[game::T(p)] = "pad";
        // Whatever a trigger form collides with, or that collides with one,
        // is something the player meets; the rest of the group is scenery.
        std::set<TypeId> met;
        const eng::Registry& reg = game::registry();
        for (TypeId f : game::trigger_forms()) {
            for (const eng::CollisionHandler& c : reg.def(f).collisions) met.insert(c.other);
        }
        for (TypeId s : game::scroll_group()) {
            if (k.count(s)) continue;
            for (const eng::CollisionHandler& c : reg.def(s).collisions) {
                if (std::find(game::trigger_forms().begin(), game::trigger_forms().end(), c.other) !=
                    game::trigger_forms().end())
                    met.insert(s);
            }
            const std::string n = reg.name(s);
            std::string kind;
            if (n == "VEL_X5") kind = "flash";
            else if (starts_with(n, "VEL_")) kind = "speed";
            else if (starts_with(n, "TEMA_")) kind = "theme";
            else if (starts_with(n, "CAMBIAR_") || n == "COLOR_ALEATORIO") kind = "background";
            else if (starts_with(n, "grade")) kind = "rotator";
            else if (starts_with(n, "O_DOBLE_")) kind = "orb";
            else if (n == "object159") kind = "note";
            else if (starts_with(n, "INICIO_") || starts_with(n, "FINAL_") || n == "C_EYES" ||
                     n == "change_teleport")
                kind = "section";
            else if (starts_with(n, "C_") || n == "O_FLECHITA" || n == "O_ANTIFLECHA" || n == "O_BOLA_GRAVITY" ||
                     n == "NAVE_ALREVES_XD" || n == "NAVE_NORMAL" || starts_with(n, "object1"))
                kind = "portal";
            else if (n == "CUBO") kind = "coin";
            else if (n == "NIVEL_COMPLETO") kind = "checkpoint";
            else if (met.count(s)) kind = "trigger";
            k[s] = kind;
        }
        return k;
    }();
    auto it = kinds.find(t);
    return it == kinds.end() ? "" : it->second;
}

bool is_speed_portal(const std::string& kind) { return kind == "speed"; }

double portal_speed(const std::string& name) {
    if (name == "VEL_DESPACIO") return 12;
    if (name == "VEL_X2") return 22;
    if (name == "VEL_X3") return 31;
    if (name == "VEL_X4") return 41;
    return game::kScrollSpeed;
}

// The name of a sound started in this frame's service calls, or "".
std::vector<std::string> sounds_started(const eng::World& w) {
    std::vector<std::string> out;
    for (const std::string& e : w.frame_events()) {
        if (e.find("\"sound\":\"play\"") == std::string::npos) continue;
        const std::string key = "\"name\":\"";
        const size_t at = e.find(key);
        if (at == std::string::npos) continue;
        const size_t from = at + key.size();
        out.push_back(e.substr(from, e.find('"', from) - from));
    }
    return out;
}

// The avatar's state in one frame, for telling when a branch has rejoined.
struct State {
    TypeId form = eng::kNoType;
    double x = 0, y = 0, hs = 0, vs = 0, grav = 0, gdir = 0;
    size_t instances = 0;
    bool operator==(const State&) const = default;
};

State state_of(eng::World& w) {
    State s;
    if (const eng::Instance* a = avatar(w)) {
        s = {a->type(), a->x(), a->y(), a->hspeed(), a->vspeed(), a->gravity(), a->gravity_direction(), 0};
    }
    s.instances = w.all_instances().size();
    return s;
}

// Keeps score of a run frame by frame.
class Referee {
public:
    explicit Referee(const Level& level) : level_(level) {}

    // After frame f: +1 won, -1 died, 0 going on.
    int judge(eng::World& w, int f) {
        static const TypeId marker = game::T(game::name::kDeathMarker);
        static const TypeId counter = game::T(kEndScreenCounter);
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
        if (run.completed_frame == 0 && n != 0 && !level_.practice() && w.globals.get("niveles", n) == 1)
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

    Run run;

private:
    void took(const std::string& form) {
        if (run.forms.empty() || run.forms.back() != form) run.forms.push_back(form);
    }

    // A guitar lane pressed onto a note catches it and goes idle within the
    // same frame, so the pressed lane is seldom seen at a frame's end: a
    // note gone from beside a lane counts as that lane played pressed.
    void caught_notes(eng::World& w) {
        static const TypeId note = game::T("object159");
        static const std::array<std::pair<TypeId, TypeId>, 3> lanes{{
            {game::T("object162"), game::T("object165")},
            {game::T("object164"), game::T("object166")},
            {game::T("object163"), game::T("object167")},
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
    void overlaps(eng::World& w, int f) {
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

    const Level& level_;
    std::string last_form_;
    std::vector<TypeId> present_;  // the forms at the last frame's end
    double travelled_ = 0;
    std::vector<std::pair<eng::Id, eng::World::Box>> notes_;  // after the last frame
};

void feed(eng::World& w, const eng::InputScript& script, int f) {
    static const std::vector<eng::InputEvent> none;
    auto it = script.find(static_cast<uint64_t>(f));
    w.frame(it == script.end() ? none : it->second);
}

bool same_key(const eng::InputEvent& a, const eng::InputEvent& b) { return a.button == b.button && a.index == b.index; }

// Which keys and buttons the script holds down after frame f.
std::vector<eng::InputEvent> held_after(const eng::InputScript& script, int f) {
    std::vector<eng::InputEvent> held;
    for (const auto& [frame, events] : script) {
        if (frame > static_cast<uint64_t>(f)) break;
        for (const eng::InputEvent& e : events) {
            if (e.kind == eng::InputEvent::Point) continue;
            auto it = std::find_if(held.begin(), held.end(), [&](const eng::InputEvent& h) { return same_key(h, e); });
            if (e.kind == eng::InputEvent::Press && it == held.end()) held.push_back(e);
            if (e.kind == eng::InputEvent::Release && it != held.end()) held.erase(it);
        }
    }
    return held;
}

// A new world in the state of `from` after frame f of a run with `script`:
// the keys the run holds then are pressed before the save is put back, so
// the held handlers see them; the sounds playing are copied.
std::unique_ptr<Sim> branch(const Level& level, const Sim& from, const eng::Snapshot& snap,
                            const eng::InputScript& script, int f) {
    auto b = std::make_unique<Sim>(level);
    const std::vector<eng::InputEvent> held = held_after(script, f);
    if (!held.empty()) b->w->frame(held);
    b->w->apply(snap);
    b->svc = from.svc;
    return b;
}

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

GridPoint nearest_eighth(const Song& song, double frame) {
    if (!song.known()) return {};
    const double e = song.eighth();
    const double k = std::round((frame - song.start_frame) / e);
    return {static_cast<long>(k), frame - song.start_frame - k * e};
}

bool on_beat(const Song& song, double frame) { return song.known() && std::fabs(nearest_eighth(song, frame).offset) <= 1.0 + 1e-9; }

int Level::number() const {
    const game::Level* l = game::level_of_room(name);
    return l ? l->number : 0;
}

bool Level::practice() const {
    const game::Level* l = game::level_of_room(name);
    return l && name == l->rooms.practice;
}

std::optional<Level> load_level(const std::string& room_or_path, std::string& err) {
    Level lv;
    eng::Registry& reg = game::registry();
    const bool is_path = room_or_path.find('/') != std::string::npos || room_or_path.ends_with(".room");
    if (!eng::load_room_list(reg, game::asset_dir() + "/rooms", lv.rooms, err)) {
        if (!is_path) return std::nullopt;
        lv.rooms.clear();
    }
    int start = -1;
    if (is_path) {
        eng::RoomDef r;
        if (!eng::load_room_file(reg, room_or_path, r, err)) return std::nullopt;
        for (size_t i = 0; i < lv.rooms.size(); ++i) {
            if (lv.rooms[i].name == r.name) {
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

Sim::Sim(const Level& level) {
    w = game::make_world(svc, level.rooms);
    w->drawing = false;
    w->start(level.start);
}

Song level_song(const Level& level) {
    Sim s(level);
    const std::string dir = game::asset_dir() + "/songs";
    for (int f = 0; f <= 3 * kFps; ++f) {
        if (f > 0) s.w->frame();
        for (const std::string& name : sounds_started(*s.w)) {
            audio::Score score;
            std::string err;
            if (!audio::load_score(dir, name, score, err)) continue;
            return {name, score.tempo, f};
        }
    }
    return {};
}

std::vector<Arrival> arrivals(const Level& level, const Song& song) {
    Sim s(level);
    eng::World& w = *s.w;
    const eng::Instance* a = avatar(w);
    const double avatar_right = a && w.box(*a) ? w.box(*a)->r : kAvatarX + 64;
    struct Item {
        Arrival arr;
        double left, right;  // box at the start
    };
    std::vector<Item> items;
    for (TypeId t : game::scroll_group()) {
        const std::string kind = kind_of(t);
        if (kind.empty()) continue;
        for (eng::Id id : w.instances_of(t)) {
            const eng::Instance* in = w.get(id);
            if (!in) continue;
            const auto b = w.box(*in);
            const double l = b ? b->l : in->x(), r = b ? b->r : in->x() + 64;
            if (r <= kAvatarX) continue;  // already behind the avatar
            items.push_back({{name_of(t), kind, in->x(), in->y(), 0, 0, {}, 0, {}}, l, r});
        }
    }
    // Ground pieces whose left face stands free: the fronts of blocks,
    // ledges and walls, which the avatar must clear or land on.
    std::set<std::pair<long, long>> right_edges;
    std::vector<std::pair<const eng::Instance*, eng::World::Box>> ground;
    for (TypeId t : game::form::ground_pieces()) {
        for (eng::Id id : w.instances_of(t)) {
            const eng::Instance* in = w.get(id);
            const auto b = in ? w.box(*in) : std::nullopt;
            if (!b) continue;
            ground.emplace_back(in, *b);
            right_edges.insert({std::lround(b->r), std::lround(b->t)});
        }
    }
    for (const auto& [in, b] : ground) {
        if (b.r <= kAvatarX || right_edges.count({std::lround(b.l), std::lround(b.t)})) continue;
        items.push_back({{name_of(in->type()), "block", in->x(), in->y(), 0, 0, {}, 0, {}}, b.l, b.r});
    }
    std::sort(items.begin(), items.end(), [](const Item& p, const Item& q) {
        return p.left != q.left ? p.left < q.left : p.arr.y < q.arr.y;
    });

    // Frame by frame: the distance scrolled, and the speed portals touched.
    std::vector<double> travelled{0};   // after frame f
    std::vector<double> speed_in{0};    // the speed frame f moved at
    double v = game::kScrollSpeed;
    size_t next_portal = 0;
    std::vector<size_t> portals;
    for (size_t i = 0; i < items.size(); ++i) {
        if (is_speed_portal(items[i].arr.kind)) portals.push_back(i);
    }
    const double far = items.empty() ? 0 : items.back().left;
    for (int f = 1; travelled.back() + kAvatarX < far + 1 && f < 100000; ++f) {
        travelled.push_back(travelled.back() + v);
        speed_in.push_back(v);
        while (next_portal < portals.size()) {
            const Item& p = items[portals[next_portal]];
            if (p.left - travelled.back() >= avatar_right) break;
            v = portal_speed(p.arr.type);
            ++next_portal;
        }
    }
    std::vector<Arrival> out;
    for (Item& it : items) {
        const double need = it.left - kAvatarX;
        // The first frame that brings the left edge to the avatar's x.
        auto at = std::lower_bound(travelled.begin(), travelled.end(), need);
        if (at == travelled.end()) continue;
        const size_t f = static_cast<size_t>(at - travelled.begin());
        const double frac = f == 0 ? 0 : (need - travelled[f - 1]) / speed_in[f];
        it.arr.frame = f == 0 ? 0 : static_cast<double>(f - 1) + frac;
        it.arr.speed = f == 0 ? game::kScrollSpeed : speed_in[f];
        it.arr.beat = nearest_eighth(song, it.arr.frame);
        const auto touch = std::upper_bound(travelled.begin(), travelled.end(), it.left - avatar_right);
        it.arr.touch = static_cast<int>(touch - travelled.begin());
        it.arr.touch_beat = nearest_eighth(song, it.arr.touch);
        out.push_back(it.arr);
    }
    return out;
}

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
        {"GRAVITY_READY_2", "GRAVITY_READY_1"}, {"object292", "object295"}, {"object294", "object148"},
        {"object296", "object297"},            {"object166", "object164"}, {"object165", "object164"},
        {"object167", "object164"},            {"object180", "eyes_0001"},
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

// Search ------------------------------------------------------------------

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

std::string format_script(const eng::InputScript& script, const std::string& comment) {
    std::string out;
    if (!comment.empty()) {
        std::istringstream in(comment);
        std::string l;
        while (std::getline(in, l)) out += "# " + l + "\n";
    }
    for (const auto& [frame, events] : script) {
        for (const eng::InputEvent& e : events) {
            out += std::to_string(frame);
            if (e.kind == eng::InputEvent::Point) {
                char buf[64];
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
    if (c.run.won) {
        JitterOptions j;
        j.trials = trials;
        j.apart = true;
        r.jitter1_apart = jitter(level, solution, j).won_share();
        j.frames = 2;
        j.apart = false;
        r.jitter2 = jitter(level, solution, j).won_share();
    }
    for (const std::string& f : base_forms(c.run.forms)) {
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
        std::snprintf(buf, sizeof buf, "| %d%s | %.1f | %.0f | %.1f | %.0f%% | %d | %d | %.0f%% | %.0f%% | ", r.level,
                      r.won ? "" : " (not won)", r.seconds, r.top_speed, r.presses_per_minute,
                      100 * r.on_beat_share, r.form_changes, r.narrowest_window, 100 * r.jitter1_apart,
                      100 * r.jitter2);
        out += buf;
        for (size_t i = 0; i < r.forms.size(); ++i) out += (i ? ", " : "") + std::string("`") + r.forms[i] + "`";
        out += " |\n";
    }
    return out;
}

bool read_script(const std::string& path, eng::InputScript& out, std::string& err) {
    std::string why;
    const std::optional<std::string> text = eng::read_file(path, eng::kInputText, why);
    if (!text) {
        err = path + ": " + why;
        return false;
    }
    return eng::parse_input_script(*text, path, out, err);
}

} // namespace levelkit
