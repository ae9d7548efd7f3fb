#pragma once
// The chain under construction and the mouse rules that build it: clicks and drags
// add spheres, back moves remove them, and completing a chain resolves it against the
// board (waves, payouts, bonuses, respawns, the win test). The level screen owns one
// and forwards its mouse handlers here with points in board pixels.
#include "board/BoardTypes.h"
#include "board/ChainLink.h"
#include "board/SceneEventListener.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace lv {

class SceneManager;
class Ball;
class BoardCanvas;
struct Point2;

class ChainBuilder : public SceneEventListener {
public:
    explicit ChainBuilder(SceneManager& board);
    ~ChainBuilder() override;
    ChainBuilder(const ChainBuilder&) = delete;
    ChainBuilder& operator=(const ChainBuilder&) = delete;

    // Mouse rules.
    void chainMouseMove(float x, float y);
    void chainLeftDown(float x, float y);
    void chainLeftUp(float x, float y);
    void chainRightDown(float x, float y);

    // Chain edits; each refreshes the candidates.
    void startChain(Ball& b);
    void addLink(const ChainLink& candidate);
    void removeLast();
    void clearChain();
    // Resolves the chain; true when it won the level.
    bool completeChain();
    void refreshCandidates();

    // Frame work: the candidate lines' fade. Drawing: chain and candidate lines, the
    // highlights of the chain's spheres and of the sphere under the pointer.
    void update(float dt);
    void draw(BoardCanvas& canvas) const;

    void onSpheresLanded() override;

    const std::vector<ChainLink>& chain() const { return chain_; }
    const std::vector<ChainLink>& candidates() const { return candidates_; }
    int hoveredCandidate() const { return hoveredCandidate_; }
    float candidateAlpha(size_t i) const { return i < candidateAlpha_.size() ? candidateAlpha_[i] : 0.0f; }
    Ball* hoverBall() const { return hoverBall_; }
    Ball* pressedBall() const { return pressedBall_; }
    Ball* lastReleased() const { return lastReleased_; }
    bool dragged() const { return dragged_; }
    uint32_t longestChain() const { return longestChain_; }
    void setLongestChain(uint32_t n) { longestChain_ = n; }
    uint32_t chainsCompleted() const { return chainsCompleted_; }
    bool won() const { return won_; }
    bool inChain(const Ball* b) const;
    int candidateIndex(const Ball* b) const;
    // Forgets pointers to spheres that are leaving the board (shuffle, level end).
    void forgetSpheres();

private:
    using BonusKinds = bool[BonusKindCount];
    // The steps of completeChain, in their order.
    void beginCompletion(uint32_t n);
    void noteBonusKinds(BonusKinds& kinds) const;
    void damageObstaclesInWave(float wave);
    void collectChain(uint32_t n, std::vector<Point2>& places);
    void fireBonuses(uint32_t n);
    void thawAround(const std::vector<Point2>& places, float wave);
    void playCompletionSounds(const BonusKinds& kinds, const ResourceSet& gain);
    void forgetCollected(const std::vector<ChainLink>& collected);
    bool testWin();

    void changed();
    Ball* ballAt(float x, float y) const;
    uint32_t backMoveLimit() const;

    SceneManager& board_;
    std::vector<ChainLink> chain_;
    std::vector<ChainLink> candidates_;
    Ball* candidatesFrom_ = nullptr;
    int hoveredCandidate_ = -1;
    Ball* pressedBall_ = nullptr;
    bool dragged_ = false;
    Ball* lastReleased_ = nullptr;
    Ball* hoverBall_ = nullptr;
    uint32_t longestChain_ = 0;
    uint32_t chainsCompleted_ = 0;
    bool won_ = false;
    // Per candidate line: the hovered one fades to full, the others to the visibility floor.
    std::vector<float> candidateAlpha_;
};

} // namespace lv
