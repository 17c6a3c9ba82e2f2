// Feeds arbitrary bytes to the room parser. It must never crash, and what it
// returns must hold: a message naming file and line, or a room whose every
// placement is a known type at a finite position in range.
#include "platform/core/registry.h"
#include "platform/core/room.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// Keep in step with tests/core/room_corpus_test.cpp, which replays the corpus.
const eng::Registry& registry() {
    static const eng::Registry reg = [] {
        eng::Registry r;
        for (const char* n : {"O_PISO_01", "O_PICO_RARO", "reinicio", "NIVEL_FIN", "object238"}) r.define(n);
        return r;
    }();
    return reg;
}

bool message_has_file_and_line(const std::string& err, const std::string& file) {
    if (err.rfind(file + ":", 0) != 0) return false;
    size_t i = file.size() + 1, digits = 0;
    while (i < err.size() && err[i] >= '0' && err[i] <= '9') ++i, ++digits;
    return digits > 0 && i + 1 < err.size() && err[i] == ':' && err[i + 1] == ' ';
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const eng::Registry& reg = registry();
    std::string text(reinterpret_cast<const char*>(data), size);
    eng::RoomDef room;
    std::string err;
    if (!eng::parse_room(reg, text, "fuzz.room", room, err)) {
        if (!message_has_file_and_line(err, "fuzz.room")) std::abort();
        return 0;
    }
    if (room.name.empty() || room.width <= 0 || room.height <= 0) std::abort();
    if (room.background < 0 || room.background > 8 || room.colour < 0 || room.colour > 0xFFFFFF) std::abort();
    for (const auto& p : room.placements) {
        if (p.type < 0 || p.type >= reg.type_count()) std::abort();
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || std::fabs(p.x) > 1e7 || std::fabs(p.y) > 1e7) std::abort();
        if (p.line < 1) std::abort();
    }
    return 0;
}
