#include "platform/art/view.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace view {

namespace {
// Exact values at right angles, so a click maps to the same pixel every time.
void cos_sin(double deg, double& c, double& s) {
    double a = std::fmod(deg, 360.0);
    if (a < 0) a += 360.0;
    if (a == 0) { c = 1; s = 0; return; }
    if (a == 90) { c = 0; s = 1; return; }
    if (a == 180) { c = -1; s = 0; return; }
    if (a == 270) { c = 0; s = -1; return; }
    double r = a * std::numbers::pi / 180.0;
    c = std::cos(r);
    s = std::sin(r);
}
}  // namespace

Port letterbox(int window_w, int window_h) {
    Port p;
    window_w = std::max(1, window_w);
    window_h = std::max(1, window_h);
    p.scale = std::min(double(window_w) / kWidth, double(window_h) / kHeight);
    p.x = (window_w - kWidth * p.scale) * 0.5;
    p.y = (window_h - kHeight * p.scale) * 0.5;
    return p;
}

void window_to_room(const Port& port, double angle, double wx, double wy, double& rx, double& ry) {
    // Into view pixels, relative to the view centre.
    double qx = (wx - port.x) / port.scale - kWidth * 0.5;
    double qy = (wy - port.y) / port.scale - kHeight * 0.5;
    // The picture was turned clockwise by `angle`; turn it back.
    double c, s;
    cos_sin(angle, c, s);
    rx = kWidth * 0.5 + c * qx + s * qy;
    ry = kHeight * 0.5 - s * qx + c * qy;
}

void room_to_window(const Port& port, double angle, double rx, double ry, double& wx, double& wy) {
    double dx = rx - kWidth * 0.5, dy = ry - kHeight * 0.5;
    double c, s;
    cos_sin(angle, c, s);
    double qx = c * dx - s * dy;
    double qy = s * dx + c * dy;
    wx = port.x + (qx + kWidth * 0.5) * port.scale;
    wy = port.y + (qy + kHeight * 0.5) * port.scale;
}

}  // namespace view
