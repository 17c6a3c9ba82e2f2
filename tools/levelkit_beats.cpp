// Beat timing: the song's eighth-note grid, what each scroll-group type is
// to the player (asked of the registry's groups), and the frame each thing
// reaches the avatar with the speed portals' speeds on the way.
#include "tools/levelkit_parts.h"

#include "objects/common.h"
#include "objects/speed/speed_portals.h"
#include "platform/audio/score.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string_view>

namespace levelkit {

using eng::TypeId;
using namespace parts;

namespace {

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

// What the members of each group are to the player, asked in this order: the
// eyes portal starts a section before it is a form portal.
constexpr const char* kSpeedKind = "speed";
constexpr std::pair<const char*, const char*> kKinds[] = {
    {game::group::kHazards, "hazard"},
    {game::group::kPads, "pad"},
    {game::group::kFlashTriggers, "flash"},
    {game::group::kSpeedPortals, kSpeedKind},
    {game::group::kThemes, "theme"},
    {game::group::kBackgroundChangers, "background"},
    {game::group::kRotators, "rotator"},
    {game::group::kOrbs, "orb"},
    {game::group::kSections, "section"},
    {game::group::kPortals, "portal"},
    {game::group::kCoinCube, "coin"},
    {game::group::kCheckpoint, "checkpoint"},
};

bool in(const std::vector<TypeId>& group, TypeId t) { return std::find(group.begin(), group.end(), t) != group.end(); }

// Whatever a trigger form collides with, or that collides with one, is
// something the player meets; the rest is scenery.
bool met(const eng::Registry& reg, TypeId t) {
    const std::vector<TypeId>& forms = game::group_of(reg, game::group::kTriggerForms);
    for (const eng::CollisionHandler& c : reg.def(t).collisions) {
        if (in(forms, c.other)) return true;
    }
    for (TypeId f : forms) {
        for (const eng::CollisionHandler& c : reg.def(f).collisions) {
            if (c.other == t) return true;
        }
    }
    return false;
}

// The speed a speed portal sets, from the portals' own table.
double portal_speed(const std::string& type) {
    for (const game::SpeedPortal& p : game::kSpeedPortals) {
        if (type == p.name) return p.speed;
    }
    return game::kScrollSpeed;
}

} // namespace

std::string kind_of(const eng::Registry& reg, TypeId t) {
    if (in(game::group_of(reg, game::group::kGround), t)) return "";
    for (const auto& [group, kind] : kKinds) {
        if (in(game::group_of(reg, group), t)) return kind;
    }
    if (t == reg.find(game::name::kGuitarNote)) return "note";
    return met(reg, t) ? "trigger" : "";
}

GridPoint nearest_eighth(const Song& song, double frame) {
    if (!song.known()) return {};
    const double e = song.eighth();
    const double k = std::round((frame - song.start_frame) / e);
    return {static_cast<long>(k), frame - song.start_frame - k * e};
}

bool on_beat(const Song& song, double frame) { return song.known() && std::fabs(nearest_eighth(song, frame).offset) <= 1.0 + 1e-9; }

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

std::vector<Arrival> arrivals(eng::World& w, const Song& song) {
    const eng::Registry& reg = w.registry();
    const eng::Instance* a = avatar(w);
    const double avatar_right = a && w.box(*a) ? w.box(*a)->r : kAvatarX + 64;
    struct Item {
        Arrival arr;
        double left, right;  // box at the start
    };
    std::vector<Item> items;
    for (TypeId t : game::group_of(reg, game::group::kScroll)) {
        const std::string kind = kind_of(reg, t);
        if (kind.empty()) continue;
        for (eng::Id id : w.instances_of(t)) {
            const eng::Instance* in = w.get(id);
            if (!in) continue;
            const auto b = w.box(*in);
            const double l = b ? b->l : in->x(), r = b ? b->r : in->x() + 64;
            if (r <= kAvatarX) continue;  // already behind the avatar
            items.push_back({{reg.name(t), reg.label(t), kind, in->x(), in->y(), 0, 0, {}, 0, {}}, l, r});
        }
    }
    // Ground pieces whose left face stands free: the fronts of blocks,
    // ledges and walls, which the avatar must clear or land on.
    std::set<std::pair<long, long>> right_edges;
    std::vector<std::pair<const eng::Instance*, eng::World::Box>> ground;
    for (TypeId t : game::group_of(reg, game::group::kGround)) {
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
        items.push_back({{reg.name(in->type()), reg.label(in->type()), "block", in->x(), in->y(), 0, 0, {}, 0, {}}, b.l, b.r});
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
        if (items[i].arr.kind == kSpeedKind) portals.push_back(i);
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

std::vector<Arrival> arrivals(const Level& level, const Song& song) {
    Sim s(level);
    return arrivals(*s.w, song);
}

} // namespace levelkit
