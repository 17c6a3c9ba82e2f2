/*
 * Fills the x bins from scratch, moves single slots between them and builds the box trees of
 * crowded bins. A rebuild goes through bin_spans, whose result decides whether finish_rebuild
 * builds trees at all. Between rebuilds move_to edits the slot lists one slot at a time and leaves
 * two things open: bins to empty in purge_ and outdated trees in trees_stale_. Both are settled by
 * finish_placing.
 */
#include "platform/core/spatial_grid.h"

#include <algorithm>
#include <limits>

namespace eng {

namespace {
constexpr double kInf = std::numeric_limits<double>::infinity();
void grow(SpatialGrid::Box& into, const SpatialGrid::Box& b) {
    if (b.l < into.l) into.l = b.l;
    if (b.t < into.t) into.t = b.t;
    if (b.r > into.r) into.r = b.r;
    if (b.b > into.b) into.b = b.b;
}
} // namespace

bool SpatialGrid::bin_spans() {
    int64_t lo = std::numeric_limits<int64_t>::max(), hi = std::numeric_limits<int64_t>::min();
    for (const Span& sp : spans_) {
        lo = std::min(lo, sp.c0);
        hi = std::max(hi, sp.c1);
    }
    // With no spans lo and hi still hold the opposite extremes, and their difference would
    // overflow.
    if (spans_.empty()) lo = hi = 0;
    if (hi - lo + 1 > kMaxBins) hi = lo + kMaxBins - 1;
    // Cells 0 to 9 make 10 bins, so the slack is 64 and the bins run from -64 to 73, 138 in all.
    // Near kMaxBins the slack shrinks so that the cap holds; slots past the cap share an end bin
    // through bin_index.
    const int64_t slack = std::min(kSlack, (kMaxBins - (hi - lo + 1)) / 2);
    lo -= slack;
    hi += slack;
    can_grow_ = hi - lo + 1 < kMaxBins;
    first_ = lo;
    size_t n = static_cast<size_t>(hi - lo + 1);
    if (bins_.size() < n) bins_.resize(n);
    for (size_t i = 0; i < bins_.size(); ++i) {
        bins_[i].slots.clear();
        bins_[i].root = -1;
        bins_[i].purge = false;
    }
    any_tree_ = false;
    bins_.resize(n);
    offset_ = 0;
    edges_.resize(n + 1);
    for (size_t i = 0; i <= n; ++i) edges_[i] = static_cast<double>(lo + static_cast<int64_t>(i)) * kCell;
    purge_.clear();
    std::fill(binned_.begin(), binned_.end(), Binned{});
    std::fill(reach_.begin(), reach_.end(), kNoReach);
    for (const Span& sp : spans_) {
        size_t i0 = bin_index(sp.c0), i1 = bin_index(sp.c1);
        for (size_t i = i0; i <= i1; ++i) bins_[i].slots.push_back(sp.slot);
        if (sp.slot >= binned_.size()) binned_.resize(sp.slot + 1);
        binned_[sp.slot] = {static_cast<uint32_t>(i0), static_cast<uint32_t>(i1)};
    }
    bool crowded = false;
    for (const Bin& bin : bins_) crowded = crowded || bin.slots.size() > kCrowded;
    dirty_solid_.clear();
    dirty_others_.clear();
    stale_ = others_stale_ = false;
    return crowded;
}

void SpatialGrid::move_to(uint32_t slot, uint32_t i0, uint32_t i1, bool reshaped) {
    if (slot >= binned_.size()) binned_.resize(slot + 1);
    Binned& was = binned_[slot];
    if (was.i0 == i0 && (i0 == kNotBinned || was.i1 == i1)) {
        if (reshaped && i0 != kNotBinned) {
            for (uint32_t i = i0; i <= i1 && !trees_stale_; ++i) trees_stale_ = bins_[i].root >= 0;
        }
        return;
    }
    const Binned now{i0, i1};
    if (was.i0 != kNotBinned) {
        for (uint32_t i = was.i0; i <= was.i1; ++i) {
            Bin& bin = bins_[i];
            if (bin.root >= 0) trees_stale_ = true;
            // Going from bins 3..4 to 4..5, a slot marks bin 3 for purging, stays listed in 4 and
            // is added to 5.
            if (now.holds(i) || bin.purge) continue;
            bin.purge = true;
            purge_.push_back(i);
        }
    }
    if (i0 != kNotBinned) {
        for (uint32_t i = i0; i <= i1; ++i) {
            Bin& bin = bins_[i];
            if (!was.holds(i)) bin.slots.push_back(slot);
            // The size may still count slots waiting to be purged; build_trees runs after the
            // purge and decides anew.
            if (bin.root >= 0 || bin.slots.size() > kCrowded) trees_stale_ = true;
        }
    }
    was = now;
}

int32_t SpatialGrid::build_tree(uint32_t begin, uint32_t end, int depth) {
    Node node;
    node.bounds = {kInf, kInf, -kInf, -kInf};
    node.begin = begin;
    node.end = end;
    for (uint32_t k = begin; k < end; ++k) {
        grow(node.bounds, tree_entries_[k].box);
        node.any_solid = node.any_solid || tree_entries_[k].solid;
    }
    const auto at = static_cast<int32_t>(tree_nodes_.size());
    tree_nodes_.push_back(node);
    if (end - begin <= kLeaf || depth >= kMaxDepth) return at;
    // Halve along the longer side of the box, at the median centre.
    const bool by_x = node.bounds.r - node.bounds.l >= node.bounds.b - node.bounds.t;
    // Halving by count splits even a pile of identical boxes. nth_element reorders only [begin,
    // end), so the ranges of nodes already made stay valid.
    const uint32_t mid = begin + (end - begin) / 2;
    auto first = tree_entries_.begin();
    std::nth_element(first + begin, first + mid, first + end, [by_x](const Entry& a, const Entry& b) {
        return by_x ? a.box.l + a.box.r < b.box.l + b.box.r : a.box.t + a.box.b < b.box.t + b.box.b;
    });
    const int32_t left = build_tree(begin, mid, depth + 1);
    const int32_t right = build_tree(mid, end, depth + 1);
    // Set by index, since the recursive calls may reallocate tree_nodes_.
    tree_nodes_[static_cast<size_t>(at)].left = left;
    tree_nodes_[static_cast<size_t>(at)].right = right;
    return at;
}

} // namespace eng
