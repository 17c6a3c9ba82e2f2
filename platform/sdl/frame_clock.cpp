#include "platform/sdl/frame_clock.h"

#include <algorithm>
#include <cmath>

namespace sdlfe {

int FrameClock::advance(double seconds) {
    // A clock that went back adds nothing.
    if (seconds > 0) owed_ = std::min(owed_ + seconds, kMaxOwed);
    // A hair of slack, so 1/30 s added thirty times makes thirty frames and
    // not twenty-nine.
    const int due = int(std::floor(owed_ / tick_ + 1e-9));
    owed_ = std::max(0.0, owed_ - due * tick_);
    return due;
}

}  // namespace sdlfe
