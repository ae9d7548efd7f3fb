#pragma once
// One level played on a board without a screen: the per-frame work the level screen
// does (shuffle check, random bonuses, freezing, board and effects, the timer) and the
// mouse forwarded to the chain rules. Tools and tests play levels through it; the
// level screen follows the same order.
#include "board/BoardHost.h"
#include "board/ChainBuilder.h"
#include "board/RandomBonusTimer.h"
#include "board/SceneManager.h"

#include <memory>

namespace lv {

class BoardCanvas;

class BoardSession : public BoardHost {
public:
    BoardSession(const LevelRecord& level, const BoardServices& services, BoardEnvironment env);
    ~BoardSession() override;

    void update(float dt);
    void draw(BoardCanvas& canvas) const;

    void mouseMove(float x, float y);
    void leftDown(float x, float y);
    void leftUp(float x, float y);
    void rightDown(float x, float y);
    // A click: down and up at one point.
    void click(float x, float y);

    SceneManager& board() { return *board_; }
    ChainBuilder& chain() { return *chain_; }
    const ChainBuilder& chain() const { return *chain_; }
    float timeLeft() const { return timeLeft_; }
    float totalTime() const { return totalTime_; }
    bool won() const { return won_; }
    bool lost() const { return lost_; }
    bool over() const { return over_; }
    float timeUsed() const { return timeUsed_; }
    uint32_t shuffles() const { return shuffles_; }
    const ResourceSet& totals() const { return totals_; }

    // BoardHost.
    void addTime(float seconds) override;
    void setCursorPosition(float x, float y) override;
    bool pointerPosition(float& x, float& y) const override;
    void addLevelTotals(const ResourceSet& gain) override;
    void onLevelWon() override;
    void onLevelOver() override;

private:
    std::unique_ptr<SceneManager> board_;
    std::unique_ptr<ChainBuilder> chain_;
    RandomBonusTimer bonusTimer_;
    float shuffleCountdown_ = 10.0f;
    float timeLeft_ = 0.0f;
    float totalTime_ = 0.0f;
    float timeUsed_ = 0.0f;
    float pointerX_ = -1.0f, pointerY_ = -1.0f;
    bool won_ = false;
    bool lost_ = false;
    bool over_ = false;
    uint32_t shuffles_ = 0;
    ResourceSet totals_;
};

} // namespace lv
