/*
 * Keeps an instance's velocity in two forms, horizontal and vertical parts beside speed and
 * direction, and each motion setter recomputes the form it did not set. Directions are degrees in
 * [0, 360) with y growing downwards, so 90 points up. Setters that affect the world's own records
 * store the new value first and then notify it, if the instance has one.
 */
#include "platform/core/instance.h"

#include "platform/core/world.h"

#include <cmath>
#include <numbers>

namespace eng {

namespace {
double normalise(double d) {
    double r = std::fmod(d, 360.0);
    if (r < 0) r += 360.0;
    if (r >= 360.0) r = 0;  // fmod of a tiny negative can round up to 360
    return r;
}
} // namespace

// The right angles are answered exactly because cos and sin of a rounded pi leave tiny remainders,
// and recompute_polar and point_direction compare with 0 exactly.
double lengthdir_x(double len, double dir) {
    double d = normalise(dir);
    if (d == 0) return len;
    if (d == 90 || d == 270) return 0;
    if (d == 180) return -len;
    return len * std::cos(d * std::numbers::pi / 180.0);
}

double lengthdir_y(double len, double dir) {
    double d = normalise(dir);
    if (d == 0 || d == 180) return 0;
    if (d == 90) return -len;
    if (d == 270) return len;
    return -len * std::sin(d * std::numbers::pi / 180.0);
}

double point_direction(double dx, double dy) {
    if (dy == 0) return dx < 0 ? 180 : 0;
    if (dx == 0) return dy > 0 ? 270 : 90;
    // dy is negated because y grows downwards: dx = 1, dy = 1 gives atan2(-1, 1), which is -45
    // degrees and becomes 315.
    return normalise(std::atan2(-dy, dx) * 180.0 / std::numbers::pi);
}

void Instance::set_position(double x, double y) {
    x_ = x;
    y_ = y;
    if (world_) world_->moved(*this);
}

void Instance::recompute_cartesian() {
    hspeed_ = lengthdir_x(speed_, direction_);
    vspeed_ = lengthdir_y(speed_, direction_);
}

// Keeping the direction at a standstill lets a later set_speed resume the same way. The speed
// found here is never negative: after set_speed(-3) at direction 0, set_vspeed(0) turns the pair
// into speed 3, direction 180.
void Instance::recompute_polar() {
    if (hspeed_ == 0 && vspeed_ == 0) {
        speed_ = 0;  // the direction stays what it was
        return;
    }
    speed_ = (hspeed_ == 0) ? std::fabs(vspeed_) : (vspeed_ == 0 ? std::fabs(hspeed_) : std::hypot(hspeed_, vspeed_));
    direction_ = point_direction(hspeed_, vspeed_);
}

void Instance::set_hspeed(double h) {
    hspeed_ = h;
    recompute_polar();
}

void Instance::set_vspeed(double v) {
    vspeed_ = v;
    recompute_polar();
}

void Instance::set_speed(double s) {
    speed_ = s;
    recompute_cartesian();
}

void Instance::set_direction(double d) {
    direction_ = normalise(d);
    recompute_cartesian();
}

void Instance::set_motion(double direction, double speed) {
    direction_ = normalise(direction);
    speed_ = speed;
    recompute_cartesian();
}

// Bit n of the mask is set exactly when this call leaves alarm n running: for n = 2, 30 frames
// sets bit value 4, while 0 or fewer stores -1 and clears it. The count and the bit are both in
// place before the world is told.
void Instance::set_alarm(int n, int frames) {
    if (n < 0 || n >= kAlarmCount) return;
    alarms_[static_cast<size_t>(n)] = frames > 0 ? frames : -1;
    if (frames > 0) {
        alarm_mask_ |= (1u << n);
        if (world_) world_->alarm_started(*this);
    }
    if (frames <= 0) alarm_mask_ &= ~(1u << n);
}

double Instance::var(const std::string& name) const {
    auto it = vars_.find(name);
    return it == vars_.end() ? 0.0 : it->second;
}

} // namespace eng

namespace eng {

void Instance::set_sprite(SpriteId s) {
    sprite_ = s;
    if (world_) {
        world_->moved(*this);  // the mask may follow the sprite
        world_->animation_changed(*this);
    }
}

void Instance::set_image_index(double f) {
    image_index_ = f;
    if (world_) world_->animation_changed(*this);
}

void Instance::set_image_speed(double s) {
    image_speed_ = s;
    if (world_) world_->animation_changed(*this);
}

void Instance::set_solid(bool s) {
    solid_ = s;
    if (world_) world_->moved(*this);  // the spatial index keeps which are solid
}

void Instance::set_scale(double xs, double ys) {
    xscale_ = xs;
    yscale_ = ys;
    if (world_) world_->moved(*this);
}

} // namespace eng
