#pragma once
// Owns the board's effects. Effects added or removed during an update take effect at
// its end, so an effect may remove itself or add others from its own update.
#include "board/BoardTypes.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace lv {

class GameEntity;
class SceneManager;
class SpheresAppear;
class SpheresRespawn;
class Barrier;
class Ball;
class BoardCanvas;

class BoardTextMetrics;
class GamePopupLabel;

class GameEntityManager {
public:
    explicit GameEntityManager(SceneManager& board);
    ~GameEntityManager();
    GameEntityManager(const GameEntityManager&) = delete;
    GameEntityManager& operator=(const GameEntityManager&) = delete;

    GameEntity* add(std::unique_ptr<GameEntity> e);
    void remove(GameEntity* e);
    // The effects in the order they were added.
    void update(float dt);
    void draw(BoardCanvas& canvas) const;
    // One group only: the rims and gems flying to the panel, or every other effect.
    enum class Group { Flights, Others };
    void update(float dt, Group group);
    void draw(BoardCanvas& canvas, Group group) const;
    // Deletes every effect (level restart, board destruction).
    void clearAll();
    bool isBusy() const;
    bool hasEffect(uint32_t id) const;
    size_t activeCount() const { return active_.size(); }

    // The respawn effects that collect the spheres of the chain being completed.
    void prepareRespawns();
    SpheresRespawn& respawn(uint32_t size);
    void commitRespawns();

    // An appear effect of this size waiting to be added, or a new one.
    SpheresAppear& appearFor(uint32_t size);

    // Level end (once per level).
    void startLevelEnd();
    bool levelEndStarted() const { return levelEndStarted_; }

    // Obstacle effects; a running effect of the same type gets another sprite.
    void barrierDamaged(const Barrier& b);
    void barrierExploded(const Barrier& b);

    // Popups. Fonts are registry slots. A popup is placed inside the board and clear of
    // every label already on it or waiting to appear (moved up or down as little as
    // will do, or else held back until the others are gone).
    void popupAmount(uint32_t amount, int32_t font, float x, float y, bool coin);
    void popupText(const std::u16string& text, float x, float y, float scale, float delay = 0.0f);
    // The popups of one chain are placed together when it has been resolved: messages
    // first, so that they stay by their anchor, then the amounts around them.
    void beginPopupGroup() { ++popupGroupDepth_; }
    void endPopupGroup();
    const BoardTextMetrics& textMetrics() const;
    // Every popup label on the board or waiting to appear, with the seconds it still
    // waits (0 for one that is seen).
    void forEachPopup(const std::function<void(const GamePopupLabel&, float wait)>& fn) const;
    // A rim leaving the board flies to the panel.
    void flyRim(const Ball& b);
    void flyGems(const ResourceSet& gems, float x, float y);
    void setRimFlights(bool on) { rimFlights_ = on; }
    uint32_t flyingRims() const { return flyingRims_; }
    void rimLanded() {
        if (flyingRims_)
            --flyingRims_;
    }
    // Runs fn for every sphere description waiting inside appear and respawn effects.
    void forEachWaitingDesc(const std::function<void(BallDesc&)>& fn);
    void forEachWaitingDesc(const std::function<void(const BallDesc&)>& fn) const;

    SceneManager& board() { return board_; }

private:
    // group null: every effect.
    void updatePass(float dt, const Group* group);

    SceneManager& board_;
    std::vector<std::unique_ptr<GameEntity>> active_;
    std::vector<std::unique_ptr<GameEntity>> adding_;
    std::vector<GameEntity*> removing_;
    std::unique_ptr<SpheresRespawn> prepared_[3];
    bool levelEndStarted_ = false;
    bool rimFlights_ = true;
    uint32_t flyingRims_ = 0;

    struct PendingPopup {
        std::unique_ptr<GamePopupLabel> label;
        float delay;
    };
    void queuePopup(std::unique_ptr<GamePopupLabel> label, float delay);
    void placePopups();
    std::vector<PendingPopup> popupGroup_;
    uint32_t popupGroupDepth_ = 0;
};

} // namespace lv
