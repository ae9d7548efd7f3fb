#pragma once
// A read-only view of a list of owned items that hands out plain pointers: callers walk
// the board's spheres and obstacles without seeing, or taking, their ownership.
#include <cstddef>
#include <memory>
#include <vector>

namespace lv {

template <class T> class OwnedList {
public:
    using Storage = std::vector<std::unique_ptr<T>>;

    class iterator {
    public:
        explicit iterator(typename Storage::const_iterator at) : at_(at) {}
        T* operator*() const { return at_->get(); }
        iterator& operator++() {
            ++at_;
            return *this;
        }
        bool operator==(const iterator& other) const { return at_ == other.at_; }
        bool operator!=(const iterator& other) const { return at_ != other.at_; }

    private:
        typename Storage::const_iterator at_;
    };

    explicit OwnedList(const Storage& items) : items_(&items) {}
    iterator begin() const { return iterator(items_->begin()); }
    iterator end() const { return iterator(items_->end()); }
    size_t size() const { return items_->size(); }
    bool empty() const { return items_->empty(); }
    T* operator[](size_t i) const { return (*items_)[i].get(); }
    T* front() const { return items_->front().get(); }
    T* back() const { return items_->back().get(); }

private:
    const Storage* items_;
};

} // namespace lv
