#pragma once
// New spheres of one size growing into place. They exist only as descriptions until the
// animation reaches its landing frame; then each goes into its slot.
#include "board/BoardSprite.h"
#include "board/BoardTypes.h"
#include "board/FrameClock.h"
#include "board/GameEntity.h"

#include <vector>

namespace lv {

class SceneManager;

class SpheresAppear : public GameEntity {
public:
    SpheresAppear(SceneManager& board, uint32_t size);
    void addDesc(const BallDesc& d);
    void update(float dt) override;
    void draw(BoardCanvas& canvas) const override;
    std::vector<BallDesc>& descs() { return descs_; }
    const std::vector<BallDesc>& descs() const { return descs_; }
    bool landed() const { return landed_; }
    uint32_t size() const { return size_; }

private:
    void land();
    SceneManager& board_;
    uint32_t size_;
    std::vector<BallDesc> descs_;
    std::vector<BoardSprite> sprites_;
    FrameClock clock_;
    float shift_[2] = {0.0f, 0.0f};
    bool landed_ = false;
};

} // namespace lv
