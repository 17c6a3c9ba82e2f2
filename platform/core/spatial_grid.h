// The world's spatial index. Instance slots are binned by x (levels are long
// and low). The index is built from nothing lazily, on the first query after
// it went stale (a room change, a load, too many moves between two motion
// phases). From then on the bins move with the scroll: at each motion phase
// they all shift by the step most instances took in the last one, every slot
// is given its new box, and only the slots no longer inside their bins (the
// player, what moves apart from the level) move between bins. Slots that
// move, appear or change shape between two motion phases go on a short
// "dirty" list that every query also scans. The grid knows only slots, boxes and
// which of them are solid; the world keeps the instances and their per-query
// marks. A bin may list a slot whose instance is gone: the world skips it.
//
// A bin holding many slots (a stack of blocks, a column of anything) also
// gets a box tree at the rebuild, so that a query next to the pile skips it
// instead of looking at every slot in it, and a test for solid ground skips
// whatever in it is not solid: the cost of a query stays near the number of
// boxes it really meets, whatever a room piles up in one place.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

namespace eng {

class SpatialGrid {
public:
    static constexpr double kCell = 128;
    static constexpr int64_t kMaxBins = 1 << 15;
    // Past this many dirty slots a rebuild is cheaper than scanning them.
    static constexpr size_t kMaxDirty = 512;
    // A bin with more slots than this is searched through a box tree.
    static constexpr size_t kCrowded = 64;
    // Empty bins kept on each side at a rebuild, so that a level scrolling
    // past its first or last bin is rebuilt once every so many cells, not at
    // every cell.
    static constexpr int64_t kSlack = 64;

    struct Box {
        double l, t, r, b;
        // The two boxes share some area (touching edges do not count).
        bool overlaps(const Box& o) const { return l < o.r && o.l < r && t < o.b && o.t < b; }
    };
    struct Shape {
        Box box;
        bool solid;
    };

    // Stale: every query rebuilds first. Past kMaxDirty moved slots that are
    // not solid, only a query that also wants those does: the tests for
    // solid ground never look at them, so a pile of trails made one by one
    // does not rebuild the index for each few hundred of them.
    bool stale() const { return stale_; }
    bool stale_for(bool solid_only) const { return stale_ || (!solid_only && others_stale_); }
    void invalidate() { stale_ = true; }

    // A slot that changed since the last rebuild (only while not stale).
    void add_dirty(uint32_t slot, bool solid) {
        std::vector<uint32_t>& list = solid ? dirty_solid_ : dirty_others_;
        list.push_back(slot);
        if (list.size() > kMaxDirty) (solid ? stale_ : others_stale_) = true;
    }

    // Rebuilding: clear, add every live slot with its box's left and right
    // edge, then finish, giving the shape of a slot for the crowded bins.
    void begin_rebuild() { spans_.clear(); }
    void add(uint32_t slot, double left, double right) { spans_.push_back({slot, cell(left), cell(right)}); }
    template <class BoxOf>
    void finish_rebuild(BoxOf&& box_of) {
        if (bin_spans()) build_trees(box_of);
    }

