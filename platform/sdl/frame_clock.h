// Turns the time that passes into logic frames at the game's fixed rate, and
// says how far the next one is, for drawing in between. No SDL here: the
// loop feeds it seconds, so tests can drive it through any timing.
#pragma once

#include "platform/core/types.h"

namespace sdlfe {

class FrameClock {
public:
    // Owed time beyond this is forgiven: the machine slept or a debugger held
    // the process, and running minutes of logic in a burst helps nobody.
    static constexpr double kMaxOwed = 2.0;   // seconds

    explicit FrameClock(double tick = 1.0 / eng::kFps) : tick_(tick), owed_(tick) {}

    // Adds `seconds` of wall time and returns the logic frames now due. Every
    // frame owed is run, also after a stall, so the level keeps time with
    // its song (the sound device plays on while the game is held up).
    int advance(double seconds);
    // Forgets the time owed: after a message box stood open, the game takes
    // up where it stopped.
    void restart() { owed_ = 0; }
    // Where the moment of drawing sits between the last logic frame (0) and
    // the next one (1).
    double blend() const { return owed_ / tick_; }
    double tick() const { return tick_; }

private:
    double tick_;
    double owed_;   // the first frame is due at once
};

}  // namespace sdlfe
