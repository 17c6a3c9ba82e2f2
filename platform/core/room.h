// Rooms as data, and the text files they are written in (see docs/rooms.md).
#pragma once

#include "platform/core/types.h"

#include <string>
#include <vector>

namespace eng {

class Registry;

struct Placement {
    TypeId type = kNoType;
    double x = 0, y = 0;
    int line = 0;   // where it stands in its file, for messages
};

struct RoomDef {
    std::string name;
    std::string file;             // where it was read from, "" when built in code
    int width = 1280, height = 720;
    int background = 0;           // background 0's image number
    int32_t colour = 0;           // background colour
    std::vector<Placement> placements;  // in creation order
};

// Parses one room file. On failure returns false and sets `error` to
// "FILE:LINE: what is wrong".
bool parse_room(const Registry& reg, const std::string& text, const std::string& filename,
                RoomDef& out, std::string& error);
bool load_room_file(const Registry& reg, const std::string& path, RoomDef& out, std::string& error);

// Reads `order.txt` in `dir` (one room name a line) and every room it names
// from NAME.room beside it.
bool load_room_list(const Registry& reg, const std::string& dir, std::vector<RoomDef>& out,
                    std::string& error);

} // namespace eng