    // Keeping up with a motion phase (only while not stale): begin, then for
    // every live slot a vote with how far it moved across, and either
    // still_inside (true: nothing more to do) or place with its box's edges
    // now, or unplace for one without a box; `reshaped` says whether its box
    // changed at all since it was last given (a crowded bin's tree holds
    // whole boxes). Then finish, giving the shape of a slot as
    // finish_rebuild does. A slot past the bins there are goes stale, for a
    // rebuild over the new extent.
    void begin_placing() {
        if (stale_ || step_ == 0) return;
        offset_ += step_;
        for (size_t i = 0; i < edges_.size(); ++i) edges_[i] = static_cast<double>(first_ + static_cast<int64_t>(i)) * kCell + offset_;
    }
    // A vote for the step of the next motion phase: the one most slots took.
    void vote(double moved_by) {
        if (moved_by == vote_) {
            ++votes_;
        } else if (votes_ == 0) {
            vote_ = moved_by;
            votes_ = 1;
        } else {
            --votes_;
        }
    }
    // The usual case, in line, for a slot whose box kept its size since it
    // was last placed: true when its box, at `x` now, is still inside the
    // bins it is in. The box's edges are x plus the same two offsets as
    // when it was placed, added as the world adds them.
    bool still_inside(uint32_t slot, double x, bool reshaped) {
        if (stale_ || slot >= reach_.size() || slot >= binned_.size()) return false;
        const Binned& b = binned_[slot];
        if (b.i0 == kNotBinned) return false;
        double left = x + reach_[slot].l, right = x + reach_[slot].r;
        if (left > right) std::swap(left, right);
        if (!((b.i0 == 0 || edges_[b.i0] <= left) && (b.i1 + 1 == bins_.size() || right < edges_[b.i1 + 1])))
            return false;
        if (reshaped && any_tree_) {  // a tree holds its old box
            for (uint32_t i = b.i0; i <= b.i1 && !trees_stale_; ++i) trees_stale_ = bins_[i].root >= 0;
        }
        return true;
    }
    // Any other slot: its box's edges, and how far they stand from its x.
    void place(uint32_t slot, double left, double right, double from_x_left, double from_x_right, bool reshaped) {
        if (stale_) return;
        if (slot >= reach_.size()) reach_.resize(slot + 1, kNoReach);
        reach_[slot] = {from_x_left, from_x_right};
        uint32_t i0 = 0, i1 = 0;  // a NaN edge: that box meets nothing, any bin will do
        if (left <= right) {
            if (can_grow_ && (left < edges_.front() || right >= edges_.back())) {
                stale_ = true;
                return;
            }
            i0 = static_cast<uint32_t>(bin_of(left));
            i1 = static_cast<uint32_t>(bin_of(right));
        }
        move_to(slot, i0, i1, reshaped);
    }
    void unplace(uint32_t slot) {
        if (!stale_) move_to(slot, kNotBinned, 0, true);
    }
    template <class BoxOf>
    void finish_placing(BoxOf&& box_of) {
        if (stale_) return;
        for (uint32_t i : purge_) {
            Bin& bin = bins_[i];
            bin.purge = false;
            std::erase_if(bin.slots, [&](uint32_t s) { return !binned_[s].holds(i); });
        }
        purge_.clear();
        dirty_solid_.clear();
        dirty_others_.clear();
        others_stale_ = false;
        step_ = votes_ > 0 ? vote_ : 0;
        vote_ = 0;
        votes_ = 0;
        if (trees_stale_) build_trees(box_of);
    }

    // A fresh mark for one query, so a slot in several bins is visited once.
    uint32_t next_stamp() { return ++stamp_; }
    // Calls fn(slot, from_dirty_list) for the binned slots that may overlap
    // `q` (every slot of a plain bin where q falls, only those whose box
    // overlaps q in a crowded one, and only solid ones there if solid_only),
    // then for every dirty slot (the solid ones only, if solid_only), until
    // fn returns true. A slot may come more than once (it spans several bins,
    // or both lists); the caller skips repeats with the stamp.
    template <class F>
    void candidates(const Box& q, bool solid_only, F&& fn) const {
        const size_t i0 = bin_of(q.l), i1 = bin_of(q.r);
        for (size_t i = i0; i <= i1; ++i) {
            const Bin& bin = bins_[i];
            if (bin.root < 0) {
                for (uint32_t s : bin.slots) {
                    if (fn(s, false)) return;
                }
            } else if (search_tree(bin.root, q, solid_only, fn)) {
                return;
            }
        }
        for (uint32_t s : dirty_solid_) {
            if (fn(s, true)) return;
        }
        if (solid_only) return;
        for (uint32_t s : dirty_others_) {
            if (fn(s, true)) return;
        }
    }

private:
    struct Span {
        uint32_t slot;
        int64_t c0, c1;
    };
    struct Entry {
        uint32_t slot;
        Box box;
        bool solid;
    };
    // A tree node covers entries [begin, end) of tree_entries_ and holds the
    // box around them; an inner node's children are the two halves.
    struct Node {
        Box bounds;
        uint32_t begin, end;
        int32_t left = -1, right = -1;
        bool any_solid = false;
    };
    struct Bin {
        std::vector<uint32_t> slots;
        int32_t root = -1;  // a node of tree_nodes_, or -1: a plain bin
        bool purge = false;  // lists slots that have left it
    };
    // The bins [i0, i1] a slot is listed in; i0 == kNotBinned: none.
    static constexpr uint32_t kNotBinned = UINT32_MAX;
    struct Binned {
        uint32_t i0 = kNotBinned, i1 = 0;
        bool holds(uint32_t i) const { return i0 != kNotBinned && i0 <= i && i <= i1; }
    };
    static constexpr uint32_t kLeaf = 8;
    static constexpr int kMaxDepth = 48;  // the search's stack holds 64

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
    // The bin holding x: the last whose left edge is at or before it (the
    // first and last bins reach out for ever). The edges are sums that may
    // round; the bin is found from them, never from a division alone, so that
    // a slot and a query always agree on it.
    size_t bin_of(double x) const {
        size_t i = bin_index(cell(x - offset_));
        while (i > 0 && edges_[i] > x) --i;
        while (i + 1 < bins_.size() && edges_[i + 1] <= x) ++i;
        return i;
    }
    // Fills the bins from the spans; true when a bin is crowded.
    bool bin_spans();
    int32_t build_tree(uint32_t begin, uint32_t end, int depth);
    // Lists the slot in bins [i0, i1] (none: i0 == kNotBinned) instead of
    // where it was; the bins it left are emptied of it by finish_placing.
    void move_to(uint32_t slot, uint32_t i0, uint32_t i1, bool reshaped);

