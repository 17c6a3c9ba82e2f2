// Feeds arbitrary bytes to the save file reader. It must never crash or hang,
// a refusal must say why, and what it accepts must be a state the engine can
// take, which saves back to bytes that read the same again (fuzz/corpus.h).
//
// An input that starts with the file's magic number is read as a whole file.
// Anything else is taken as a payload and given a valid header and checksum
// first, so the fuzzer reaches the payload reader without having to forge
// CRCs.
#include "fuzz/corpus.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const eng::Registry reg = corpus::save_registry();
    const std::string bytes = corpus::as_save(std::string_view(reinterpret_cast<const char*>(data), size));
    eng::Snapshot s;
    std::string err;
    if (!eng::decode_snapshot(reg, bytes, s, err)) {
        if (err.empty()) std::abort();
        return 0;
    }
    if (!corpus::accepted_save_fault(reg, s).empty()) std::abort();
    return 0;
}
