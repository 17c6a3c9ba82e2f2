// Smooth scrolling: logic runs at 30 frames a second and the display at 60
// or more, so each drawn frame places every instance between where the last
// two logic frames had it. Drawing only: the logic never sees these places.
// What a press or a release does is shown at once, not a frame late. No SDL
// here.
#pragma once

#include "platform/core/world.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace sdlfe {

struct Offset {
    float dx = 0, dy = 0;
};

// How much of its offset an item is drawn back from its place, `blend`
// (0..1) of the way from the last logic frame to the next.
inline float held_back(double blend) { return float(1.0 - std::clamp(blend, 0.0, 1.0)); }

class Motion {
public:
    // Moves of more than this many pixels in one logic frame are jumps (a
    // teleport, a wrap, a checkpoint reload) and are shown at once.
    static constexpr float kMaxStep = 128;

    // Moves that differ by less than this many pixels are the same move.
    static constexpr double kSameMove = 0.01;

    // Call after every logic frame with the world's new draw list and the
    // input that frame took: works out how far each item's instance moved
    // since the frame before. In a frame that took a press or a release, an
    // instance whose move changed from the frame before (the avatar taking
    // off) is drawn where the frame put it at once, not up to a logic frame
    // later; it follows its next move from there. Every other instance
    // keeps following its move, so the scroll stays smooth.
    void logic_frame(const std::vector<eng::DrawItem>& items, const std::vector<eng::InputEvent>& input = {});
    // Forgets the last frame, so the next one is shown where it stands (a
    // new room).
    void clear();

    // Per item of the last draw list: its instance's move over the last
    // logic frame. Drawn at `blend` (0..1) between the two frames, an item
    // sits at its place less (1 - blend) of its move.
    const std::vector<Offset>& offsets() const { return offsets_; }

private:
    struct Key {
        uint32_t slot, gen;
        bool operator==(const Key&) const = default;
    };
    struct Hash {
        size_t operator()(const Key& k) const { return (size_t(k.slot) << 20) ^ k.gen; }
    };
    struct Place {
        double x = 0, y = 0;
        double dx = 0, dy = 0;   // the move that brought it here,
        bool moved = false;      // when it was here the frame before and did not jump
        Offset shown;            // what its items are drawn back by, in full
    };
    std::unordered_map<Key, Place, Hash> last_, next_;
    std::vector<Offset> offsets_;
};

}  // namespace sdlfe
