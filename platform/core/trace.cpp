/*
 * Writes one frame of the world as a single JSON object, appended piece by piece to one string:
 * frame values, then globals, the listed instances and last the frame's events. The keys come in a
 * fixed order, so two equal frames give equal text as long as the world walks its globals and
 * instances in the same order.
 */
#include "platform/core/trace.h"

#include "platform/core/json.h"

namespace eng {

std::string trace_frame(const World& w, const std::vector<bool>* traced) {
    const Registry& reg = w.registry();
    std::string o;
    o.reserve(256);
    o += "{\"frame\":";
    json::number(o, static_cast<double>(w.frame_number()));
    o += ",\"room\":";
    json::string(o, w.room().name);
    o += ",\"score\":";
    json::number(o, w.score);
    o += ",\"lives\":";
    json::number(o, w.lives);
    o += ",\"globals\":{";
    bool first = true;
    for (const auto& [name, v] : w.globals.scalars) {
        if (!first) o += ',';
        first = false;
        json::string(o, name);
        o += ':';
        json::number(o, v);
    }
    // `first` carries over from the scalars, because both kinds share one JSON object and an array
    // after a scalar needs its comma.
    for (const auto& [name, arr] : w.globals.arrays) {
        if (!first) o += ',';
        first = false;
        json::string(o, name);
        o += ":{";
        bool f2 = true;
        for (const auto& [i, v] : arr) {
            if (!f2) o += ',';
            f2 = false;
            json::string(o, std::to_string(i));
            o += ':';
            json::number(o, v);
        }
        o += '}';
    }
    o += "},\"background\":";
    json::number(o, w.background);
    o += ",\"rotation\":";
    json::number(o, w.view_angle);
    o += ",\"instances\":[";
    first = true;
    for (Id id : w.all_instances()) {
        // The handle is used unchecked, so all_instances must list only instances that get still
        // finds.
        const Instance& in = *w.get(id);
        size_t t = static_cast<size_t>(in.type());
        // A type past the end of `traced` counts as not listed: with {true, false}, type 0 is
        // written, 1 and 5 are skipped. A negative type turns into a huge index and is skipped
        // too.
        if (traced && (t >= traced->size() || !(*traced)[t])) continue;
        if (!first) o += ',';
        first = false;
        o += "{\"id\":";
        json::number(o, static_cast<double>(in.serial()));
        o += ",\"type\":";
        json::string(o, reg.name(in.type()));
        o += ",\"x\":";
        json::number(o, in.x());
        o += ",\"y\":";
        json::number(o, in.y());
        o += ",\"hspeed\":";
        json::number(o, in.hspeed());
        o += ",\"vspeed\":";
        json::number(o, in.vspeed());
        o += ",\"speed\":";
        json::number(o, in.speed());
        o += ",\"direction\":";
        json::number(o, in.direction());
        o += ",\"gravity\":";
        json::number(o, in.gravity());
        o += ",\"gravity_direction\":";
        json::number(o, in.gravity_direction());
        o += ",\"sprite\":";
        if (in.sprite() >= 0 && in.sprite() < reg.sprite_count())
            json::string(o, reg.sprite(in.sprite()).name);
        else
            o += "null";
        o += ",\"blend\":";
        json::number(o, in.blend());
        o += ",\"alpha\":";
        json::number(o, in.alpha());
        o += '}';
    }
    o += "],\"events\":[";
    first = true;
    for (const std::string& e : w.frame_events()) {
        if (!first) o += ',';
        first = false;
        // Appended as it is, without quoting, so each event must already be a complete JSON value.
        o += e;
    }
    o += "]}";
    return o;
}

} // namespace eng
