/*
 * Works out, per draw item, how far its instance moved in the last logic frame. logic_frame()
 * compares each owner's place with the one kept in last_, fills offsets_ in the order of the
 * items, and then makes the new places the last ones.
 */
#include "platform/sdl/motion.h"

#include <algorithm>
#include <cmath>

namespace sdlfe {

void Motion::logic_frame(const std::vector<eng::DrawItem>& items, const std::vector<eng::InputEvent>& input) {
    const bool edge = std::any_of(input.begin(), input.end(), [](const eng::InputEvent& e) {
        return e.kind == eng::InputEvent::Press || e.kind == eng::InputEvent::Release;
    });
    offsets_.assign(items.size(), Offset{});
    next_.clear();
    for (size_t i = 0; i < items.size(); ++i) {
        const eng::DrawItem& it = items[i];
        if (!it.owner.valid()) continue;
        const Key k{it.owner.slot, it.owner.gen};
        // An instance that draws several items moves them all by its first
        // item's move, so they stay together.
        auto [at, first] = next_.try_emplace(k);
        Place& now = at->second;
        if (first) {
            now.x = it.x;
            now.y = it.y;
            auto was = last_.find(k);
            if (was != last_.end()) {
                const Place& before = was->second;
                now.dx = now.x - before.x;
                now.dy = now.y - before.y;
                now.moved = std::fabs(now.dx) <= kMaxStep && std::fabs(now.dy) <= kMaxStep;
                // Running at dx 4, a press that turns dy from 0 to -9 counts as changed, so
                // `shown` stays zero and the item is drawn at its new place.
                const bool changed = before.moved && (std::fabs(now.dx - before.dx) > kSameMove ||
                                                      std::fabs(now.dy - before.dy) > kSameMove);
                if (now.moved && !(edge && changed)) now.shown = {float(now.dx), float(now.dy)};
            }
        }
        offsets_[i] = now.shown;
    }
    // Instances absent from this frame drop out here, so one that returns later starts without a
    // move.
    last_.swap(next_);
}

void Motion::clear() {
    last_.clear();
    next_.clear();
    offsets_.clear();
}

}  // namespace sdlfe
