/*
 * Parses an input script line by line into a map from frame number to that frame's events. Each
 * line loses its comment, is split into frame, verb and arguments, and has its event stored only
 * once the whole line has passed. The first bad line ends the parse, and events from the lines
 * before it stay in `out`.
 */
#include "platform/core/input_script.h"

#include <cmath>
#include <sstream>

namespace eng {

bool parse_input_script(const std::string& text, const std::string& filename, InputScript& out,
                        std::string& error) {
    std::istringstream in(text);
    std::string line;
    int lineno = 0;
    while (std::getline(in, line)) {
        ++lineno;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (auto h = line.find('#'); h != std::string::npos) line.erase(h);
        std::istringstream ls(line);
        std::string frame_s, verb;
        if (!(ls >> frame_s)) continue;
        auto fail = [&](const std::string& what) {
            error = filename + ":" + std::to_string(lineno) + ": " + what;
            return false;
        };
        uint64_t frame = 0;
        try {
            size_t used = 0;
            long long f = std::stoll(frame_s, &used);
            // stoll stops at the first character it cannot use, so the count must match the
            // length: "12x" gives 12 with 2 of 3 characters used and is refused. Text without a
            // number, or one out of range, throws and gets the same message.
            if (used != frame_s.size() || f < 1) return fail("frame '" + frame_s + "' is not a whole number from 1");
            frame = static_cast<uint64_t>(f);
        } catch (...) {
            return fail("frame '" + frame_s + "' is not a whole number from 1");
        }
        if (!(ls >> verb)) return fail("expected press, release or point after the frame");
        InputEvent e;
        if (verb == "press" || verb == "release") {
            std::string key;
            if (!(ls >> key)) return fail("expected a key after " + verb);
            bool is_button = false;
            int index = 0;
            if (!parse_input_name(key, is_button, index)) return fail("unknown key '" + key + "'");
            e.kind = verb == "press" ? InputEvent::Press : InputEvent::Release;
            e.button = is_button;
            e.index = index;
        } else if (verb == "point") {
            double x = 0, y = 0;
            if (!(ls >> x >> y) || !std::isfinite(x) || !std::isfinite(y))
                return fail("expected two numbers after point");
            e.kind = InputEvent::Point;
            e.x = x;
            e.y = y;
        } else {
            return fail("unknown event '" + verb + "' (press, release or point)");
        }
        std::string extra;
        if (ls >> extra) return fail("unexpected '" + extra + "'");
        // Events of one frame keep their script order; the map sorts the frames, so lines may come
        // in any frame order.
        out[frame].push_back(e);
    }
    return true;
}

} // namespace eng
