#pragma once
// Hands out the nine level backgrounds in shuffled rounds: none repeats within a round,
// a new round never starts with the one just shown, and the very first is never 0.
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

} // namespace lv
