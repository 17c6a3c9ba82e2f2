// An instance's own variables by name. Most instances have none and the rest
// one or two, so the set is one pointer, null while empty, to an array kept
// sorted by name: an empty set costs a word in every instance and a test to
// copy, a lookup is a short search, and walking the set gives the names in
// the order a std::map of them would (the save format writes them so).
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eng {

class Vars {
public:
    using key_type = std::string;
    using mapped_type = double;
    using value_type = std::pair<std::string, double>;
    using const_iterator = const value_type*;

    Vars() = default;
    // The test for the usual empty set stays where the copy is made.
    Vars(const Vars& o) {
        if (o.items_) copy_from(o);
    }
    Vars(Vars&& o) noexcept : items_(std::exchange(o.items_, nullptr)) {}
    Vars& operator=(const Vars& o) {
        if ((items_ || o.items_) && this != &o) copy_from(o);
        return *this;
    }
    Vars& operator=(Vars&& o) noexcept {
        if (this != &o) {
            delete items_;
            items_ = std::exchange(o.items_, nullptr);
        }
        return *this;
    }
    ~Vars() { delete items_; }

    const_iterator begin() const { return items_ ? items_->data() : nullptr; }
    const_iterator end() const { return items_ ? items_->data() + items_->size() : nullptr; }
    size_t size() const { return items_ ? items_->size() : 0; }
    bool empty() const { return !items_ || items_->empty(); }

    const_iterator find(std::string_view name) const {
        const_iterator it = lower_bound(name);
        return it != end() && it->first == name ? it : end();
    }
    void set(std::string_view name, double v) {
        if (!items_) items_ = new Items;
        auto it = items_->begin() + (lower_bound(name) - begin());
        if (it != items_->end() && it->first == name)
            it->second = v;
        else
            items_->emplace(it, std::string(name), v);
    }
    // Adds a name that sorts after every one held, as a reader of names
    // written in order does; false (and nothing added) otherwise.
    bool append(std::string name, double v) {
        if (!items_) items_ = new Items;
        if (!items_->empty() && !(items_->back().first < name)) return false;
        items_->emplace_back(std::move(name), v);
        return true;
    }
    void clear() {
        delete items_;
        items_ = nullptr;
    }

    bool operator==(const Vars& o) const { return std::equal(begin(), end(), o.begin(), o.end()); }

private:
    using Items = std::vector<value_type>;

    [[gnu::noinline]] void copy_from(const Vars& o) {
        Items* copy = o.items_ ? new Items(*o.items_) : nullptr;
        delete items_;
        items_ = copy;
    }
    const_iterator lower_bound(std::string_view name) const {
        return std::lower_bound(begin(), end(), name,
                                [](const value_type& e, std::string_view n) { return std::string_view(e.first) < n; });
    }

    // Owned; a plain pointer, so that an instance holding it keeps a standard
    // layout.
    Items* items_ = nullptr;
};

} // namespace eng
