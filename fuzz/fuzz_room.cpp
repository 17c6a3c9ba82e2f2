// Feeds arbitrary bytes to the room parser. It must never crash, and what it
// returns must hold: a message naming file and line, or a room whose every
// placement is a known type at a finite position in range (fuzz/corpus.h).
#include "fuzz/corpus.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const eng::Registry reg = corpus::room_registry();
    std::string text(reinterpret_cast<const char*>(data), size);
    eng::RoomDef room;
    std::string err;
    if (!eng::parse_room(reg, text, "fuzz.room", room, err)) {
        if (!corpus::names_file_and_line(err, "fuzz.room")) std::abort();
        return 0;
    }
    if (!corpus::accepted_room_fault(reg, room).empty()) std::abort();
    return 0;
}
