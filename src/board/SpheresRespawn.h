#pragma once
// Collected spheres exploding in place. A chain's variant then starts their
// replacements; the level-end variant starts the level end instead; the final variant
// (the board cleared at the end) only removes them.
#include "board/BoardSprite.h"
#include "board/BoardTypes.h"
#include "board/FrameClock.h"
#include "board/GameEntity.h"

#include <functional>
#include <memory>
#include <vector>

namespace lv {

class Ball;
class SceneManager;

class SpheresRespawn : public GameEntity {
public:
    enum class Mode { Chain, LevelEnd, Final };
    SpheresRespawn(SceneManager& board, uint32_t size, Mode mode);
    ~SpheresRespawn() override;

    // Takes the collected sphere: it shows until its explosion hides it.
    void addCollected(std::unique_ptr<Ball> old, const BallDesc& replacement);
    void addFinal(std::unique_ptr<Ball> old, float delay);
    // The winning chain: no replacements, the level end starts instead.
    void makeLevelEnd();
    bool empty() const { return items_.empty(); }
    void update(float dt) override;
    void draw(BoardCanvas& canvas) const override;
    // Replacements not yet handed to an appear effect.
    void forEachDesc(const std::function<void(BallDesc&)>& fn);
    Mode mode() const { return mode_; }

private:
    struct Item {
        std::unique_ptr<Ball> old;
        BallDesc desc;
        bool hasDesc = false;
        float delay = 0.0f;
        FrameClock clock;
        BoardSprite sprite;
        bool started = false;
        bool oldDeleted = false;
        bool replaced = false;
        bool ended = false;
    };
    void deleteOld(Item& it);
    SceneManager& board_;
    uint32_t size_;
    Mode mode_;
    std::vector<Item> items_;
};

} // namespace lv
