// Where the 1280x720 view lands in a window of any size, and the way back
// from a window point to the room. No SDL here, so it is easy to test.
//
// The view is letterboxed: scaled as large as fits while keeping its aspect,
// centred, with black bars on the two sides that are too long. A view
// rotation of A degrees turns the part of the room seen counter-clockwise,
// so the picture on screen turns clockwise by A about the view's centre.
#pragma once

namespace view {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

// The scene is drawn into a square target big enough for the view at a
// right-angle rotation: room point (x, y) lands at (x + kSceneLeft,
// y + kSceneTop) in it.
constexpr int kSceneSize = 1280;
constexpr int kSceneLeft = 0;
constexpr int kSceneTop = (kSceneSize - kHeight) / 2;

struct Port {
    double x = 0, y = 0, scale = 1;   // top-left of the view in the window, and its scale
    double w() const { return kWidth * scale; }
    double h() const { return kHeight * scale; }
};

Port letterbox(int window_w, int window_h);

// A window point to room coordinates, through the letterbox and the view
// rotation (degrees, counter-clockwise in the room).
void window_to_room(const Port& port, double angle, double wx, double wy, double& rx, double& ry);
// Room coordinates to the window point where they are drawn.
void room_to_window(const Port& port, double angle, double rx, double ry, double& wx, double& wy);

}  // namespace view
