// The running game: instances in the current room, the frame phases, rooms,
// counters, globals, display state and save slots. Deterministic: the same
// rooms and inputs give the same frames, bit for bit.
#pragma once

#include "platform/core/instance.h"
#include "platform/core/registry.h"
#include "platform/core/room.h"
#include "platform/core/services.h"
#include "platform/core/spatial_grid.h"
#include "platform/core/types.h"

#include <cstdint>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace eng {

struct InputEvent {
    enum Kind : uint8_t { Press, Release, Point };
    Kind kind = Press;
    bool button = false;  // false: a key
    int index = 0;        // Key or Button
    double x = 0, y = 0;  // Point: room coordinates
};

struct Effect {
    enum Size : uint8_t { Small, Medium, Large };
    double x = 0, y = 0;
    Size size = Large;
    int32_t colour = kWhite;
};

struct DrawItem {
    enum Kind : uint8_t { Sprite, Text };
    Kind kind = Sprite;
    SpriteId sprite = kNoSprite;
    TypeId type = kNoType;  // the instance's type, for looks keyed by type
    Id owner = kNoId;       // the instance that drew it; a window follows its motion between frames
    int frame = 0;
    double x = 0, y = 0, xscale = 1, yscale = 1, angle = 0;
    int32_t colour = kWhite;
    double alpha = 1;
    std::string text;
    int size = 24;          // text size in pixels
    int align = 0;          // text: -1 left, 0 centre, 1 right
};

// Globals: scalars and arrays, unset entries read as 0.
struct Globals {
    std::map<std::string, double> scalars;
    std::map<std::string, std::map<int64_t, double>> arrays;
    double get(const std::string& n) const;
    void set(const std::string& n, double v) { scalars[n] = v; }
    double get(const std::string& n, int64_t i) const;
    void set(const std::string& n, int64_t i, double v) { arrays[n][i] = v; }
    bool operator==(const Globals&) const = default;
};

// The whole state of a game at one moment: what a save slot holds.
struct Snapshot {
    std::string room;   // room name
    double score = 0, lives = 0;
    Globals globals;
    int background = 0;
    int32_t background_colour = 0;
    double view_angle = 0;
    std::vector<Instance> instances;  // in creation order
    // Only the score, lives and globals are to be taken (a save from another
    // version of the game, whose rooms or types this one does not have).
    bool progress_only = false;
};

// What a load leaves as it is: the values in force when the load takes
// effect stay, whatever the slot holds.
struct LoadKeeps {
    bool score = false;
    std::vector<std::string> globals;  // scalars or arrays, by name
};

// Where named save slots that outlive the run are kept.
class SlotStore {
public:
    virtual ~SlotStore() = default;
    virtual bool write(const std::string& slot, const Snapshot& s) = 0;
    // nullopt when there is no usable save (missing, or damaged: the store
    // reports that itself).
    virtual std::optional<Snapshot> read(const std::string& slot) = 0;
};

class World {
public:
    World(Registry& reg, std::vector<RoomDef> rooms, Services& services);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    Registry& registry() { return reg_; }
    const Registry& registry() const { return reg_; }
    Services& services() { return svc_; }

    // Start-up --------------------------------------------------------
    // Enters the room (by index into the room list) as the game's first:
    // create handlers, then game-start handlers, then room-start handlers.
    void start(int room_index = 0);
    // One logic frame with the input that arrived since the last one.
    void frame(const std::vector<InputEvent>& input = {});
    // Ends the game now (a closed window): game-end handlers run.
    void end_game_now();
    bool ended() const { return ended_; }
    uint64_t frame_number() const { return frame_number_; }

    // Slots kept outside memory go to this store (the game's GAMEX).
    void set_slot_store(const std::string& slot, SlotStore* store) { stores_[slot] = store; }

    // Instances -------------------------------------------------------
    Id create(TypeId type, double x, double y);   // runs the create handler now
    void destroy(Id id);                          // harmless when already gone
    // In place, runs no handler; keeps position, motion and gravity, but for
    // the horizontal speed of a type marked no_hspeed.
    void change_type(Id id, TypeId type);
    Instance* get(Id id);
    const Instance* get(Id id) const;
    Instance& at(Id id);                          // must be alive
    bool exists(Id id) const { return get(id) != nullptr; }
    int count(TypeId type) const;
    // Live instances of a type (the type itself, not descendants), in
    // creation order; a copy, so the callback may create and destroy.
    std::vector<Id> instances_of(TypeId type) const;
    template <class F> void for_each(TypeId type, F&& fn) {
        for (Id id : instances_of(type)) if (exists(id)) fn(at(id));
    }
    std::vector<Id> all_instances() const;   // creation order
    // Runs the parent of `of`'s handler for the event on self.
    void event_inherited(TypeId of, Ev e, Id self, Id other = kNoId);

