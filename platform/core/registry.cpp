/*
 * Turns names into small integer ids and keeps what each id stands for. Types and sprites sit in
 * vectors where an entry's index is its id, with a map from name to id beside each. Nothing here
 * removes or reorders entries, so an id stays good once given. Sprite text is read a line at a
 * time, and each line that passes its checks goes in through add_sprite.
 */
#include "platform/core/registry.h"

#include "platform/core/file.h"

#include <cmath>
#include <sstream>

namespace eng {

TypeId Registry::id(const std::string& name) {
    auto it = by_name_.find(name);
    if (it != by_name_.end()) return it->second;
    // The id is the index the new entry is about to take, so it is read before the push_back.
    TypeId t = static_cast<TypeId>(types_.size());
    TypeDef d;
    d.name = name;
    types_.push_back(std::move(d));
    by_name_.emplace(name, t);
    return t;
}

TypeId Registry::find(const std::string& name) const {
    auto it = by_name_.find(name);
    if (it == by_name_.end()) return kNoType;
    return it->second;
}

// Adding a type can reallocate types_, so the returned reference holds only until the next new
// name reaches id() or define().
TypeDef& Registry::define(const std::string& name) {
    TypeDef& d = def(id(name));
    d.defined = true;
    return d;
}

std::vector<std::string> Registry::undeclared() const {
    std::vector<std::string> out;
    for (const auto& d : types_) {
        if (!d.defined) out.push_back(d.name);
    }
    return out;
}

// A replaced handler keeps its place in the list; a new one goes last.
void Registry::on_collision(TypeId t, TypeId other, Handler fn) {
    auto& list = def(t).collisions;
    for (auto& c : list) {
        if (c.other == other) {  // one handler per other type: the later one replaces
            c.fn = fn;
            return;
        }
    }
    list.push_back({other, fn});
}

bool Registry::is_a(TypeId t, TypeId ancestor) const {
    // A type counts as its own ancestor. The guard ends the walk after 64 types, so a loop of
    // parents gives false instead of hanging.
    for (int guard = 0; t != kNoType && guard < 64; ++guard) {
        if (t == ancestor) return true;
        t = def(t).parent;
    }
    return false;
}

SpriteId Registry::add_sprite(const SpriteDef& s) {
    auto it = sprite_by_name_.find(s.name);
    if (it != sprite_by_name_.end()) {
        // Overwritten in place: types that already hold this id get the new definition.
        sprites_[static_cast<size_t>(it->second)] = s;
        return it->second;
    }
    SpriteId id = static_cast<SpriteId>(sprites_.size());
    sprites_.push_back(s);
    sprite_by_name_.emplace(s.name, id);
    return id;
}

SpriteId Registry::find_sprite(const std::string& name) const {
    auto it = sprite_by_name_.find(name);
    return it == sprite_by_name_.end() ? kNoSprite : it->second;
}

const std::vector<TypeId>* Registry::find_group(const std::string& name) const {
    auto it = groups_.find(name);
    return it == groups_.end() ? nullptr : &it->second;
}

// Looks at the type's own fields only, not at its parent's.
SpriteId Registry::mask_of(TypeId t) const {
    const TypeDef& d = def(t);
    return d.mask != kNoSprite ? d.mask : d.sprite;
}

// Sprites from lines before a bad one stay in the registry when this returns false.
bool parse_sprites(Registry& reg, const std::string& text, const std::string& filename,
                   std::string& error) {
    std::istringstream in(text);
    std::string line;
    int lineno = 0;
    while (std::getline(in, line)) {
        ++lineno;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        auto hash = line.find('#');
        // Cuts at the first '#' even inside a word, so a sprite name cannot contain one.
        if (hash != std::string::npos) line.erase(hash);
        std::istringstream ls(line);
        SpriteDef s;
        if (!(ls >> s.name)) continue;
        auto fail = [&](const std::string& what) {
            error = filename + ":" + std::to_string(lineno) + ": " + what;
            return false;
        };
        if (!(ls >> s.width >> s.height >> s.xorigin >> s.yorigin >> s.mask_left >> s.mask_top >>
              s.mask_right >> s.mask_bottom)) {
            return fail("sprite '" + s.name +
                        "' needs WIDTH HEIGHT XORIGIN YORIGIN MASK_LEFT MASK_TOP MASK_RIGHT MASK_BOTTOM");
        }
        if (!(ls >> s.frames)) {
            s.frames = 1;
        } else {
            // A count of "4.5" reads as 4 and leaves ".5", which is refused here.
            std::string extra;
            if (ls >> extra) return fail("unexpected '" + extra + "' after the frame count");
        }
        if (s.width <= 0 || s.height <= 0 || s.width > 8192 || s.height > 8192)
            return fail("sprite '" + s.name + "' has a size outside 1..8192");
        if (s.frames <= 0 || s.frames > 256) return fail("sprite '" + s.name + "' has a frame count outside 1..256");
        for (double v : {s.xorigin, s.yorigin, s.mask_left, s.mask_top, s.mask_right, s.mask_bottom}) {
            // NaN compares false with everything, so the range test alone would let it through.
            if (!std::isfinite(v) || std::fabs(v) > 8192) return fail("sprite '" + s.name + "' has a value out of range");
        }
        // Right and bottom are exclusive: left 4 with right 4 covers nothing.
        if (s.mask_right <= s.mask_left || s.mask_bottom <= s.mask_top)
            return fail("sprite '" + s.name + "' has an empty mask");
        reg.add_sprite(s);
    }
    return true;
}

bool load_sprites(Registry& reg, const std::string& path, std::string& error) {
    std::string why;
    const std::optional<std::string> text = read_file(path, kSpriteText, why);
    if (!text) {
        error = path + ": " + why;
        return false;
    }
    return parse_sprites(reg, *text, path, error);
}

} // namespace eng
