// Reads the first fenced block of a document, or a table, so a test can
// check that what is shown to readers still holds.
#pragma once

#include <fstream>
#include <string>
#include <vector>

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

// The body rows of the first table after the line `heading`, each row its
// cells with the spaces around them trimmed; empty when there is none.
inline std::vector<std::vector<std::string>> table_after(const std::string& path, const std::string& heading) {
    std::ifstream f(path);
    std::string line;
    while (std::getline(f, line) && line != heading) {
    }
    std::vector<std::vector<std::string>> rows;
    bool in_table = false, past_rule = false;
    while (std::getline(f, line)) {
        if (!line.starts_with("|")) {
            if (in_table) break;
            continue;
        }
        in_table = true;
        if (line.starts_with("|---")) {
            past_rule = true;
            continue;
        }
        if (!past_rule) continue;  // the header row
        std::vector<std::string> cells;
        size_t from = 1;
        for (size_t bar = line.find('|', from); bar != std::string::npos; bar = line.find('|', from)) {
            std::string cell = line.substr(from, bar - from);
            cell.erase(0, cell.find_first_not_of(' '));
            cell.erase(cell.find_last_not_of(' ') + 1);
            cells.push_back(cell);
            from = bar + 1;
        }
        rows.push_back(cells);
    }
    return rows;
}

} // namespace test
