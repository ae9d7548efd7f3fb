/*
 * Plays one level without a screen: it builds the board and the chain rules, forwards the mouse to
 * the chain and advances everything once per update. It is also the board's host, so calls coming
 * back from the board set the flags and times that update and the mouse methods read. A win or a
 * loss stops the timer, the random bonuses, the shuffle check and mouse input to the chain, while
 * board, chain and effects keep running so that closing effects can finish.
 */
#include "board/BoardSession.h"

#include "board/BoardTutorialSink.h"
#include "board/GameEntity.h"
#include "board/GameEntityManager.h"
#include "board/MoneyManager.h"
#include "board/MoveFinder.h"

namespace lv {

BoardSession::BoardSession(const LevelRecord& level, const BoardServices& services, BoardEnvironment env) {
    // Must be set before the board is built from this environment; it replaces any host the caller
    // passed.
    env.host = this;
    board_ = std::make_unique<SceneManager>(services, env);
    board_->addChainListener(&services.money);
    services.money.resetLevelTotals();
    board_->loadForPlay(level);
    chain_ = std::make_unique<ChainBuilder>(*board_);
    bonusTimer_.restart(*board_);
    totalTime_ = timeLeft_ = board_->levelTime();
    if (BoardTutorialSink* tutorial = board_->environment().tutorial)
        tutorial->attachBoard(board_.get(), chain_.get());
}

BoardSession::~BoardSession() {
    if (BoardTutorialSink* tutorial = board_->environment().tutorial)
        tutorial->attachBoard(nullptr, nullptr);
    board_->removeChainListener(&board_->services().money);
    // The chain was built on the board, so it goes first.
    chain_.reset();
    board_.reset();
}

void BoardSession::update(float dt) {
    if (!won_ && !lost_) {
        shuffleCountdown_ -= dt;
        if (shuffleCountdown_ <= 0.0f) {
            // Rearmed before the checks, so a busy board puts the next check off by a full ten
            // seconds.
            shuffleCountdown_ = 10.0f;
            if (!board_->effects().isBusy() && !board_->effects().hasEffect(effect::kShuffle) &&
                !moves::existsMoveOfThree(*board_)) {
                chain_->clearChain();
                chain_->forgetSpheres();
                moves::startShuffle(*board_);
                ++shuffles_;
            }
        }
        bonusTimer_.update(dt, *board_, chain_.get());
    }
    if (board_->updateFreeze(dt))
        chain_->refreshCandidates();
    board_->update(dt);
    chain_->update(dt);
    board_->effects().update(dt);
    // Tested again because a win reported during the updates above must stop the timer in this
    // same frame.
    if (!won_ && !lost_) {
        timeLeft_ -= dt;
        timeUsed_ += dt;
        if (timeLeft_ <= 0.0f) {
            timeLeft_ = 0.0f;
            lost_ = true;
        }
    }
}

void BoardSession::draw(BoardCanvas& canvas) const {
    board_->draw(canvas);
    chain_->draw(canvas);
    board_->effects().draw(canvas);
}

void BoardSession::mouseMove(float x, float y) {
    pointerX_ = x;
    pointerY_ = y;
    if (!won_ && !lost_)
        chain_->chainMouseMove(x, y);
}

void BoardSession::leftDown(float x, float y) {
    mouseMove(x, y);
    if (!won_ && !lost_)
        chain_->chainLeftDown(x, y);
}

void BoardSession::leftUp(float x, float y) {
    if (!won_ && !lost_)
        chain_->chainLeftUp(x, y);
}

void BoardSession::rightDown(float x, float y) {
    if (!won_ && !lost_)
        chain_->chainRightDown(x, y);
}

void BoardSession::click(float x, float y) {
    leftDown(x, y);
    // The press may move the pointer through setCursorPosition, so the release uses the stored
    // position, not x and y.
    leftUp(pointerX_, pointerY_);
}

void BoardSession::addTime(float seconds) {
    timeLeft_ += seconds;
    // With 110 of 120 seconds left, a gain of 20 ends at 120.
    if (timeLeft_ > totalTime_)
        timeLeft_ = totalTime_;
}

void BoardSession::setCursorPosition(float x, float y) {
    pointerX_ = x;
    pointerY_ = y;
}

bool BoardSession::pointerPosition(float& x, float& y) const {
    // A negative x, the starting value, means that no pointer position has arrived yet.
    if (pointerX_ < 0.0f)
        return false;
    x = pointerX_;
    y = pointerY_;
    return true;
}

void BoardSession::addLevelTotals(const ResourceSet& gain) {
    for (uint32_t k = 0; k < ResourceKindCount; ++k)
        totals_[k] += gain[k];
}

void BoardSession::onLevelWon() {
    won_ = true;
}

void BoardSession::onLevelOver() {
    over_ = true;
}

} // namespace lv