    // Collision geometry ----------------------------------------------
    using Box = SpatialGrid::Box;
    // Collision box of an instance at its position, or at (x, y).
    std::optional<Box> box(const Instance& in) const;
    std::optional<Box> box_at(const Instance& in, double x, double y) const;
    // A solid instance other than self overlaps self's shape placed at (x, y).
    bool solid_at(Id self, double x, double y);
    // An instance of the type (or, with kNoType, any instance) other than
    // self overlaps self's shape placed at (x, y).
    bool meeting_at(Id self, double x, double y, TypeId type);
    // Moves along `direction` one pixel at a time until the next pixel would
    // touch a solid instance, at most `max_dist` pixels; never moves when
    // already overlapping one.
    void move_contact_solid(Id self, double direction, double max_dist);
    // Live instances overlapping a point (for pointer events and tests).
    std::vector<Id> at_point(double x, double y);

    // Rooms -----------------------------------------------------------
    const std::vector<RoomDef>& rooms() const { return rooms_; }
    int room_index() const { return room_; }
    const RoomDef& room() const { return rooms_.at(static_cast<size_t>(room_)); }
    int find_room(const std::string& name) const;
    void room_goto(int index);
    void room_goto(const std::string& name);
    void room_next();
    void room_previous();
    void room_restart();
    void game_restart();
    void game_end();

    // Save slots --------------------------------------------------------
    // The state as it is now. The trace records {"save":SLOT}, or
    // {"save":SLOT,"refused":true} when the slot's store did not write it.
    void save(const std::string& slot);
    // The state as it stands at the end of this frame, once a room change
    // asked for in it (and a load) has taken effect. Asked twice in a frame,
    // saved once; dropped when the frame ends or restarts the game.
    void save_at_frame_end(const std::string& slot);
    // Applied at the end of the frame. A slot kept outside memory (set_slot_store)
    // brings a game from an earlier run: it comes back upright, and the
    // Resume handlers run on its instances right after, since no room start
    // does.
    void load(const std::string& slot);
    // A load that leaves the score and the named globals as they are.
    void load(const std::string& slot, const LoadKeeps& keeps);
    bool slot_filled(const std::string& slot) const;
    Snapshot snapshot() const;
    // As a load does, at once; false when the snapshot names a room this
    // game does not have, or is progress_only: then only the score, lives
    // and globals are taken, and the room in play stays as it is.
    bool apply(const Snapshot& s);

    // Counters, globals, display ----------------------------------------
    double score = 0;
    double lives = 0;
    Globals globals;
    int background = 0;
    int32_t background_colour = 0;
    // Set back to 0 on entering or restarting a room, and when a slot kept
    // outside memory is loaded; a memory slot gives back its own.
    double view_angle = 0;
    void firework(double x, double y, Effect::Size size, int32_t colour);
    const std::vector<Effect>& effects() const { return effects_; }

    // Input state -------------------------------------------------------
    // Down in this frame. A tap (a press and a release that came between the
    // same two frames) is down for the frame it arrives in and released at
    // the next, exactly as a press held for one frame.
    bool key_down(Key k) const { return keys_down_[static_cast<size_t>(k)]; }
    bool button_down(Button b) const { return buttons_down_[static_cast<size_t>(b)]; }
    double pointer_x() const { return pointer_x_; }
    double pointer_y() const { return pointer_y_; }

    // Services, recorded for the trace ------------------------------------
    void sound_play(const std::string& name, bool loop = false);
    void sound_play_from(const std::string& name, double seconds);   // once, from a point in it
    void sound_stop(int number);
    bool sound_playing(int number);
    void sound_prepare(const std::string& name) { svc_.sound_prepare(name); }
    void advert_init(const std::string& unit);
    void advert_load();
    void advert_show();
    void haptic(int effect);
    void open_url(const std::string& url);
    void message_box(const std::string& text);
    void set_fullscreen(bool on);
    bool fullscreen();
    // The calls of the current frame as JSON objects, in order.
    const std::vector<std::string>& frame_events() const { return events_; }

    // Sounds the game knows (the numbers stop and is-playing use).
    void add_sound(const SoundInfo& s);
    const SoundInfo* find_sound(const std::string& name) const;

    // Random source: reseedable, the same numbers for the same seed.
    void randomize(uint64_t seed);
    uint64_t random_u64();
    double random(double n);            // [0, n)
    int64_t irandom(int64_t n);         // 0..n inclusive

    // Drawing ------------------------------------------------------------
    bool drawing = true;   // headless runs may skip the draw phase
    void draw_self(Id self);
    void draw_sprite(SpriteId s, int frame, double x, double y, int32_t colour = kWhite, double alpha = 1);
    void draw_text(const std::string& text, double x, double y, int32_t colour, int size = 24, int align = 0);
    const std::vector<DrawItem>& draw_list() const { return draw_list_; }

    // For the spatial index (called by Instance when it moves).
    void moved(Instance& in);
    // Called by Instance when it starts an alarm.
    void alarm_started(Instance& in);
    // Called by Instance when its sprite, frame or animation speed changes.
    void animation_changed(Instance& in);

private:
    enum class Request { None, Goto, GameRestart, GameEnd };

