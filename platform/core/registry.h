// Object types and sprites as data. A game fills one Registry at start-up;
// rooms, saves and the world refer to its types and sprites by id, and to the
// outside world (files, traces) by name.
#pragma once

#include "platform/core/types.h"

#include <array>
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace eng {

class World;

// A handler is a plain function, or a function bound to a row of data that
// it receives as its last argument (see bind below). `other` is the other
// instance of a collision and kNoId for every other event.
class Handler {
public:
    using Plain = void (*)(World& w, Id self, Id other);
    using Bound = void (*)(World& w, Id self, Id other, const void* row);

    constexpr Handler() = default;
    constexpr Handler(std::nullptr_t) {}
    template <class F, std::enable_if_t<std::is_convertible_v<F, Plain>, int> = 0>
    constexpr Handler(F fn) : plain_(fn) {}
    constexpr Handler(Bound fn, const void* row) : bound_(fn), row_(row) {}

    void operator()(World& w, Id self, Id other) const {
        if (bound_) {
            bound_(w, self, other, row_);
        } else {
            plain_(w, self, other);
        }
    }
    explicit operator bool() const { return plain_ != nullptr || bound_ != nullptr; }
    bool operator==(std::nullptr_t) const { return !*this; }

private:
    Plain plain_ = nullptr;
    Bound bound_ = nullptr;
    const void* row_ = nullptr;
};

namespace detail {
template <auto Fn> struct BoundCall;
template <class Row, void (*Fn)(World&, Id, Id, const Row&)>
struct BoundCall<Fn> {
    using RowType = Row;
    static void call(World& w, Id self, Id other, const void* row) {
        Fn(w, self, other, *static_cast<const Row*>(row));
    }
};
} // namespace detail

// `Fn(w, self, other, row)` as a handler. The row must outlive the registry:
// a static table, or one the registry keeps (Registry::keep).
template <auto Fn>
Handler bind(const typename detail::BoundCall<Fn>::RowType& row) {
    return Handler(&detail::BoundCall<Fn>::call, &row);
}

struct CollisionHandler {
    TypeId other;
    Handler fn;
};

struct SpriteDef {
    std::string name;
    int width = 1, height = 1;
    double xorigin = 0, yorigin = 0;
    // Collision box relative to the sprite's top-left corner, right and
    // bottom exclusive.
    double mask_left = 0, mask_top = 0, mask_right = 1, mask_bottom = 1;
    int frames = 1;
};

struct TypeDef {
    std::string name;
    // What the type is, in words a reader knows, for tools and messages;
    // empty: the name stands for it. Rooms, saves and traces use the name.
    std::string label;
    TypeId parent = kNoType;
    SpriteId sprite = kNoSprite;
    SpriteId mask = kNoSprite;  // kNoSprite: the sprite is the mask
    bool solid = false;
    bool visible = true;
    int depth = 0;
    // Never moves sideways of its own: an instance changed into this type
    // loses any horizontal speed it had (the vertical part stays).
    bool no_hspeed = false;
    bool defined = false;       // false: only ever referred to, never declared
    std::array<Handler, kEventCount> on{};
    std::vector<CollisionHandler> collisions;  // in handler order

    Handler handler(Ev e) const { return on[static_cast<size_t>(e)]; }
};

class Registry {
public:
    // Types --------------------------------------------------------------
    // Returns the id of the named type, adding an undeclared entry when the
    // name is new (so families can refer to each other in any order).
    TypeId id(const std::string& name);
    // Looks a type up without adding it; kNoType when unknown.
    TypeId find(const std::string& name) const;
    // Declares a type: marks it defined and returns it for filling in.
    TypeDef& define(const std::string& name);
    TypeDef& def(TypeId t) { return types_.at(static_cast<size_t>(t)); }
    const TypeDef& def(TypeId t) const { return types_.at(static_cast<size_t>(t)); }
    const std::string& name(TypeId t) const { return def(t).name; }
    // The type's label, or its name when it has none.
    const std::string& label(TypeId t) const { return def(t).label.empty() ? def(t).name : def(t).label; }
    int type_count() const { return static_cast<int>(types_.size()); }
    // Names of types that were referred to but never declared.
    std::vector<std::string> undeclared() const;

    void on(TypeId t, Ev e, Handler fn) { def(t).on[static_cast<size_t>(e)] = fn; }
    void on_collision(TypeId t, TypeId other, Handler fn);

    // True when `t` is `ancestor` or descends from it.
    bool is_a(TypeId t, TypeId ancestor) const;

    // Sprites -----------------------------------------------------------
    SpriteId add_sprite(const SpriteDef& s);   // replaces a sprite of that name
    SpriteId find_sprite(const std::string& name) const;
    const SpriteDef& sprite(SpriteId s) const { return sprites_.at(static_cast<size_t>(s)); }
    int sprite_count() const { return static_cast<int>(sprites_.size()); }

    // Named groups of types (the scroll group, themed types, ...), kept as
    // plain lists so "every instance of every type in the group" is one loop.
    std::vector<TypeId>& group(const std::string& name) { return groups_[name]; }
    const std::vector<TypeId>* find_group(const std::string& name) const;

    // Effective collision mask of a type (its mask, else its sprite).
    SpriteId mask_of(TypeId t) const;

    // Data that handlers are bound to, kept as long as the registry (and its
    // copies) live: a family resolves its table once, keeps it here and binds
    // its handlers to the kept rows.
    template <class T>
    const T& keep(T value) {
        auto p = std::make_shared<const T>(std::move(value));
        const T& ref = *p;
        kept_.push_back(std::move(p));
        return ref;
    }

private:
    std::vector<TypeDef> types_;
    std::map<std::string, TypeId> by_name_;
    std::vector<SpriteDef> sprites_;
    std::map<std::string, SpriteId> sprite_by_name_;
    std::map<std::string, std::vector<TypeId>> groups_;
    std::vector<std::shared_ptr<const void>> kept_;
};

// Reads sprite definitions, one a line:
//   NAME WIDTH HEIGHT XORIGIN YORIGIN MASK_LEFT MASK_TOP MASK_RIGHT MASK_BOTTOM [FRAMES]
// `#` starts a comment. Errors name the file and line; returns false and
// fills `error` on the first one.
bool load_sprites(Registry& reg, const std::string& path, std::string& error);
bool parse_sprites(Registry& reg, const std::string& text, const std::string& filename, std::string& error);

} // namespace eng
