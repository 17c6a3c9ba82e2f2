// What a fuzzer and the test that replays its corpus share: the registry the
// inputs are read against, how raw bytes become the reader's input, and what
// must hold of whatever the reader accepts. The fuzzer aborts on a broken
// rule; tests/core/*_corpus_test.cpp report it, so an input that once broke
// a reader keeps being checked by every build.
#pragma once

#include "platform/core/instance_access.h"
#include "platform/core/registry.h"
#include "platform/core/room.h"
#include "platform/core/save_format.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace corpus {

// The files of a corpus folder in name order. Files named ok_* must be
// read, bad_* refused; any other only has to be handled.
inline std::vector<std::filesystem::path> files(const std::filesystem::path& dir) {
    std::vector<std::filesystem::path> out;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        if (e.is_regular_file()) out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
}
inline bool must_read(const std::string& name) { return name.rfind("ok_", 0) == 0; }
inline bool must_refuse(const std::string& name) { return name.rfind("bad_", 0) == 0; }

// Saves ---------------------------------------------------------------------

// A few types and sprites, so that saves naming them read and others do not.
inline eng::Registry save_registry() {
    eng::Registry r;
    for (const char* n : {"NORMAL", "O_PISO_01", "NIVEL_COMPLETO", "object257", "O_MUERTE_01"}) r.define(n);
    for (const char* n : {"NORMAL", "O_PISO_01", "O_PICO_RARO"}) {
        eng::SpriteDef d;
        d.name = n;
        r.add_sprite(d);
    }
    return r;
}

// Bytes that start with the file's magic number are a whole save file; any
// others are a payload, given a valid header and checksum here so that a
// fuzzer reaches the payload reader without forging checksums.
inline std::string as_save(std::string_view raw) {
    const bool whole = raw.size() >= sizeof eng::kSaveMagic &&
                       std::memcmp(raw.data(), eng::kSaveMagic, sizeof eng::kSaveMagic) == 0;
    return whole ? std::string(raw) : eng::frame_save_payload(raw);
}

// What is wrong with a state the reader accepted, or "" when nothing is: it
// must be one the engine can take (a room, known types and sprites, finite
// positions, alpha and blend in range) and must save to bytes that read back
// and save again to the same bytes.
inline std::string accepted_save_fault(const eng::Registry& reg, const eng::Snapshot& s) {
    if (s.room.empty()) return "no room";
    for (const eng::Instance& i : s.instances) {
        if (i.type() < 0 || i.type() >= reg.type_count()) return "unknown type " + std::to_string(i.type());
        if (i.sprite() < eng::kNoSprite || i.sprite() >= reg.sprite_count()) return "unknown sprite";
        if (i.mask() < eng::kNoSprite || i.mask() >= reg.sprite_count()) return "unknown mask";
        if (!std::isfinite(i.x()) || !std::isfinite(i.y()) || std::fabs(i.x()) > eng::InstanceAccess::kMaxCoord)
            return "position out of range";
        if (i.alpha() < 0 || i.alpha() > 1 || i.blend() < 0 || i.blend() > 0xFFFFFF) return "alpha or blend out of range";
    }
    const std::string again = eng::encode_snapshot(reg, s);
    eng::Snapshot s2;
    std::string err;
    if (!eng::decode_snapshot(reg, again, s2, err)) return "its own save does not read: " + err;
    if (eng::encode_snapshot(reg, s2) != again) return "its own save reads back different";
    return "";
}

// Rooms ---------------------------------------------------------------------

inline eng::Registry room_registry() {
    eng::Registry r;
    for (const char* n : {"O_PISO_01", "O_PICO_RARO", "reinicio", "NIVEL_FIN", "object238"}) r.define(n);
    return r;
}

// A refusal names the file and the line: "FILE:LINE: why".
inline bool names_file_and_line(const std::string& err, const std::string& file) {
    if (err.rfind(file + ":", 0) != 0) return false;
    size_t i = file.size() + 1, digits = 0;
    while (i < err.size() && err[i] >= '0' && err[i] <= '9') ++i, ++digits;
    return digits > 0 && i + 2 < err.size() && err[i] == ':' && err[i + 1] == ' ' && err[i + 2] != '\n';
}

// What is wrong with a room the parser accepted, or "" when nothing is: a
// name, a size, a background and colour in range, and every placement a
// known type at a finite position in range with its line.
inline std::string accepted_room_fault(const eng::Registry& reg, const eng::RoomDef& room) {
    if (room.name.empty() || room.width <= 0 || room.height <= 0) return "no name or no size";
    if (room.background < 0 || room.background > 8 || room.colour < 0 || room.colour > 0xFFFFFF)
        return "background or colour out of range";
    for (const auto& p : room.placements) {
        if (p.type < 0 || p.type >= reg.type_count()) return "unknown type on line " + std::to_string(p.line);
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || std::fabs(p.x) > 1e7 || std::fabs(p.y) > 1e7)
            return "position out of range on line " + std::to_string(p.line);
        if (p.line < 1) return "a placement without its line";
    }
    return "";
}

} // namespace corpus
