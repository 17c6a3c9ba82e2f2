#include "platform/core/spatial_grid.h"

#include <algorithm>
#include <limits>

namespace eng {

void SpatialGrid::finish_rebuild() {
    int64_t lo = std::numeric_limits<int64_t>::max(), hi = std::numeric_limits<int64_t>::min();
    for (const Span& sp : spans_) {
        lo = std::min(lo, sp.c0);
        hi = std::max(hi, sp.c1);
    }
    if (spans_.empty()) lo = hi = 0;
    if (hi - lo + 1 > kMaxBins) hi = lo + kMaxBins - 1;
    first_ = lo;
    size_t n = static_cast<size_t>(hi - lo + 1);
    if (bins_.size() < n) bins_.resize(n);
    for (size_t i = 0; i < bins_.size(); ++i) bins_[i].clear();
    bins_.resize(n);
    for (const Span& sp : spans_) {
        size_t i0 = bin_index(sp.c0), i1 = bin_index(sp.c1);
        for (size_t i = i0; i <= i1; ++i) bins_[i].push_back(sp.slot);
    }
    dirty_.clear();
    stale_ = false;
}

} // namespace eng
