#include "platform/sdl/motion.h"

#include <cmath>

namespace sdlfe {

void Motion::logic_frame(const std::vector<eng::DrawItem>& items) {
    offsets_.assign(items.size(), Offset{});
    next_.clear();
    for (size_t i = 0; i < items.size(); ++i) {
        const eng::DrawItem& it = items[i];
        if (!it.owner.valid()) continue;
        const Key k{it.owner.slot, it.owner.gen};
        // An instance that draws several items moves them all by its first
        // item's move, so they stay together.
        const Place now = next_.try_emplace(k, Place{it.x, it.y}).first->second;
        auto was = last_.find(k);
        if (was == last_.end()) continue;
        const double dx = now.x - was->second.x, dy = now.y - was->second.y;
        if (std::fabs(dx) > kMaxStep || std::fabs(dy) > kMaxStep) continue;
        offsets_[i] = {float(dx), float(dy)};
    }
    last_.swap(next_);
}

void Motion::clear() {
    last_.clear();
    next_.clear();
    offsets_.clear();
}

}  // namespace sdlfe
