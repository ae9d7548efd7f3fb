#pragma once
// One tutorial step. The manager shows one at a time, forwards the chain and board
// events to it and deletes it after its update reports it done; a tutorial never ends
// itself by deletion, it only raises its done flag.
#include "board/ChainLink.h"

#include <cstdint>
#include <vector>

namespace lv {

class Ball;
class Barrier;
class BoardCanvas;
class SceneManager;
class TutorialManager;

// A class id holds the class number in its low 16 bits and a parameter in the high 16.
namespace tutorial_class {
inline constexpr uint32_t WaitForEvent = 1;
inline constexpr uint32_t ChainBuilding = 2;
inline constexpr uint32_t DragNDrop = 3;
inline constexpr uint32_t GatheringGoldRims = 4;
inline constexpr uint32_t Gold = 5;
inline constexpr uint32_t Obstacle3x = 6;
inline constexpr uint32_t Time = 7;
inline constexpr uint32_t SilverRim = 8;
inline constexpr uint32_t RimsPanel = 9;
inline constexpr uint32_t FrozenSpheres = 10;
inline constexpr uint32_t GradualFrozenSpheres = 11;
inline constexpr uint32_t Obstacle5x = 12;
inline constexpr uint32_t InvObstacle = 13;
inline constexpr uint32_t BonusHint = 14;
inline constexpr uint32_t Gem = 15;
inline constexpr uint32_t MoveTip = 16;

inline constexpr uint32_t number(uint32_t classId) {
    return classId & 0xFFFFu;
}
inline constexpr uint32_t param(uint32_t classId) {
    return classId >> 16;
}
inline constexpr uint32_t make(uint32_t number, uint32_t param) {
    return (param << 16) | (number & 0xFFFFu);
}
} // namespace tutorial_class

class Tutorial {
public:
    Tutorial(uint32_t classNumber, TutorialManager& manager) : classNumber_(classNumber), manager_(manager) {}
    virtual ~Tutorial() = default;
    Tutorial(const Tutorial&) = delete;
    Tutorial& operator=(const Tutorial&) = delete;

    virtual void onBallAddedToChain(Ball& /*ball*/, const std::vector<ChainLink>& /*chain*/) {}
    virtual void onChainChanged(const std::vector<ChainLink>& /*chain*/,
                                const std::vector<ChainLink>& /*candidates*/) {}
    virtual void onChainCompleted(const std::vector<ChainLink>& /*chain*/) {}
    // The full id; classes with a parameter include it.
    virtual uint32_t classId() const { return classNumber_; }
    // One frame; false once done.
    virtual bool update(float /*dt*/) { return !done_; }
    virtual void setBoard(SceneManager* board) { board_ = board; }

    // Called once the board is set: the tutorial looks at the board and shows itself.
    virtual void start() {}
    // Whether a hint is on the screen waiting for the player: while it is, the level's
    // clock, its freezing and its random bonuses stand still.
    virtual bool holdsClock() const { return false; }
    // Board events the manager hears as the board's listener.
    virtual void onBallAdded(Ball& /*ball*/) {}
    virtual void onBarrierDamaged(Barrier& /*barrier*/, unsigned /*damage*/) {}
    // Every sphere is being dealt again with a new colour.
    virtual void onBoardShuffled() {}
    // Marks and lines drawn on the board under the hint window.
    virtual void draw(BoardCanvas& /*canvas*/) const {}

    uint32_t classNumber() const { return classNumber_; }
    bool done() const { return done_; }
    void finish() { done_ = true; }
    SceneManager* board() const { return board_; }

protected:
    TutorialManager& manager() const { return manager_; }

private:
    uint32_t classNumber_;
    TutorialManager& manager_;
    SceneManager* board_ = nullptr;
    bool done_ = false;
};

} // namespace lv
