#pragma once
// Hands out the nine level backgrounds in shuffled rounds: none repeats within a round,
// a new round never starts with the one just shown, and the very first is never 0.
#include <cstdint>
#include <vector>

namespace lv {

class BackgroundBag {
public:
    static constexpr int kCount = 9;

    BackgroundBag();
    // The next background number, 0..8.
    int next();

private:
    int order_[kCount];
    int index_ = 0;
};

// The adventure draws its levels' backgrounds from the bag; quick play, saved games,
// previews and the editor show a level of the database always on the same one, drawn
// from the same bag once at start-up.
class LevelBackgrounds {
public:
    // Draws the fixed ones of the database's levels, once.
    void fix(uint32_t levels);
    // The background for the next adventure level, 0..8.
    int next() { return bag_.next(); }
    // The fixed background of a level of the database (0 for an index out of range).
    int of(uint32_t level) const { return level < fixed_.size() ? fixed_[level] : 0; }
    const std::vector<int>& fixed() const { return fixed_; }

private:
    BackgroundBag bag_;
    std::vector<int> fixed_;
};

} // namespace lv
