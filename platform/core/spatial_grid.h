// The world's spatial index. Instance slots are binned by x (levels are long
// and low). The index is rebuilt lazily, on the first query after it went
// stale (the motion phase, a room change or a load); slots that move, appear
// or change shape between rebuilds go on a short "dirty" list that every
// query also scans. The grid knows only slots, boxes and which of them are
// solid; the world keeps the instances and their per-query marks.
//
// A bin holding many slots (a stack of blocks, a column of anything) also
// gets a box tree at the rebuild, so that a query next to the pile skips it
// instead of looking at every slot in it, and a test for solid ground skips
// whatever in it is not solid: the cost of a query stays near the number of
// boxes it really meets, whatever a room piles up in one place.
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
    // A bin with more slots than this is searched through a box tree.
    static constexpr size_t kCrowded = 64;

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
        if (!bin_spans()) return;
        tree_entries_.clear();
        tree_nodes_.clear();
        for (Bin& bin : bins_) {
            if (bin.slots.size() <= kCrowded) continue;
            const auto begin = static_cast<uint32_t>(tree_entries_.size());
            for (uint32_t s : bin.slots) {
                const Shape sh = box_of(s);
                const Box& b = sh.box;
                if (b.l <= b.r && b.t <= b.b) tree_entries_.push_back({s, b, sh.solid});  // not a NaN edge: that box meets nothing
            }
            bin.root = build_tree(begin, static_cast<uint32_t>(tree_entries_.size()), 0);
        }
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
        const size_t i0 = bin_index(cell(q.l)), i1 = bin_index(cell(q.r));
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
    // Fills the bins from the spans; true when a bin is crowded.
    bool bin_spans();
    int32_t build_tree(uint32_t begin, uint32_t end, int depth);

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
    int64_t first_ = 0;
    std::vector<Bin> bins_;
    std::vector<uint32_t> dirty_solid_, dirty_others_;  // a slot may be on both
    uint32_t stamp_ = 0;
    std::vector<Span> spans_;
    std::vector<Entry> tree_entries_;
    std::vector<Node> tree_nodes_;
};

} // namespace eng
