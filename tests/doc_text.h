// Reads the first fenced block of a document, so a test can check that an
// example shown to readers still works.
#pragma once

#include <fstream>
#include <string>

namespace test {

// "" when the file cannot be read or has no block.
inline std::string first_code_block(const std::string& path) {
    std::ifstream f(path);
    std::string line, text;
    bool inside = false;
    while (std::getline(f, line)) {
        if (line.starts_with("```")) {
            if (inside) break;
            inside = true;
        } else if (inside) {
            text += line + "\n";
        }
    }
    return text;
}

} // namespace test
