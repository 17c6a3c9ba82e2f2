// What the world forwards to its services (sounds, adverts, haptics, links,
// messages, the screen mode), each recorded for the trace first, and the
// draw calls and effects handlers make.
#include "platform/core/json.h"
#include "platform/core/world.h"
#include "platform/core/world_events.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace eng {

// Calls no service: the effect goes into the list that effects() exposes, and the same values go
// into the trace.
void World::firework(double x, double y, Effect::Size size, int32_t colour) {
    effects_.push_back({x, y, size, colour});
    std::string e = "{\"effect\":\"firework\",\"x\":";
    json::number(e, x);
    e += ",\"y\":";
    json::number(e, y);
    e += ",\"size\":";
    e += size == Effect::Large ? "\"large\"" : (size == Effect::Medium ? "\"medium\"" : "\"small\"");
    e += ",\"colour\":";
    json::number(e, colour);
    e += '}';
    record(std::move(e));
}

// Names are not checked for duplicates; find_sound returns the earliest match, so a second entry
// with the same name is never found by name.
void World::add_sound(const SoundInfo& s) { sounds_.push_back(s); }

// The pointer aims into sounds_, so a later add_sound may invalidate it; use it at once rather
// than keeping it.
const SoundInfo* World::find_sound(const std::string& name) const {
    for (const auto& s : sounds_) {
        if (s.name == name) return &s;
    }
    return nullptr;
}

void World::sound_play(const std::string& name, bool loop) {
    std::string e = "{\"sound\":\"play\",\"name\":";
    json::string(e, name);
    e += loop ? ",\"loop\":true}" : ",\"loop\":false}";
    record(std::move(e));
    const SoundInfo* s = find_sound(name);
    SoundInfo unknown{name, -1, 0};
    svc_.sound_play(s ? *s : unknown, loop);
}

// Traced as a play with loop false plus a "from" member, which is what tells it apart from a plain
// sound_play.
void World::sound_play_from(const std::string& name, double seconds) {
    std::string e = "{\"sound\":\"play\",\"name\":";
    json::string(e, name);
    e += ",\"loop\":false,\"from\":";
    json::number(e, seconds);
    e += '}';
    record(std::move(e));
    const SoundInfo* s = find_sound(name);
    SoundInfo unknown{name, -1, 0};
    svc_.sound_play_from(s ? *s : unknown, seconds);
}

void World::sound_stop(int number) {
    std::string e = "{\"sound\":\"stop\",\"number\":";
    json::number(e, number);
    e += '}';
    record(std::move(e));
    svc_.sound_stop(number);
}

// A query, so unlike play and stop it leaves no trace entry.
bool World::sound_playing(int number) { return svc_.sound_playing(number); }

void World::advert_init(const std::string& unit) {
    // The unit goes to the service only; the trace does not show it.
    record("{\"advert\":\"init\"}");
    svc_.advert_init(unit);
}
void World::advert_load() {
    record("{\"advert\":\"load\"}");
    svc_.advert_load();
}
void World::advert_show() {
    record("{\"advert\":\"show\"}");
    svc_.advert_show();
}
void World::haptic(int effect) {
    // The int converts to double and so picks the numeric overload, giving {"haptic":3} for effect
    // 3.
    record(event_with("haptic", effect));
    svc_.haptic(effect);
}
void World::open_url(const std::string& url) {
    record(event_with("url", url));
    svc_.open_url(url);
}
void World::message_box(const std::string& text) {
    record(event_with("message", text));
    svc_.message_box(text);
}
void World::set_fullscreen(bool on) {
    record(on ? "{\"fullscreen\":true}" : "{\"fullscreen\":false}");
    svc_.set_fullscreen(on);
}
bool World::fullscreen() { return svc_.fullscreen(); }

void World::draw_self(Id self) {
    Instance* in = get(self);
    // An instance that is gone, or whose sprite is unset or past the registry's count, adds
    // nothing to the draw list.
    if (!in || in->sprite_ == kNoSprite || in->sprite_ >= reg_.sprite_count()) return;
    DrawItem d;
    d.kind = DrawItem::Sprite;
    d.sprite = in->sprite_;
    d.type = in->type_;
    d.owner = self;
    int frames = reg_.sprite(in->sprite_).frames;
    // Wraps the running index into the sprite's frames: with 4 frames, 5.5 floors to 5 and gives
    // 1. The max keeps a sprite with 0 frames from dividing by zero.
    d.frame = static_cast<int>(std::floor(in->image_index_)) % std::max(1, frames);
    // The remainder keeps the sign of a negative index: -0.5 floors to -1, stays -1, and becomes 3
    // with 4 frames.
    if (d.frame < 0) d.frame += frames;
    d.x = in->x_;
    d.y = in->y_;
    d.xscale = in->xscale_;
    d.yscale = in->yscale_;
    d.angle = in->angle_;
    d.colour = in->blend_;
    d.alpha = in->alpha_;
    draw_list_.push_back(std::move(d));
}

// Unlike draw_self, the frame is passed on unwrapped and type stays kNoType, so looks keyed by
// type do not see the instance. The owner is the instance whose draw handler is running.
void World::draw_sprite(SpriteId s, int frame, double x, double y, int32_t colour, double alpha) {
    if (s == kNoSprite || s >= reg_.sprite_count()) return;
    DrawItem d;
    d.sprite = s;
    d.owner = drawing_;
    d.frame = frame;
    d.x = x;
    d.y = y;
    d.colour = colour;
    d.alpha = alpha;
    draw_list_.push_back(std::move(d));
}

// Has no early return, so even an empty string adds an item.
void World::draw_text(const std::string& text, double x, double y, int32_t colour, int size, int align) {
    DrawItem d;
    d.kind = DrawItem::Text;
    d.owner = drawing_;
    d.text = text;
    d.x = x;
    d.y = y;
    d.colour = colour;
    d.size = size;
    d.align = align;
    draw_list_.push_back(std::move(d));
}

} // namespace eng
