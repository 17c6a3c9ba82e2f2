#include "platform/core/world.h"

#include "platform/core/world_events.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <utility>

namespace eng {

// Globals ------------------------------------------------------------------

double Globals::get(const std::string& n) const {
    auto it = scalars.find(n);
    return it == scalars.end() ? 0.0 : it->second;
}

double Globals::get(const std::string& n, int64_t i) const {
    auto a = arrays.find(n);
    if (a == arrays.end()) return 0.0;
    auto it = a->second.find(i);
    return it == a->second.end() ? 0.0 : it->second;
}

// Spatial index -------------------------------------------------------------

void World::alarm_started(Instance& in) {
    if (!in.alive_ || in.in_alarm_list_) return;
    in.in_alarm_list_ = true;
    alarm_slots_.push_back(in.id_.slot);
}

// Whether a frame of animation would change anything. A one-frame sprite
// shown at frame 0 and advancing one frame a frame wraps back to exactly 0,
// which matters only to a type with an animation-end handler; most of a
// level's pieces are such, and are left out of the walk.
inline bool World::animates(const Instance& in) const {
    if (!in.alive_ || in.image_speed_ == 0 || in.sprite_ < 0 || static_cast<size_t>(in.sprite_) >= sprite_frames_.size())
        return false;
    return !(sprite_frames_[static_cast<size_t>(in.sprite_)] == 1 && in.image_index_ == 0 &&
             !std::signbit(in.image_index_) && in.image_speed_ == 1 &&
             !has_anim_end_[static_cast<size_t>(in.type_)]);
}

// One that does not animate now stays off the list: whatever would make it
// animate comes back here. Inline for the load, which lists every instance.
inline void World::list_if_animating(Instance& in) {
    if (in.in_animation_list_ || !animates(in)) return;
    in.in_animation_list_ = true;
    animation_slots_.push_back(in.id_.slot);
}

void World::animation_changed(Instance& in) { list_if_animating(in); }

void World::moved(Instance& in) {
    if (!in.alive_ || grid_.stale()) return;
    // A moved instance that is solid now goes on the solid list too, even
    // if it moved before as a non-solid one: solid tests look only there.
    if (in.dirty_ && (in.dirty_solid_ || !in.solid_)) return;
    in.dirty_ = true;
    in.dirty_solid_ = in.solid_;
    grid_.add_dirty(in.id_.slot, in.solid_);
}

SpatialGrid::Shape World::shape(uint32_t s) const {
    const Instance& in = pool_[s];
    const auto b = in.alive_ ? box(in) : std::nullopt;
    if (!b) {
        const double nan = std::numeric_limits<double>::quiet_NaN();
        return {{nan, nan, nan, nan}, false};  // meets nothing
    }
    return {*b, in.solid_};
}

template <class F>
void World::query(const Box& b, F&& fn, bool solid_only) {
    if (grid_.stale_for(solid_only)) {
        grid_.begin_rebuild();
        for (uint32_t s : order_) {
            Instance& in = pool_[s];
            if (!in.alive_) continue;
            in.dirty_ = in.dirty_solid_ = false;
            if (auto bx = box(in)) grid_.add(s, bx->l, bx->r);
        }
        grid_.finish_rebuild([this](uint32_t s) { return shape(s); });
    }
    const uint32_t stamp = grid_.next_stamp();
    grid_.candidates(b, solid_only, [&](uint32_t s, bool from_dirty_list) {
        Instance& in = pool_[s];
        // A binned instance that has moved since is met on the dirty list.
        if (!in.alive_ || (!from_dirty_list && in.dirty_) || in.query_stamp_ == stamp) return false;
        in.query_stamp_ = stamp;
        auto o = box(in);
        return o && o->overlaps(b) && fn(in);
    });
}

// Construction ----------------------------------------------------------------

World::World(Registry& reg, std::vector<RoomDef> rooms, Services& services)
    : reg_(reg), rooms_(std::move(rooms)), svc_(services) {
    // The registry is complete before a world is made: index it by event once.
    handler_types_.resize(kEventCount);
    for (TypeId t = 0; t < reg_.type_count(); ++t) {
        for (int e = 0; e < kEventCount; ++e) {
            if (reg_.def(t).on[static_cast<size_t>(e)]) handler_types_[static_cast<size_t>(e)].push_back(t);
        }
    }
    by_type_.resize(static_cast<size_t>(reg_.type_count()));
    type_unsorted_.resize(by_type_.size());  // a load lists instances without link_type
    has_anim_end_.assign(static_cast<size_t>(reg_.type_count()), 0);
    for (TypeId t = 0; t < reg_.type_count(); ++t) {
        if (!reg_.def(t).collisions.empty()) collision_types_.push_back(t);
        has_anim_end_[static_cast<size_t>(t)] = reg_.def(t).handler(Ev::AnimationEnd) != nullptr;
    }
    for (SpriteId i = 0; i < reg_.sprite_count(); ++i) {
        const SpriteDef& sp = reg_.sprite(i);
        masks_.push_back({sp.mask_left - sp.xorigin, sp.mask_top - sp.yorigin, sp.mask_right - sp.xorigin,
                          sp.mask_bottom - sp.yorigin, true});
        sprite_frames_.push_back(std::max(1, sp.frames));
    }
    if (rooms_.empty()) {
        RoomDef empty;
        empty.name = "EMPTY";
        rooms_.push_back(empty);
    }
}

World::~World() = default;

int World::find_room(const std::string& name) const {
    for (size_t i = 0; i < rooms_.size(); ++i) {
        if (rooms_[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

void World::start(int room_index) {
    if (room_index < 0 || room_index >= static_cast<int>(rooms_.size())) room_index = 0;
    events_.clear();
    effects_.clear();
    enter_room(room_index, true);
}

// Instances --------------------------------------------------------------------

Instance* World::get(Id id) {
    if (id.slot >= pool_.size()) return nullptr;
    Instance& in = pool_[id.slot];
    return (in.alive_ && in.id_.gen == id.gen) ? &in : nullptr;
}

const Instance* World::get(Id id) const {
    if (id.slot >= pool_.size()) return nullptr;
    const Instance& in = pool_[id.slot];
    return (in.alive_ && in.id_.gen == id.gen) ? &in : nullptr;
}

Instance& World::at(Id id) {
    Instance* in = get(id);
    if (!in) {
        std::fprintf(stderr, "engine: a handler used an instance that is gone\n");
        std::abort();
    }
    return *in;
}

void World::link_type(Instance& in) {
    size_t t = static_cast<size_t>(in.type_);
    if (by_type_.size() <= t) by_type_.resize(static_cast<size_t>(reg_.type_count()) > t ? static_cast<size_t>(reg_.type_count()) : t + 1);
    if (type_unsorted_.size() < by_type_.size()) type_unsorted_.resize(by_type_.size());
    if (pos_in_type_.size() <= in.id_.slot) pos_in_type_.resize(in.id_.slot + 1);
    // A change of type brings an older instance to the end.
    if (!by_type_[t].empty() && pool_[by_type_[t].back()].serial_ > in.serial_) type_unsorted_[t] = 1;
    pos_in_type_[in.id_.slot] = static_cast<uint32_t>(by_type_[t].size());
    by_type_[t].push_back(in.id_.slot);
}

void World::unlink_type(Instance& in) {
    auto& list = by_type_[static_cast<size_t>(in.type_)];
    uint32_t pos = pos_in_type_[in.id_.slot];
    uint32_t last = list.back();
    if (pos + 1 != list.size()) type_unsorted_[static_cast<size_t>(in.type_)] = 1;
    list[pos] = last;
    pos_in_type_[last] = pos;
    list.pop_back();
}

inline void World::adopt(Instance& in, Id id, bool alarm_listed, bool animation_listed) {
    in.world_ = this;
    in.id_ = id;
    in.serial_ = next_serial_++;
    in.alive_ = true;
    in.query_stamp_ = 0;
    in.dirty_ = in.dirty_solid_ = false;
    in.in_alarm_list_ = alarm_listed;
    in.in_animation_list_ = animation_listed;
    if (in.alarm_mask_) alarm_started(in);
    list_if_animating(in);
}

Instance& World::new_instance(const Instance& from) {
    uint32_t s;
    if (!free_.empty()) {
        s = free_.back();
        free_.pop_back();
    } else {
        s = static_cast<uint32_t>(pool_.size());
        pool_.emplace_back();
    }
    Instance& in = pool_[s];
    uint32_t gen = in.id_.gen + 1;
    // Both list flags belong to the slot, not the instance.
    const bool listed = in.in_alarm_list_, animated = in.in_animation_list_;
    in = from;
    adopt(in, Id{s, gen}, listed, animated);
    link_type(in);
    order_.push_back(s);
    moved(in);
    return in;
}

Instance& World::new_instance(TypeId type, double x, double y) {
    Instance fresh;
    fresh.type_ = type;
    fresh.x_ = fresh.xprev_ = x;
    fresh.y_ = fresh.yprev_ = y;
    fresh.alarms_.fill(-1);
    const TypeDef& d = reg_.def(type);
    fresh.sprite_ = d.sprite;
    fresh.mask_ = d.mask;
    fresh.solid_ = d.solid;
    fresh.visible_ = d.visible;
    fresh.depth_ = d.depth;
    return new_instance(fresh);
}

Id World::create(TypeId type, double x, double y) {
    Instance& in = new_instance(type, x, y);
    Id id = in.id_;
    if (Handler h = reg_.def(type).handler(Ev::Create)) run(h, id, kNoId);
    return id;
}

void World::destroy(Id id) {
    Instance* in = get(id);
    if (!in) return;
    unlink_type(*in);
    in->alive_ = false;
    grid_.unplace(id.slot);
    in->vars_.clear();
    // The slot still stands in the creation order; it is reused only once
    // that entry is gone, or the new instance would be visited twice.
    limbo_.push_back(id.slot);
    if (limbo_.size() >= 64) {
        std::erase_if(order_, [&](uint32_t s) { return !pool_[s].alive_; });
        free_.insert(free_.end(), limbo_.begin(), limbo_.end());
        limbo_.clear();
    }
}

void World::change_type(Id id, TypeId type) {
    Instance* in = get(id);
    if (!in || in->type_ == type) return;
    unlink_type(*in);
    in->type_ = type;
    link_type(*in);
    const TypeDef& d = reg_.def(type);
    in->sprite_ = d.sprite;
    in->mask_ = d.mask;
    in->image_index_ = 0;
    animation_changed(*in);  // a new sprite, and maybe an animation-end handler
    in->visible_ = d.visible;
    in->solid_ = d.solid;
    in->depth_ = d.depth;
    if (d.no_hspeed && in->hspeed_ != 0) in->set_hspeed(0);
    moved(*in);
}

int World::count(TypeId type) const {
    size_t t = static_cast<size_t>(type);
    return t < by_type_.size() ? static_cast<int>(by_type_[t].size()) : 0;
}

std::vector<Id> World::instances_of(TypeId type) const {
    std::vector<Id> out;
    size_t t = static_cast<size_t>(type);
    if (type < 0 || t >= by_type_.size()) return out;
    std::vector<uint32_t>& list = by_type_[t];
    // The list is put back in creation order only after a removal or a
    // change of type disturbed it: level tools ask for the ground pieces
    // every frame, and those stay put.
    if (type_unsorted_[t]) {
        std::sort(list.begin(), list.end(), [this](uint32_t a, uint32_t b) { return pool_[a].serial_ < pool_[b].serial_; });
        for (uint32_t i = 0; i < list.size(); ++i) pos_in_type_[list[i]] = i;
        type_unsorted_[t] = 0;
    }
    out.reserve(list.size());
    for (uint32_t s : list) out.push_back(pool_[s].id_);
    return out;
}

std::vector<Id> World::all_instances() const {
    std::vector<Id> out;
    out.reserve(order_.size());
    for (uint32_t s : order_) {
        if (pool_[s].alive_) out.push_back(pool_[s].id_);
    }
    return out;
}

void World::event_inherited(TypeId of, Ev e, Id self, Id other) {
    TypeId p = reg_.def(of).parent;
    for (int guard = 0; p != kNoType && guard < 64; ++guard, p = reg_.def(p).parent) {
        const TypeDef& d = reg_.def(p);
        Handler h = nullptr;
        if (other.valid()) {
            const Instance* o = get(other);
            if (o) {
                for (const auto& c : d.collisions) {
                    if (c.other == o->type_) h = c.fn;
                }
            }
        } else {
            h = d.handler(e);
        }
        if (h) {
            run(h, self, other);
            return;
        }
    }
}

void World::run(Handler h, Id self, Id other) { h(*this, self, other); }

// Geometry ---------------------------------------------------------------------

std::optional<World::Box> World::box_at(const Instance& in, double x, double y) const {
    const MaskBox* mask = mask_of(in);
    if (!mask) return std::nullopt;
    const MaskBox& s = *mask;
    double l = x + s.l * in.xscale_;
    double r = x + s.r * in.xscale_;
    double t = y + s.t * in.yscale_;
    double b = y + s.b * in.yscale_;
    if (l > r) std::swap(l, r);
    if (t > b) std::swap(t, b);
    return Box{l, t, r, b};
}

std::optional<World::Box> World::box(const Instance& in) const { return box_at(in, in.x_, in.y_); }

bool World::solid_at(Id self, double x, double y) {
    Instance* me = get(self);
    if (!me) return false;
    auto b = box_at(*me, x, y);
    if (!b) return false;
    bool hit = false;
    query(*b, [&](Instance& o) { return hit = o.id_ != self && o.solid_; }, true);
    return hit;
}

bool World::meeting_at(Id self, double x, double y, TypeId type) {
    Instance* me = get(self);
    if (!me) return false;
    auto b = box_at(*me, x, y);
    if (!b) return false;
    bool hit = false;
    query(*b, [&](Instance& o) { return hit = o.id_ != self && (type == kNoType || o.type_ == type); });
    return hit;
}

void World::move_contact_solid(Id self, double direction, double max_dist) {
    Instance* me = get(self);
    if (!me || solid_at(self, me->x_, me->y_)) return;
    double dx = lengthdir_x(1, direction), dy = lengthdir_y(1, direction);
    for (int i = 0; i < static_cast<int>(max_dist); ++i) {
        double nx = me->x_ + dx, ny = me->y_ + dy;
        if (solid_at(self, nx, ny)) break;
        me->set_position(nx, ny);
    }
}

std::vector<Id> World::at_point(double x, double y) {
    std::vector<const Instance*> found;
    Box b{x, y, std::nextafter(x, std::numeric_limits<double>::infinity()),
          std::nextafter(y, std::numeric_limits<double>::infinity())};
    query(b, [&](Instance& o) {
        found.push_back(&o);
        return false;
    });
    std::sort(found.begin(), found.end(), [](const Instance* a, const Instance* c) { return a->serial_ < c->serial_; });
    std::vector<Id> out;
    for (const Instance* in : found) out.push_back(in->id_);
    return out;
}

// Dispatch ----------------------------------------------------------------------

std::vector<Id> World::recipients(Ev e) const {
    std::vector<const Instance*> v;
    for (TypeId t : handler_types_[static_cast<size_t>(e)]) {
        if (static_cast<size_t>(t) >= by_type_.size()) continue;
        for (uint32_t s : by_type_[static_cast<size_t>(t)]) v.push_back(&pool_[s]);
    }
    std::sort(v.begin(), v.end(), [](const Instance* a, const Instance* b) { return a->serial_ < b->serial_; });
    std::vector<Id> out;
    out.reserve(v.size());
    for (const Instance* in : v) out.push_back(in->id_);
    return out;
}

void World::dispatch_to(Ev e, const std::vector<Id>& ids) {
    for (Id id : ids) {
        Instance* in = get(id);
        if (!in) continue;
        // The instance's type as it is now: a change takes effect for later events.
        if (Handler h = reg_.def(in->type_).handler(e)) run(h, id, kNoId);
    }
}

void World::dispatch(Ev e) { dispatch_to(e, recipients(e)); }

// Rooms ----------------------------------------------------------------------------

void World::clear_instances(uint32_t refilled) {
    // Only the listed slots carry the alarm- and animation-list marks, and
    // every live instance is in the creation order: the rest of the pool is
    // left as it is.
    for (uint32_t s : alarm_slots_) pool_[s].in_alarm_list_ = false;
    for (uint32_t s : animation_slots_) pool_[s].in_animation_list_ = false;
    for (uint32_t s : order_) {
        if (s < refilled) continue;
        Instance& in = pool_[s];
        if (in.alive_) {
            in.alive_ = false;
            in.vars_.clear();
        }
    }
    // Free from the last slot down, so the lowest are handed out first.
    free_.clear();
    for (uint32_t s = static_cast<uint32_t>(pool_.size()); s-- > refilled;) free_.push_back(s);
    order_.clear();
    limbo_.clear();
    alarm_slots_.clear();
    animation_slots_.clear();
    for (auto& l : by_type_) l.clear();
    std::fill(type_unsorted_.begin(), type_unsorted_.end(), 0);
    grid_.invalidate();
}

void World::enter_room(int index, bool game_start) {
    clear_instances();
    room_ = index;
    const RoomDef& r = rooms_[static_cast<size_t>(index)];
    background = r.background;
    background_colour = r.colour;
    // Every room starts upright: a turn belongs to the run that made it, so
    // a restart after a death, and every menu, is drawn unturned.
    view_angle = 0;
    for (const Placement& p : r.placements) {
        if (p.type >= 0 && p.type < reg_.type_count()) create(p.type, p.x, p.y);
    }
    if (game_start) dispatch(Ev::GameStart);
    dispatch(Ev::RoomStart);
}

void World::room_goto(int index) {
    if (index < 0 || index >= static_cast<int>(rooms_.size())) return;
    if (request_ == Request::GameEnd || request_ == Request::GameRestart) return;
    request_ = Request::Goto;
    request_room_ = index;
}

void World::room_goto(const std::string& name) {
    int i = find_room(name);
    if (i < 0) {
        std::fprintf(stderr, "engine: no room named '%s'\n", name.c_str());
        return;
    }
    room_goto(i);
}

void World::room_next() { room_goto(room_ + 1); }
void World::room_previous() { room_goto(room_ - 1); }
void World::room_restart() { room_goto(room_); }

void World::game_restart() {
    if (request_ == Request::GameEnd) return;
    request_ = Request::GameRestart;
}

void World::game_end() { request_ = Request::GameEnd; }

void World::end_game_now() {
    if (ended_) return;
    dispatch(Ev::GameEnd);
    ended_ = true;
}

// Saves ------------------------------------------------------------------------------

Snapshot World::snapshot() const {
    Snapshot s;
    s.room = rooms_[static_cast<size_t>(room_)].name;
    s.score = score;
    s.lives = lives;
    s.globals = globals;
    s.background = background;
    s.background_colour = background_colour;
    s.view_angle = view_angle;
    s.instances.reserve(order_.size());
    for (uint32_t sl : order_) {
        if (pool_[sl].alive_) s.instances.push_back(pool_[sl]);
    }
    return s;
}

bool World::apply(const Snapshot& s) {
    int r = s.progress_only ? -1 : find_room(s.room);
    if (r < 0) {
        // The progress stays with the player; the room in play is kept.
        if (!s.progress_only)
            std::fprintf(stderr,
                         "engine: a saved game names room '%s', which this game does not have; keeping only its "
                         "score, lives and globals\n",
                         s.room.c_str());
        score = s.score;
        lives = s.lives;
        globals = s.globals;
        return false;
    }
    // Nearly always every saved instance is of a known type and refills a
    // slot; those left over past the last one refilled are emptied and
    // freed below.
    const uint32_t saved_count = static_cast<uint32_t>(s.instances.size());
    clear_instances(saved_count);
    room_ = r;
    score = s.score;
    lives = s.lives;
    globals = s.globals;
    background = s.background;
    background_colour = s.background_colour;
    view_angle = s.view_angle;
    // Every field as saved, with a fresh identity: the saved instances take
    // the slots from the first on, in their order, as new_instance would
    // give them from the emptied pool. They are copied in one pass and
    // listed by type in a second, over their types alone; the index is built
    // again when next asked, so none is told of them one by one.
    const TypeId types = reg_.type_count();
    std::vector<TypeId> type_of;
    type_of.reserve(s.instances.size());
    for (const Instance& saved : s.instances) {
        if (saved.type_ < 0 || saved.type_ >= types) continue;
        const uint32_t slot = static_cast<uint32_t>(type_of.size());
        if (slot == pool_.size()) pool_.emplace_back();
        Instance& in = pool_[slot];
        const uint32_t gen = in.id_.gen + 1;
        in = saved;
        adopt(in, Id{slot, gen}, false, false);  // clear_instances took every slot off both lists
        type_of.push_back(saved.type_);
    }
    const uint32_t taken = static_cast<uint32_t>(type_of.size());
    for (uint32_t slot = std::min(saved_count, static_cast<uint32_t>(pool_.size())); slot-- > taken;) {
        Instance& in = pool_[slot];
        in.alive_ = false;
        in.vars_.clear();
        free_.push_back(slot);
    }
    order_.resize(taken);
    if (pos_in_type_.size() < taken) pos_in_type_.resize(taken);
    for (uint32_t slot = 0; slot < taken; ++slot) {
        order_[slot] = slot;
        auto& list = by_type_[static_cast<size_t>(type_of[slot])];
        pos_in_type_[slot] = static_cast<uint32_t>(list.size());
        list.push_back(slot);
    }
    grid_.invalidate();
    return true;
}

void World::save(const std::string& slot) {
    auto it = stores_.find(slot);
    bool written = true;
    if (it != stores_.end() && it->second) {
        written = it->second->write(slot, snapshot());
    } else {
        memory_slots_[slot] = snapshot();
    }
    std::string e = event_with("save", slot);
    if (!written) {
        e.pop_back();
        e += ",\"refused\":true}";
    }
    record(std::move(e));
}

void World::save_at_frame_end(const std::string& slot) {
    if (std::find(pending_saves_.begin(), pending_saves_.end(), slot) == pending_saves_.end())
        pending_saves_.push_back(slot);
}

void World::load(const std::string& slot) { load(slot, LoadKeeps{}); }

void World::load(const std::string& slot, const LoadKeeps& keeps) {
    record(event_with("load", slot));
    pending_load_ = slot;
    pending_keeps_ = keeps;
}

bool World::slot_filled(const std::string& slot) const {
    if (memory_slots_.count(slot)) return true;
    auto it = stores_.find(slot);
    return it != stores_.end() && it->second && it->second->read(slot).has_value();
}

// Frame ---------------------------------------------------------------------------------

void World::frame(const std::vector<InputEvent>& input) {
    if (ended_) return;
    ++frame_number_;
    events_.clear();
    effects_.clear();

    dispatch(Ev::BeginStep);
    phase_alarms();
    phase_input(input);
    dispatch(Ev::Step);
    phase_motion();
    phase_collisions();
    dispatch(Ev::EndStep);
    phase_animation();
    phase_draw();
    end_of_frame();
}

void World::phase_alarms() {
    // Count every running alarm down first, then run the handlers of those
    // that reached zero: an alarm set by one of them waits for the next frame.
    std::vector<std::pair<const Instance*, int>> fired;
    // Only instances that started an alarm are looked at; those whose alarms
    // have all run (or that are gone) leave the list.
    std::erase_if(alarm_slots_, [&](uint32_t s) {
        Instance& in = pool_[s];
        if (in.alive_ && in.alarm_mask_ != 0) return false;
        in.in_alarm_list_ = false;
        return true;
    });
    for (uint32_t s : alarm_slots_) {
        Instance& in = pool_[s];
        for (int n = 0; n < kAlarmCount; ++n) {
            if (!(in.alarm_mask_ & (1u << n))) continue;
            if (--in.alarms_[static_cast<size_t>(n)] <= 0) {
                in.alarms_[static_cast<size_t>(n)] = -1;
                in.alarm_mask_ &= ~(1u << n);
                fired.push_back({&in, n});
            }
        }
    }
    std::stable_sort(fired.begin(), fired.end(),
                     [](const auto& a, const auto& b) { return a.first->serial_ < b.first->serial_; });
    std::vector<std::pair<Id, int>> ids;
    ids.reserve(fired.size());
    for (auto& f : fired) ids.push_back({f.first->id_, f.second});
    for (auto& [id, n] : ids) {
        Instance* in = get(id);
        if (!in) continue;
        if (Handler h = reg_.def(in->type_).handler(alarm_ev(n))) run(h, id, kNoId);
    }
}

namespace {
// Where a key or button stands after one frame's events. A press and a
// release within one frame (a tap) leave it down for that frame, and its
// release comes at the start of the next frame's input, as for a press held
// for one frame: every handler sees a tap as such a press.
// `late` marks the releases held back from the last frame.
template <size_t N>
void take_events(std::array<bool, N>& down, std::array<bool, N>& release_due, std::array<bool, N>& pressed,
                 std::array<bool, N>& released, std::array<bool, N>& late, const std::vector<InputEvent>& input,
                 bool buttons) {
    for (size_t i = 0; i < N; ++i) {
        if (!release_due[i]) continue;
        release_due[i] = false;
        down[i] = false;
        released[i] = late[i] = true;
    }
    std::array<bool, N> let_go{};
    for (const InputEvent& e : input) {
        if (e.kind == InputEvent::Point || e.button != buttons) continue;
        if (e.index < 0 || e.index >= static_cast<int>(N)) continue;
        const size_t i = static_cast<size_t>(e.index);
        if (e.kind == InputEvent::Press && !down[i]) { down[i] = true; pressed[i] = true; }
        if (e.kind == InputEvent::Release && down[i]) { down[i] = false; let_go[i] = true; }
    }
    for (size_t i = 0; i < N; ++i) {
        if (pressed[i] && !down[i]) {
            down[i] = true;
            release_due[i] = true;
        } else if (let_go[i]) {
            released[i] = true;
        }
    }
}
} // namespace

void World::phase_input(const std::vector<InputEvent>& input) {
    std::array<bool, kKeyCount> kp{}, kr{}, key_late{};
    std::array<bool, kButtonCount> bp{}, br{}, button_late{};
    for (const InputEvent& e : input) {
        if (e.kind != InputEvent::Point) continue;
        pointer_x_ = e.x;
        pointer_y_ = e.y;
    }
    take_events(keys_down_, keys_release_due_, kp, kr, key_late, input, false);
    take_events(buttons_down_, buttons_release_due_, bp, br, button_late, input, true);
    for (int k = 0; k < kKeyCount; ++k)
        if (keys_down_[static_cast<size_t>(k)]) dispatch(key_held(static_cast<Key>(k)));
    for (int k = 0; k < kKeyCount; ++k)
        if (kp[static_cast<size_t>(k)]) dispatch(key_pressed(static_cast<Key>(k)));
    for (int k = 0; k < kKeyCount; ++k)
        if (kr[static_cast<size_t>(k)]) dispatch(key_released(static_cast<Key>(k)));

    auto held = [&](int b) { return buttons_down_[static_cast<size_t>(b)]; };
    for (int b = 0; b < kButtonCount; ++b)
        if (held(b)) dispatch(mouse_held(static_cast<Button>(b)));
    for (int b = 0; b < kButtonCount; ++b)
        if (bp[static_cast<size_t>(b)]) dispatch(mouse_pressed(static_cast<Button>(b)));
    for (int b = 0; b < kButtonCount; ++b)
        if (br[static_cast<size_t>(b)]) dispatch(mouse_released(static_cast<Button>(b)));

    // Pointer events on instances: those under the pointer when the event
    // starts; a tap's release, where the pointer was at the tap.
    auto on_instances = [&](Ev e, double x, double y) {
        std::vector<Id> under = at_point(x, y);
        std::erase_if(under, [&](Id id) { return !reg_.def(get(id)->type_).handler(e); });
        dispatch_to(e, under);
    };
    for (int b = 0; b < kButtonCount; ++b)
        if (held(b)) on_instances(inst_held(static_cast<Button>(b)), pointer_x_, pointer_y_);
    for (int b = 0; b < kButtonCount; ++b)
        if (bp[static_cast<size_t>(b)]) on_instances(inst_pressed(static_cast<Button>(b)), pointer_x_, pointer_y_);
    for (int b = 0; b < kButtonCount; ++b) {
        const size_t i = static_cast<size_t>(b);
        if (!br[i]) continue;
        const bool late = button_late[i];
        on_instances(inst_released(static_cast<Button>(b)), late ? tap_x_[i] : pointer_x_, late ? tap_y_[i] : pointer_y_);
    }
    for (size_t i = 0; i < kButtonCount; ++i) {
        if (!buttons_release_due_[i]) continue;
        tap_x_[i] = pointer_x_;
        tap_y_[i] = pointer_y_;
    }
}

void World::phase_motion() {
    // The spatial index follows every instance here, its bins moving with the
    // level, rather than being built again at the next query; one that went
    // stale is built at the next query.
    const bool follow = !grid_.stale();
    if (follow) grid_.begin_placing();
    for (uint32_t s : order_) {
        Instance& in = pool_[s];
        if (!in.alive_) continue;
        in.xprev_ = in.x_;
        in.yprev_ = in.y_;
        if (in.gravity_ != 0) {
            in.hspeed_ += lengthdir_x(in.gravity_, in.gravity_dir_);
            in.vspeed_ += lengthdir_y(in.gravity_, in.gravity_dir_);
            in.recompute_polar();
        }
        in.x_ += in.hspeed_;
        in.y_ += in.vspeed_;
        if (!follow) continue;
        grid_.vote(in.x_ - in.xprev_);
        const bool reshaped = in.dirty_ || in.x_ != in.xprev_ || in.y_ != in.yprev_;
        // A box that kept its shape needs only the position, which the
        // index checks against its bins as they moved.
        if (!in.dirty_ && grid_.still_inside(s, in.x_, reshaped)) continue;
        in.dirty_ = in.dirty_solid_ = false;
        // The box's left and right edge, as box_at has them.
        const MaskBox* mask = mask_of(in);
        if (!mask) {
            grid_.unplace(s);
            continue;
        }
        const double from_x_left = mask->l * in.xscale_, from_x_right = mask->r * in.xscale_;
        double l = in.x_ + from_x_left;
        double r = in.x_ + from_x_right;
        if (l > r) std::swap(l, r);
        grid_.place(s, l, r, from_x_left, from_x_right, reshaped);
    }
    if (follow) grid_.finish_placing([this](uint32_t s) { return shape(s); });
}

namespace {
// Up to this many instances of the other type, a collision handler looks at
// each of them instead of asking the spatial index.
constexpr int kFewOthers = 16;
} // namespace

void World::phase_collisions() {
    struct Actor { Id id; TypeId type; };
    std::vector<const Instance*> live;
    for (TypeId t : collision_types_) {
        if (static_cast<size_t>(t) >= by_type_.size()) continue;
        for (uint32_t s : by_type_[static_cast<size_t>(t)]) live.push_back(&pool_[s]);
    }
    std::sort(live.begin(), live.end(), [](const Instance* a, const Instance* b) { return a->serial_ < b->serial_; });
    std::vector<Actor> actors;
    actors.reserve(live.size());
    for (const Instance* in : live) actors.push_back({in->id_, in->type_});
    std::vector<const Instance*> found;
    std::vector<Id> others;
    for (const Actor& a : actors) {
        const std::vector<CollisionHandler>& handlers = reg_.def(a.type).collisions;
        for (const CollisionHandler& h : handlers) {
            Instance* me = get(a.id);
            // Removed, or changed into another type: no further collisions as
            // this actor in this phase.
            if (!me || me->type_ != a.type) break;
            const int of_type = count(h.other);
            if (of_type == 0) continue;
            auto b = box(*me);
            if (!b) break;
            found.clear();
            if (of_type <= kFewOthers) {
                // A few of them (a form, for a pile of triggers): look at each
                // rather than at everything in the actor's place.
                for (uint32_t s : by_type_[static_cast<size_t>(h.other)]) {
                    Instance& o = pool_[s];
                    auto ob = box(o);
                    if (o.id_ != a.id && ob && ob->overlaps(*b)) found.push_back(&o);
                }
            } else {
                query(*b, [&](Instance& o) {
                    if (o.type_ == h.other && o.id_ != a.id) found.push_back(&o);
                    return false;
                });
            }
            if (found.empty()) continue;
            std::sort(found.begin(), found.end(),
                      [](const Instance* x, const Instance* y) { return x->serial_ < y->serial_; });
            others.clear();
            for (const Instance* o : found) others.push_back(o->id_);
            for (Id oid : others) {
                me = get(a.id);
                if (!me || me->type_ != a.type) break;
                Instance* o = get(oid);
                if (!o || o->type_ != h.other) continue;
                auto mb = box(*me), ob = box(*o);
                if (!mb || !ob || !mb->overlaps(*ob)) continue;
                if (o->solid_) me->set_position(me->xprev_, me->yprev_);
                run(h.fn, a.id, oid);
            }
        }
    }
}

void World::phase_animation() {
    std::vector<const Instance*> ended;
    // Only instances that may animate are looked at; those that no longer do
    // leave the list until a change to their sprite, frame or speed.
    std::erase_if(animation_slots_, [&](uint32_t s) {
        Instance& in = pool_[s];
        if (animates(in)) return false;
        in.in_animation_list_ = false;
        return true;
    });
    for (uint32_t s : animation_slots_) {
        Instance& in = pool_[s];
        double frames = sprite_frames_[static_cast<size_t>(in.sprite_)];
        in.image_index_ += in.image_speed_;
        bool wrapped = false;
        // One subtraction covers the usual case; fmod (a call) only for
        // speeds above a whole sprite a frame.
        if (in.image_index_ >= frames) {
            in.image_index_ -= frames;
            if (in.image_index_ >= frames) in.image_index_ = std::fmod(in.image_index_, frames);
            wrapped = true;
        } else if (in.image_index_ < 0) {
            in.image_index_ += frames;
            if (in.image_index_ < 0) in.image_index_ = std::fmod(in.image_index_, frames) + frames;
            if (in.image_index_ >= frames) in.image_index_ = 0;
            wrapped = true;
        }
        if (!std::isfinite(in.image_index_)) in.image_index_ = 0;
        if (wrapped && has_anim_end_[static_cast<size_t>(in.type_)]) ended.push_back(&in);
    }
    // In creation order, as every event.
    std::sort(ended.begin(), ended.end(), [](const Instance* a, const Instance* b) { return a->serial_ < b->serial_; });
    std::vector<Id> ids;
    ids.reserve(ended.size());
    for (const Instance* in : ended) ids.push_back(in->id_);
    dispatch_to(Ev::AnimationEnd, ids);
}

void World::phase_draw() {
    if (!drawing) return;
    draw_list_.clear();
    std::vector<const Instance*> v;
    for (uint32_t s : order_) {
        const Instance& in = pool_[s];
        if (in.alive_ && in.visible_) v.push_back(&in);
    }
    // Deeper instances first; among equals, creation order.
    std::stable_sort(v.begin(), v.end(), [](const Instance* a, const Instance* b) { return a->depth_ > b->depth_; });
    std::vector<Id> ids;
    ids.reserve(v.size());
    for (const Instance* in : v) ids.push_back(in->id_);
    for (Id id : ids) {
        Instance* in = get(id);
        if (!in) continue;
        drawing_ = id;
        if (Handler h = reg_.def(in->type_).handler(Ev::Draw))
            run(h, id, kNoId);
        else
            draw_self(id);
    }
    drawing_ = kNoId;
}

void World::end_of_frame() {
    Request req = request_;
    int target = request_room_;
    std::optional<std::string> load = std::move(pending_load_);
    const LoadKeeps keeps = std::exchange(pending_keeps_, LoadKeeps{});
    std::vector<std::string> saves = std::exchange(pending_saves_, {});
    request_ = Request::None;
    pending_load_.reset();
    switch (req) {
    case Request::None: break;
    case Request::GameEnd:
        end_game_now();
        svc_.frame_end();
        return;
    case Request::GameRestart:
        saves.clear();  // the game in play is abandoned
        enter_room(0, true);
        break;
    case Request::Goto: enter_room(target, false); break;
    }
    bool loaded = false;
    if (load) {
        // The values the load leaves alone, as they are now.
        const double kept_score = score;
        Globals kept;
        for (const std::string& n : keeps.globals) {
            if (auto a = globals.arrays.find(n); a != globals.arrays.end()) kept.arrays[n] = a->second;
            if (auto v = globals.scalars.find(n); v != globals.scalars.end()) kept.scalars[n] = v->second;
        }
        auto it = stores_.find(*load);
        if (it != stores_.end() && it->second) {
            // A slot kept outside memory carries a game into the next run,
            // which starts upright like any room entered.
            if (auto s = it->second->read(*load)) {
                s->view_angle = 0;
                if (apply(*s)) dispatch(Ev::Resume);
                loaded = true;
            }
        } else {
            auto m = memory_slots_.find(*load);
            if (m != memory_slots_.end()) {
                apply(m->second);
                loaded = true;
            }
        }
        if (keeps.score) score = kept_score;
        for (const std::string& n : keeps.globals) {
            globals.arrays.erase(n);
            globals.scalars.erase(n);
        }
        for (auto& [n, a] : kept.arrays) globals.arrays[n] = std::move(a);
        for (auto& [n, v] : kept.scalars) globals.scalars[n] = v;
    }
    for (const std::string& slot : saves) save(slot);
    // What is drawn until the next frame is the room now in play, not the
    // instances of the one just left over its background.
    if (req != Request::None || loaded) phase_draw();
    svc_.frame_end();
}

} // namespace eng
