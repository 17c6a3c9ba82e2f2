// Building small room texts in tests, and counting trace events.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

namespace test {

inline std::string room(const std::string& name, const std::string& body) {
    return "room " + name + "\nsize 1280 720\nbackground 0 0\n" + body;
}

inline std::string place(const std::string& type, double x, double y) {
    return type + " " + std::to_string(x) + " " + std::to_string(y) + "\n";
}

// A floor of O_PISO_01 from x 0 to well past the right edge of the view.
inline std::string ground_row(int y) {
    std::string s;
    for (int x = 0; x <= 1280 + 1600; x += 64) s += place("O_PISO_01", x, y);
    return s;
}

inline int count_event(const std::vector<std::string>& events, const std::string& what) {
    return static_cast<int>(std::count(events.begin(), events.end(), what));
}

} // namespace test