    Instance& slot(uint32_t s) { return pool_[s]; }
    void enter_room(int index, bool game_start);
    // Empties the room; the slots below `refilled` are left for the caller
    // to fill again at once (or to empty and free), and only taken off the
    // alarm list.
    void clear_instances(uint32_t refilled = 0);
    Instance& new_instance(TypeId type, double x, double y);
    Instance& new_instance(const Instance& from);
    // Makes a copy just put into the pool the live instance `id`.
    void adopt(Instance& in, Id id, bool alarm_listed, bool animation_listed);
    void link_type(Instance& in);
    void unlink_type(Instance& in);
    std::vector<Id> recipients(Ev e) const;
    void dispatch(Ev e);
    void dispatch_to(Ev e, const std::vector<Id>& ids);
    void run(Handler h, Id self, Id other);
    void phase_alarms();
    void phase_input(const std::vector<InputEvent>& input);
    void phase_motion();
    void phase_collisions();
    void phase_animation();
    bool animates(const Instance& in) const;
    void list_if_animating(Instance& in);
    void phase_draw();
    void end_of_frame();
    // Calls fn(instance) for each live instance overlapping b until fn
    // returns true (a test that needs one hit stops there); with solid_only,
    // the non-solid ones may be left out.
    template <class F> void query(const Box& b, F&& fn, bool solid_only = false);
    // A slot's box and solidity for the index's crowded bins (a box that
    // meets nothing for one that is gone).
    SpatialGrid::Shape shape(uint32_t s) const;
    void record(std::string json);

    Registry& reg_;
    std::vector<RoomDef> rooms_;
    Services& svc_;
    std::map<std::string, SlotStore*> stores_;
    std::map<std::string, Snapshot> memory_slots_;

    // Instances in fixed-size chunks: stable addresses (handlers hold
    // references while others are created) and good locality.
    class Pool {
    public:
        static constexpr uint32_t kChunk = 256;
        Instance& operator[](uint32_t s) { return (*chunks_[s / kChunk])[s % kChunk]; }
        const Instance& operator[](uint32_t s) const { return (*chunks_[s / kChunk])[s % kChunk]; }
        size_t size() const { return size_; }
        void emplace_back() {
            if (size_ % kChunk == 0) chunks_.push_back(std::make_unique<std::array<Instance, kChunk>>());
            ++size_;
        }
    private:
        std::vector<std::unique_ptr<std::array<Instance, kChunk>>> chunks_;
        size_t size_ = 0;
    };
    Pool pool_;
    std::vector<uint32_t> alarm_slots_;  // instances that may have a running alarm
    std::vector<uint32_t> animation_slots_;  // instances that may animate
    std::vector<TypeId> collision_types_;  // types with collision handlers
    std::vector<uint8_t> has_anim_end_;    // per type
    struct MaskBox { double l, t, r, b; bool valid; };
    std::vector<MaskBox> masks_;           // per sprite, relative to the origin
    // The mask's box, or none when the instance has no mask or sprite.
    const MaskBox* mask_of(const Instance& in) const {
        const SpriteId m = in.mask_ != kNoSprite ? in.mask_ : in.sprite_;
        return m < 0 || static_cast<size_t>(m) >= masks_.size() ? nullptr : &masks_[static_cast<size_t>(m)];
    }
    std::vector<int> sprite_frames_;
    std::vector<uint32_t> free_;
    std::vector<uint32_t> order_;        // live slots in creation order (may hold dead ones)
    std::vector<uint32_t> limbo_;        // removed, still in order_, not yet reusable
    // Per type, its live slots; in creation order unless type_unsorted_ says
    // otherwise (a removal moves the last one into the gap), which
    // instances_of puts right.
    mutable std::vector<std::vector<uint32_t>> by_type_;
    mutable std::vector<uint8_t> type_unsorted_;
    std::vector<std::vector<TypeId>> handler_types_;  // per event: types with a handler
    mutable std::vector<uint32_t> pos_in_type_;  // per slot
    uint64_t next_serial_ = 1;
    SpatialGrid grid_;

    int room_ = 0;
    Request request_ = Request::None;
    int request_room_ = 0;
    std::optional<std::string> pending_load_;
    LoadKeeps pending_keeps_;
    std::vector<std::string> pending_saves_;
    bool ended_ = false;
    uint64_t frame_number_ = 0;

    std::array<bool, kKeyCount> keys_down_{};
    std::array<bool, kButtonCount> buttons_down_{};
    std::array<bool, kKeyCount> keys_release_due_{};  // a tap of the last frame, let go in this one
    std::array<bool, kButtonCount> buttons_release_due_{};
    std::array<double, kButtonCount> tap_x_{}, tap_y_{};  // the pointer at a button's tap
    double pointer_x_ = 0, pointer_y_ = 0;

    std::vector<SoundInfo> sounds_;
    std::vector<std::string> events_;
    std::vector<Effect> effects_;
    std::vector<DrawItem> draw_list_;
    Id drawing_ = kNoId;   // the instance whose draw runs
    uint64_t rng_ = 0x9E3779B97F4A7C15ull;
};

} // namespace eng
