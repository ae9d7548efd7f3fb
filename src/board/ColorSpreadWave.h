#pragma once
#include "board/BoardSprite.h"
#include "board/GameEntity.h"

namespace lv {

class SceneManager;

// A growing ring that, after a short delay, repaints every sphere within its radius,
// including spheres still appearing or respawning.
class ColorSpreadWave : public GameEntity {
public:
    ColorSpreadWave(SceneManager& board, float x, float y, uint32_t colour, float radius);
    void update(float dt) override;
    void draw(BoardCanvas& canvas) const override;
    bool painted() const { return painted_; }

private:
    void paint();
    SceneManager& board_;
    BoardSprite sprite_;
    float x_, y_, radius_;
    uint32_t colour_;
    float age_ = 0.0f;
    float life_;
    float paintDelay_;
    float sizeFrom_ = 0.1f, sizeTo_ = 2.0f;
    bool painted_ = false;
};

} // namespace lv
