// Feeds arbitrary bytes to the save file reader. It must never crash or hang,
// a refusal must say why, and what it accepts must be a state the engine can
// take: known types and sprites, finite positions, and bytes that encode
// back to a file which reads the same again.
//
// An input that starts with the file's magic number is read as a whole file.
// Anything else is taken as a payload and given a valid header and checksum
// first, so the fuzzer reaches the payload reader without having to forge
// CRCs.
#include "platform/core/instance_access.h"
#include "platform/core/save_format.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Keep in step with tests/core/save_corpus_test.cpp, which replays the corpus.
const eng::Registry& registry() {
    static const eng::Registry reg = [] {
        eng::Registry r;
        for (const char* n : {"NORMAL", "O_PISO_01", "NIVEL_COMPLETO", "object257", "O_MUERTE_01"}) r.define(n);
        for (const char* n : {"NORMAL", "O_PISO_01", "O_PICO_RARO"}) {
            eng::SpriteDef d;
            d.name = n;
            r.add_sprite(d);
        }
        return r;
    }();
    return reg;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const eng::Registry& reg = registry();
    std::string_view in(reinterpret_cast<const char*>(data), size);
    std::string bytes = (size >= sizeof eng::kSaveMagic && std::memcmp(data, eng::kSaveMagic, sizeof eng::kSaveMagic) == 0)
                            ? std::string(in)
                            : eng::frame_save_payload(in);
    eng::Snapshot s;
    std::string err;
    if (!eng::decode_snapshot(reg, bytes, s, err)) {
        if (err.empty()) std::abort();
        return 0;
    }
    if (s.room.empty()) std::abort();
    for (const eng::Instance& i : s.instances) {
        if (i.type() < 0 || i.type() >= reg.type_count()) std::abort();
        if (i.sprite() < eng::kNoSprite || i.sprite() >= reg.sprite_count()) std::abort();
        if (i.mask() < eng::kNoSprite || i.mask() >= reg.sprite_count()) std::abort();
        if (!std::isfinite(i.x()) || !std::isfinite(i.y()) || std::fabs(i.x()) > eng::InstanceAccess::kMaxCoord)
            std::abort();
        if (i.alpha() < 0 || i.alpha() > 1 || i.blend() < 0 || i.blend() > 0xFFFFFF) std::abort();
    }
    // Whatever was accepted must survive a save and load unchanged.
    std::string again = eng::encode_snapshot(reg, s);
    eng::Snapshot s2;
    if (!eng::decode_snapshot(reg, again, s2, err)) std::abort();
    if (eng::encode_snapshot(reg, s2) != again) std::abort();
    return 0;
}
