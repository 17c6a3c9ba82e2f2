// One live object in a room. Motion is kept as both polar (speed, direction)
// and cartesian (hspeed, vspeed) components, coupled both ways by the setters.
#pragma once

#include "platform/core/types.h"
#include "platform/core/vars.h"

#include <array>
#include <cstddef>
#include <cstring>
#include <string>
#include <type_traits>
#include <utility>

namespace eng {

class World;

// Each record starts a cache line, so that its hot fields share one.
class alignas(64) Instance {
public:
    // Saves, loads and branches copy thousands of instances at a time: every
    // field but vars_ is plain data and goes across as one block. The source
    // is never the instance being made (__restrict), which lets the compiler
    // drop the default values it would otherwise store first.
    Instance() = default;
    Instance(const Instance& __restrict o) {
        copy_plain(o);
        vars_ = o.vars_;
    }
    Instance(Instance&& __restrict o) noexcept {
        copy_plain(o);
        vars_ = std::move(o.vars_);
    }
    Instance& operator=(const Instance& o) {
        if (this != &o) {
            copy_plain(o);
            vars_ = o.vars_;
        }
        return *this;
    }
    Instance& operator=(Instance&& o) noexcept {
        if (this != &o) {
            copy_plain(o);
            vars_ = std::move(o.vars_);
        }
        return *this;
    }
    ~Instance() = default;

    TypeId type() const { return type_; }
    Id id() const { return id_; }
    uint64_t serial() const { return serial_; }   // creation order

    double x() const { return x_; }
    double y() const { return y_; }
    double xprevious() const { return xprev_; }
    double yprevious() const { return yprev_; }
    double hspeed() const { return hspeed_; }
    double vspeed() const { return vspeed_; }
    double speed() const { return speed_; }
    double direction() const { return direction_; }
    double gravity() const { return gravity_; }
    double gravity_direction() const { return gravity_dir_; }

    void set_position(double x, double y);
    void set_x(double x) { set_position(x, y_); }
    void set_y(double y) { set_position(x_, y); }
    void set_previous(double x, double y) { xprev_ = x; yprev_ = y; }

    void set_hspeed(double h);
    void set_vspeed(double v);
    void set_speed(double s);
    void set_direction(double d);
    // Sets direction and speed together (a "motion" action).
    void set_motion(double direction, double speed);
    void set_gravity(double direction, double amount) { gravity_dir_ = direction; gravity_ = amount; }
    void set_gravity_amount(double amount) { gravity_ = amount; }

    SpriteId sprite() const { return sprite_; }
    void set_sprite(SpriteId s);
    double image_index() const { return image_index_; }
    void set_image_index(double f);
    double image_speed() const { return image_speed_; }
    void set_image_speed(double s);
    double image_xscale() const { return xscale_; }
    double image_yscale() const { return yscale_; }
    void set_scale(double xs, double ys);
    double image_angle() const { return angle_; }
    void set_image_angle(double a) { angle_ = a; }

    int32_t blend() const { return blend_; }
    void set_blend(int32_t c) { blend_ = c & 0xFFFFFF; }
    double alpha() const { return alpha_; }
    // Opacity runs from 0 to 1; larger values count as 1.
    void set_alpha(double a) { alpha_ = a > 1.0 ? 1.0 : (a < 0.0 ? 0.0 : a); }

    bool visible() const { return visible_; }
    void set_visible(bool v) { visible_ = v; }
    bool solid() const { return solid_; }
    void set_solid(bool s);
    int depth() const { return depth_; }
    void set_depth(int d) { depth_ = d; }
    SpriteId mask() const { return mask_; }

    // Alarms count frames; -1 is off.
    int alarm(int n) const { return alarms_[static_cast<size_t>(n)]; }
    void set_alarm(int n, int frames);

    // User variables; an unset one reads as 0.
    double var(const std::string& name) const;
    void set_var(const std::string& name, double v) { vars_.set(name, v); }
    const Vars& vars() const { return vars_; }

    bool alive() const { return alive_; }

private:
    friend class World;
    friend struct InstanceAccess;
    void recompute_cartesian();
    void recompute_polar();
    void copy_plain(const Instance& o);

    // Hot fields first: all that the motion phase reads and writes for an
    // instance that keeps its shape, in the record's first cache line.
    double x_ = 0, y_ = 0;
    double xprev_ = 0, yprev_ = 0;
    double hspeed_ = 0, vspeed_ = 0;
    double gravity_ = 0;
    bool alive_ = false;
    bool dirty_ = false;         // moved since the index was built
    bool dirty_solid_ = false;   // ... and on the index's list of solid ones that moved
    bool visible_ = true, solid_ = false;
    // Then what the spatial index's queries test.
    double xscale_ = 1, yscale_ = 1;
    SpriteId sprite_ = kNoSprite;
    SpriteId mask_ = kNoSprite;
    TypeId type_ = kNoType;
    uint32_t query_stamp_ = 0;   // spatial index bookkeeping
    World* world_ = nullptr;
    Id id_{};

    double gravity_dir_ = 270;
    double image_index_ = 0, image_speed_ = 1;
    double speed_ = 0, direction_ = 0;
    double angle_ = 0;
    double alpha_ = 1;
    uint64_t serial_ = 0;
    int32_t blend_ = kWhite;
    int depth_ = 0;
    uint32_t alarm_mask_ = 0;   // bit n set while alarm n runs
    bool in_alarm_list_ = false;
    bool in_animation_list_ = false;
    std::array<int, kAlarmCount> alarms_{};
    Vars vars_;
};

inline void Instance::copy_plain(const Instance& o) {
    static_assert(std::is_standard_layout_v<Instance>);
    // Only the padding to the record's alignment may follow the variables.
    static_assert(sizeof(Instance) - (offsetof(Instance, vars_) + sizeof(Vars)) < alignof(Instance),
                  "vars_ stays the last field");
    std::memcpy(static_cast<void*>(this), static_cast<const void*>(&o), offsetof(Instance, vars_));
}

// Exact components for multiples of 90 degrees, so a level moving left at 31
// has a vertical speed of exactly 0.
double lengthdir_x(double len, double dir);
double lengthdir_y(double len, double dir);
double point_direction(double dx, double dy);

} // namespace eng
