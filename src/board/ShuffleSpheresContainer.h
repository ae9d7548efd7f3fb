#pragma once
// Runs a re-deal: keeps the spheres that were on the board until each slot's new
// sphere has appeared, then goes away.
#include "board/GameEntity.h"
#include "board/SceneEventListener.h"

#include <memory>
#include <vector>

namespace lv {

class SceneManager;

class ShuffleSpheresContainer : public GameEntity, public SceneEventListener {
public:
    // Waits for a new sphere in every slot that holds one now.
    explicit ShuffleSpheresContainer(SceneManager& board);
    ~ShuffleSpheresContainer() override;
    // The spheres the re-deal took off the board, by slot.
    void keep(std::vector<std::unique_ptr<Ball>> old);
    void update(float dt) override;
    void draw(BoardCanvas& canvas) const override;
    void onBallAdded(Ball& ball) override;
    uint32_t waiting() const { return waiting_; }

private:
    SceneManager& board_;
    std::vector<std::unique_ptr<Ball>> old_;
    uint32_t waiting_ = 0;
    bool listening_ = true;
};

} // namespace lv
