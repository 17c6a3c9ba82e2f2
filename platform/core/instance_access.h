// Field-by-field access to an Instance for code that stores or rebuilds one
// whole (the save format, its tests). The list of stored fields lives here
// and only here: the encoder, the decoder and the tests all walk it, so a
// field added to Instance and to this list is saved, loaded and compared
// without further work.
#pragma once

#include "platform/core/instance.h"

#include <array>
#include <cstdint>
#include <string>
#include <type_traits>

namespace eng {

struct InstanceAccess {
    // Largest magnitudes a stored value may have. Positions and speeds feed
    // the spatial grid's integer cells; image values feed loops that wrap the
    // frame counter one sprite length at a time.
    static constexpr double kMaxCoord = 1e15;
    static constexpr double kMaxImage = 1e6;

    // Calls, in this order, for every field that makes up an instance's state:
    //   v.type(name, TypeId&)              the object type
    //   v.real(name, double&, lo, hi)      a finite number in [lo, hi]
    //   v.sprite(name, SpriteId&)          a sprite or kNoSprite
    //   v.colour(name, int32_t&)           24-bit colour
    //   v.flag(name, bool&)
    //   v.integer(name, int32_t&)
    //   v.alarms(name, array<int,12>&, uint32_t& running_mask)
    //   v.vars(name, Vars&)
    // `In` is Instance or const Instance. Not listed, because the world gives
    // them when it takes an instance in: world_, id_, serial_, alive_, and
    // the spatial-index and alarm-list bookkeeping (query_stamp_, dirty_,
    // dirty_solid_, in_alarm_list_, in_animation_list_).
    template <class In, class V>
    static void fields(In& in, V& v) {
        static_assert(std::is_same_v<std::remove_const_t<In>, Instance>);
        constexpr double C = kMaxCoord, I = kMaxImage;
        v.type("type", in.type_);
        v.real("x", in.x_, -C, C);
        v.real("y", in.y_, -C, C);
        v.real("xprevious", in.xprev_, -C, C);
        v.real("yprevious", in.yprev_, -C, C);
        v.real("hspeed", in.hspeed_, -C, C);
        v.real("vspeed", in.vspeed_, -C, C);
        v.real("speed", in.speed_, -C, C);
        v.real("direction", in.direction_, -C, C);
        v.real("gravity", in.gravity_, -C, C);
        v.real("gravity_direction", in.gravity_dir_, -C, C);
        v.sprite("sprite", in.sprite_);
        v.sprite("mask", in.mask_);
        v.real("image_index", in.image_index_, -I, I);
        v.real("image_speed", in.image_speed_, -I, I);
        v.real("image_xscale", in.xscale_, -I, I);
        v.real("image_yscale", in.yscale_, -I, I);
        v.real("image_angle", in.angle_, -C, C);
        v.colour("blend", in.blend_);
        v.real("alpha", in.alpha_, 0.0, 1.0);
        v.flag("visible", in.visible_);
        v.flag("solid", in.solid_);
        v.integer("depth", in.depth_);
        v.alarms("alarms", in.alarms_, in.alarm_mask_);
        v.vars("vars", in.vars_);
    }

    // Direct handles for the few fields tests and loaders set by hand.
    static TypeId& type(Instance& in) { return in.type_; }
    static SpriteId& mask(Instance& in) { return in.mask_; }
    static uint32_t alarm_mask(const Instance& in) { return in.alarm_mask_; }
};

// A field added to Instance changes its size. When this fires: if a field
// was added, add it to the list above (or to the ones the world gives),
// then update the number. Reordering fields alone needs only the number.
// Every field but vars_ must stay plain data that owns nothing: copies of an
// instance take them as one block (Instance::copy_plain).
#if defined(__GLIBCXX__) && defined(__x86_64__)
static_assert(sizeof(Instance) == 256, "Instance changed size: check InstanceAccess::fields, then update this number");
#endif

} // namespace eng
