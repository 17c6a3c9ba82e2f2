// The world's spatial index. Instance slots are binned by x (levels are long
// and low). The index is rebuilt lazily, on the first query after it went
// stale (the motion phase, a room change or a load); slots that move, appear
// or change shape between rebuilds go on a short "dirty" list that every
// query also scans. The grid knows only slots and spans; the world keeps the
// instances, their boxes and their per-query marks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng {

class SpatialGrid {
public:
    static constexpr double kCell = 128;
    static constexpr int64_t kMaxBins = 1 << 15;
    // Past this many dirty slots a rebuild is cheaper than scanning them.
    static constexpr size_t kMaxDirty = 512;

    bool stale() const { return stale_; }
    void invalidate() { stale_ = true; }

    // A slot that changed since the last rebuild (only while not stale).
    void add_dirty(uint32_t slot) {
        dirty_.push_back(slot);
        if (dirty_.size() > kMaxDirty) stale_ = true;
    }

    // Rebuilding: clear, add every live slot with its box's left and right
    // edge, then finish.
    void begin_rebuild() { spans_.clear(); }
    void add(uint32_t slot, double left, double right) { spans_.push_back({slot, cell(left), cell(right)}); }
    void finish_rebuild();

    // A fresh mark for one query, so a slot in several bins is visited once.
    uint32_t next_stamp() { return ++stamp_; }
    // Calls fn(slot, from_dirty_list) for every slot binned where [left,
    // right] falls, then for every dirty slot, until fn returns true. A slot
    // may come more than once (it spans several bins); the caller skips
    // repeats with the stamp.
    template <class F>
    void candidates(double left, double right, F&& fn) const {
        const size_t i0 = bin_index(cell(left)), i1 = bin_index(cell(right));
        for (size_t i = i0; i <= i1; ++i) {
            for (uint32_t s : bins_[i]) {
                if (fn(s, false)) return;
            }
        }
        for (size_t k = 0; k < dirty_.size(); ++k) {
            if (fn(dirty_[k], true)) return;
        }
    }

private:
    struct Span {
        uint32_t slot;
        int64_t c0, c1;
    };

    int64_t cell(double v) const {
        double q = v / kCell;
        auto i = static_cast<int64_t>(q);  // cheaper than floor, which is a call
        return (q < static_cast<double>(i)) ? i - 1 : i;
    }
    size_t bin_index(int64_t c) const {
        int64_t i = c - first_;
        if (i < 0) i = 0;
        int64_t last = static_cast<int64_t>(bins_.size()) - 1;
        if (i > last) i = last;
        return static_cast<size_t>(i);
    }

    bool stale_ = true;
    int64_t first_ = 0;
    std::vector<std::vector<uint32_t>> bins_;
    std::vector<uint32_t> dirty_;
    uint32_t stamp_ = 0;
    std::vector<Span> spans_;
};

} // namespace eng
