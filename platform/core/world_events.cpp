/*
 * Builds single-member JSON objects as strings and appends finished entries to the current frame's
 * list; keys are copied in unescaped, so they must need no escaping.
 */
#include "platform/core/world_events.h"

#include "platform/core/json.h"
#include "platform/core/world.h"

#include <utility>

namespace eng {

std::string event_with(const char* key, std::string_view text) {
    std::string e = "{\"";
    e += key;
    e += "\":";
    json::string(e, text);
    e += '}';
    return e;
}
std::string event_with(const char* key, double number) {
    std::string e = "{\"";
    e += key;
    e += "\":";
    json::number(e, number);
    e += '}';
    return e;
}

void World::record(std::string json) { events_.push_back(std::move(json)); }

} // namespace eng