    template <class BoxOf>
    void build_trees(BoxOf& box_of) {
        tree_entries_.clear();
        tree_nodes_.clear();
        trees_stale_ = any_tree_ = false;
        for (Bin& bin : bins_) {
            bin.root = -1;
            if (bin.slots.size() <= kCrowded) continue;
            any_tree_ = true;
            const auto begin = static_cast<uint32_t>(tree_entries_.size());
            for (uint32_t s : bin.slots) {
                const Shape sh = box_of(s);
                const Box& b = sh.box;
                if (b.l <= b.r && b.t <= b.b) tree_entries_.push_back({s, b, sh.solid});  // not a NaN edge: that box meets nothing
            }
            bin.root = build_tree(begin, static_cast<uint32_t>(tree_entries_.size()), 0);
        }
    }

    template <class F>
    bool search_tree(int32_t root, const Box& q, bool solid_only, F& fn) const {
        int32_t stack[64];
        int top = 0;
        stack[top++] = root;
        while (top > 0) {
            const Node& n = tree_nodes_[static_cast<size_t>(stack[--top])];
            if (!n.bounds.overlaps(q) || (solid_only && !n.any_solid)) continue;
            if (n.left < 0) {
                for (uint32_t k = n.begin; k < n.end; ++k) {
                    const Entry& e = tree_entries_[k];
                    if ((e.solid || !solid_only) && e.box.overlaps(q) && fn(e.slot, false)) return true;
                }
            } else {
                stack[top++] = n.right;
                stack[top++] = n.left;
            }
        }
        return false;
    }

    bool stale_ = true, others_stale_ = false;
    bool can_grow_ = true;     // fewer than kMaxBins bins: a slot past them asks for a rebuild
    bool trees_stale_ = false;  // a crowded bin, or a slot in one, changed since its tree was built
    bool any_tree_ = false;
    int64_t first_ = 0;
    std::vector<Bin> bins_;
    // Where the bins stand: bin i runs from edges_[i] to edges_[i + 1], that
    // is from (first_ + i) * kCell, moved by offset_ since the last rebuild.
    std::vector<double> edges_;
    double offset_ = 0;
    double step_ = 0;  // the shift at the next motion phase
    double vote_ = 0;  // the step that leads in this phase's vote, and by how much
    uint32_t votes_ = 0;
    std::vector<Binned> binned_;  // per slot
    // Per slot: its box's edges less its x when it was last placed; NaN (a
    // box that is never inside) when it was binned by a rebuild.
    struct Reach {
        double l, r;
    };
    static constexpr Reach kNoReach{std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::quiet_NaN()};
    std::vector<Reach> reach_;
    std::vector<uint32_t> purge_;  // bins that slots have left
    std::vector<uint32_t> dirty_solid_, dirty_others_;  // a slot may be on both
    uint32_t stamp_ = 0;
    std::vector<Span> spans_;
    std::vector<Entry> tree_entries_;
    std::vector<Node> tree_nodes_;
};

} // namespace eng
