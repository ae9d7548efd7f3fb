/*
 * Turns pointer input into an ordered list of linked spheres and settles that list against the
 * board. Presses, drags and releases end in startChain, addLink, removeLast or completeChain, and
 * these edits go through changed, which rebuilds the candidates and reports the new length. An
 * index into candidates_ therefore holds only until the next edit. Sphere pointers are borrowed
 * from the board. completeChain runs in a fixed order, because later steps use what earlier ones
 * saved or left pending.
 */
#include "board/ChainBuilder.h"

#include "board/Ball.h"
#include "board/BallColorGenerator.h"
#include "board/Barrier.h"
#include "board/BoardArt.h"
#include "board/BoardCanvas.h"
#include "board/BoardHost.h"
#include "board/BoardSoundSink.h"
#include "board/BoardTutorialSink.h"
#include "board/Bonus.h"
#include "board/ChainEventListener.h"
#include "board/ChainRules.h"
#include "board/GameEntityManager.h"
#include "board/MoneyManager.h"
#include "board/SceneManager.h"
#include "board/SpheresRespawn.h"
#include "data/GameSettings.h"

#include <algorithm>
#include <optional>

namespace lv {

ChainBuilder::ChainBuilder(SceneManager& board) : board_(board) {
    chain_.reserve(64);
    candidates_.reserve(32);
    candidateAlpha_.reserve(32);
    board_.addSceneListener(this);
}

ChainBuilder::~ChainBuilder() {
    board_.removeSceneListener(this);
}

Ball* ChainBuilder::ballAt(float x, float y) const {
    return board_.findBallNear(x, y, float(setting(Setting::SphereClickDistance)));
}

bool ChainBuilder::inChain(const Ball* b) const {
    for (const ChainLink& l : chain_)
        if (l.ball == b)
            return true;
    return false;
}

int ChainBuilder::candidateIndex(const Ball* b) const {
    for (size_t i = 0; i < candidates_.size(); ++i)
        if (candidates_[i].ball == b)
            return int(i);
    return -1;
}

// A setting of zero or less stands for 1000, and the result is capped so that the first sphere
// stays. With five spheres a setting of 2 gives 2 and a setting of 0 gives 4; an empty chain gives
// 0.
uint32_t ChainBuilder::backMoveLimit() const {
    int32_t m = setting(Setting::MaxBackMoves);
    uint32_t limit = m <= 0 ? 1000u : uint32_t(m);
    uint32_t most = chain_.empty() ? 0 : uint32_t(chain_.size()) - 1;
    return std::min(limit, most);
}

// candidateAlpha_ is refilled together with candidates_, so both share one length and index. The
// hovered index is reset because it pointed into the old list; the next pointer move finds it
// again.
void ChainBuilder::refreshCandidates() {
    candidatesFrom_ = chain_.empty() ? nullptr : chain_.back().ball;
    chain::findCandidates(board_, chain_, candidates_);
    hoveredCandidate_ = -1;
    candidateAlpha_.assign(candidates_.size(), float(setting(Setting::PossibleLine_Visibility)) / 100.0f);
}

void ChainBuilder::changed() {
    refreshCandidates();
    if (BoardHost* host = board_.environment().host)
        host->onChainLength(uint32_t(chain_.size()));
    board_.tellTutorial(BoardEvent::ChainChanged, uint32_t(chain_.size()));
}

void ChainBuilder::startChain(Ball& b) {
    clearChain();
    chain_.push_back(ChainLink{0, 0, 0, 0, &b});
    b.setInChain(true);
    b.setAnimated(true);
    changed();
}

// changed refills candidates_, so callers pass a copy of the entry, not a reference into that
// list.
void ChainBuilder::addLink(const ChainLink& candidate) {
    if (!candidate.ball)
        return;
    chain_.push_back(candidate);
    candidate.ball->setInChain(true);
    candidate.ball->setAnimated(true);
    board_.tellTutorial(BoardEvent::SphereAdded, uint32_t(chain_.size()));
    changed();
}

void ChainBuilder::removeLast() {
    if (chain_.empty())
        return;
    chain_.back().ball->setInChain(false);
    chain_.pop_back();
    if (chain_.empty() && setting(Setting::AllSpheresAnim) == 0)
        board_.resetAnimCounter();
    changed();
}

void ChainBuilder::clearChain() {
    // Noted before the lists are emptied, so that clearing an already empty chain sends no report.
    bool had = !chain_.empty() || !candidates_.empty();
    for (ChainLink& l : chain_)
        if (l.ball)
            l.ball->setInChain(false);
    chain_.clear();
    candidates_.clear();
    candidatesFrom_ = nullptr;
    hoveredCandidate_ = -1;
    candidateAlpha_.clear();
    if (setting(Setting::AllSpheresAnim) == 0)
        board_.resetAnimCounter();
    if (had)
        changed();
}

// Only pointers are dropped: the spheres' own in-chain marks stay as they are and no candidate
// search runs. The host is told of length 0 directly, and only if there was a chain.
void ChainBuilder::forgetSpheres() {
    if (!chain_.empty())
        if (BoardHost* host = board_.environment().host)
            host->onChainLength(0);
    chain_.clear();
    candidates_.clear();
    candidateAlpha_.clear();
    candidatesFrom_ = nullptr;
    hoveredCandidate_ = -1;
    pressedBall_ = nullptr;
    lastReleased_ = nullptr;
    hoverBall_ = nullptr;
}

void ChainBuilder::chainMouseMove(float x, float y) {
    Ball* b = ballAt(x, y);
    if (b != hoverBall_ && chain_.empty())
        board_.playSound(SoundEffect::SelectBall);
    // Compared before hoverBall_ is overwritten, so a sphere is acted on once as the pointer
    // enters it, not again for each move inside it.
    const bool entered = b != hoverBall_;
    hoverBall_ = b;
    hoveredCandidate_ = -1;
    if (b && pressedBall_ && entered) {
        int ci = candidateIndex(b);
        if (ci >= 0) {
            ChainLink l = candidates_[size_t(ci)];
            addLink(l);
            board_.playSound(SoundEffect::AddBall);
            pressedBall_ = b;
        } else {
            for (size_t i = 0; i < chain_.size(); ++i) {
                if (chain_[i].ball != b)
                    continue;
                // The number of spheres behind the one entered. In a chain of six, going back to
                // index 3 gives 6 - 1 - 3 = 2, and both go if the limit allows; a step back beyond
                // the limit removes nothing.
                uint32_t after = uint32_t(chain_.size() - 1 - i);
                if (after <= backMoveLimit()) {
                    for (uint32_t k = 0; k < after; ++k)
                        removeLast();
                    pressedBall_ = b;
                }
                break;
            }
        }
    } else if (!b) {
        // Over empty board the pointer may pick a candidate line instead. The first line within
        // reach wins, and chainLeftUp adds its sphere on release.
        const float reach = float(setting(Setting::LineClickDistance)) + 1.0f;
        for (size_t i = 0; i < candidates_.size(); ++i) {
            const ChainLink& l = candidates_[i];
            if (LinkGraph::circleBlocksSegment(x, y, reach, l.fromX, l.fromY, l.toX, l.toY)) {
                hoveredCandidate_ = int(i);
                break;
            }
        }
    }
    // Empty space counts as leaving the pressed sphere. The mark lasts until the next left press,
    // and chainLeftUp uses it to tell a drag from a click.
    if (b != pressedBall_)
        dragged_ = true;
}

void ChainBuilder::chainLeftDown(float x, float y) {
    if (x > kBoardWidth)
        return;
    dragged_ = false;
    Ball* s = ballAt(x, y);
    if (!s || s->isFullyFrozen())
        return;
    if (!inChain(s)) {
        if (chain_.empty()) {
            startChain(*s);
            board_.playSound(SoundEffect::AddBall);
            pressedBall_ = s;
        } else if (int ci = candidateIndex(s); ci >= 0) {
            ChainLink l = candidates_[size_t(ci)];
            addLink(l);
            board_.playSound(SoundEffect::AddBall);
            pressedBall_ = s;
        } else if (chain_.size() < 3 || s == lastReleased_) {
            // Reached for a sphere that can't be linked. A chain of one or two gives way to a new
            // one; from three spheres on it is kept, unless this sphere is the one last released
            // on.
            startChain(*s);
            board_.playSound(SoundEffect::AddBall);
            pressedBall_ = s;
        }
        return;
    }
    pressedBall_ = s;
    // A press on the chain's last sphere completes the chain; with fewer than three spheres
    // nothing more happens.
    if (chain_.back().ball == s) {
        if (chain_.size() >= 3)
            completeChain();
        return;
    }
    // The first sphere of a longer chain is ignored, so a press there can't throw away nearly all
    // of it. In a chain of two it falls through and the second sphere is removed.
    if (chain_.front().ball == s && chain_.size() != 2)
        return;
    // Cuts back to the pressed sphere, without the backMoveLimit that binds a drag.
    while (!chain_.empty() && chain_.back().ball != s)
        removeLast();
}

void ChainBuilder::chainLeftUp(float x, float y) {
    if (x > kBoardWidth)
        return;
    if (pressedBall_ && dragged_ && chain_.size() >= 3) {
        bool won = completeChain();
        if (!won)
            return;
    } else if (!ballAt(x, y)) {
        if (hoveredCandidate_ < 0) {
            removeLast();
        } else if (size_t(hoveredCandidate_) < candidates_.size()) {
            // The copy must outlast addLink, which rebuilds candidates_, because the cursor is
            // moved to this sphere afterwards.
            ChainLink l = candidates_[size_t(hoveredCandidate_)];
            addLink(l);
            board_.playSound(SoundEffect::AddBall);
            if (BoardHost* host = board_.environment().host)
                host->setCursorPosition(l.ball->x(), l.ball->y());
        }
    }
    lastReleased_ = ballAt(x, y);
    pressedBall_ = nullptr;
}

void ChainBuilder::chainRightDown(float, float) {
    clearChain();
}

bool ChainBuilder::completeChain() {
    const uint32_t n = uint32_t(chain_.size());
    if (n < 3)
        return false;
    const float wave = float(setting(Setting::Wave));
    // The tutorial hears of it, the respawns open a batch, the chain counts.
    beginCompletion(n);
    // Everything the chain pays and fires pops up together, placed apart.
    board_.effects().beginPopupGroup();
    // Read before the spheres go: the bonus kinds decide the sounds at the end.
    BonusKinds kinds = {};
    noteBonusKinds(kinds);
    // The listeners reset the chain's gain and note a Boost before anything is paid,
    // so that the wave's obstacle gold is counted (and doubled) with the chain.
    for (ChainEventListener* l : board_.chainListeners())
        l->onChainCompleted(chain_);
    // Obstacles near any sphere of the chain are damaged; broken ones pay and go.
    damageObstaclesInWave(wave);
    // The spheres go to their respawns; the chain is kept for the payout, the places
    // for the thaw.
    std::vector<ChainLink> done = chain_;
    std::vector<Point2> places;
    collectChain(n, places);
    // Bonuses taken from the spheres fire, newest first.
    fireBonuses(n);
    // The colour generator hears that the chain is resolved.
    board_.colourGenerator().onChainResolved();
    // Frozen spheres within the wave of a collected one thaw.
    thawAround(places, wave);
    // The chain's gems, popups and level totals; what it gained picks the sound.
    const ResourceSet gain = board_.services().money.payChainGems(done, board_);
    board_.effects().endPopupGroup();
    // The bonuses' sounds, else the gem or the plain chain sound.
    playCompletionSounds(kinds, gain);
    // Pointers to the collected spheres are dropped; the hover is found again.
    forgetCollected(done);
    // No rim left wins; few rims left make the rest shine.
    const bool wonNow = testWin();
    // The respawns start together.
    board_.effects().commitRespawns();
    return wonNow;
}

void ChainBuilder::beginCompletion(uint32_t n) {
    if (BoardTutorialSink* tut = board_.environment().tutorial) {
        tut->restartMoveTip();
        tut->onBoardEvent(BoardEvent::ChainCompleted, n);
    }
    board_.effects().prepareRespawns();
    longestChain_ = std::max(longestChain_, n);
    ++chainsCompleted_;
    hoverBall_ = nullptr;
}

void ChainBuilder::noteBonusKinds(BonusKinds& kinds) const {
    for (const ChainLink& l : chain_)
        if (l.ball->bonus())
            kinds[l.ball->bonus()->kind()] = true;
}

void ChainBuilder::damageObstaclesInWave(float wave) {
    std::vector<Barrier*> hit;
    for (Barrier* b : board_.barriers())
        for (const ChainLink& l : chain_) {
            float dx = b->x() - l.ball->x(), dy = b->y() - l.ball->y();
            if (dx * dx + dy * dy < wave * wave) {
                // One near sphere is enough, so an obstacle takes the damage once per chain,
                // however many of the chain's spheres are close.
                hit.push_back(b);
                break;
            }
        }
    if (hit.empty())
        return;
    board_.playSound(SoundEffect::BarrierDamage);
    uint32_t dmg = uint32_t(std::max(0, setting(Setting::WaveBarrierDmg)));
    for (Barrier* b : hit)
        b->damage(dmg);
    // Takes every obstacle left without hits, the unbreakable kind read from a file too.
    board_.removeDestroyedBarriers();
}

// The index handed to collectBall stops at 50, so a chain of 60 passes 50. The lists are cleared
// without a report; forgetCollected sends it later through changed.
void ChainBuilder::collectChain(uint32_t n, std::vector<Point2>& places) {
    places.reserve(n);
    for (const ChainLink& l : chain_) {
        places.push_back({l.ball->x(), l.ball->y()});
        board_.collectBall(l.ball->slot(), std::min(n, 50u), true);
    }
    chain_.clear();
    candidates_.clear();
}

void ChainBuilder::fireBonuses(uint32_t n) {
    // An explosion may add more while this runs.
    auto& pending = board_.pendingBonuses();
    while (!pending.empty()) {
        // Taken out of the list before firing, because fire may append to the list and move its
        // elements. In a chain of seven, entries marked fromChain fire with strength 7 and the
        // others with 1.
        PendingBonus p = std::move(pending.back());
        pending.pop_back();
        p.bonus->fire(p.fromChain ? n : 1u);
    }
}

void ChainBuilder::thawAround(const std::vector<Point2>& places, float wave) {
    for (const Point2& from : places)
        for (Ball* b : board_.slots()) {
            if (!b || !b->frozen())
                continue;
            // The sphere's radius is added, so touching the wave is enough: with a wave of 50 and
            // a radius of 20, a centre 65 away thaws. Obstacles are measured by their position
            // alone.
            float dx = b->x() - from.x, dy = b->y() - from.y, reach = wave + b->radius();
            if (dx * dx + dy * dy < reach * reach)
                b->unfreeze(true);
        }
}

// Each kind sounds at most once, however many spheres carried it. The gem sound comes on top of
// bonus sounds, while the plain chain sound needs a chain with neither. Kinds without an entry
// don't count as having sounded.
void ChainBuilder::playCompletionSounds(const BonusKinds& kinds, const ResourceSet& gain) {
    bool bonusSound = false;
    static constexpr std::optional<SoundEffect> kSounds[BonusKindCount] = {
        std::nullopt,       SoundEffect::Explosion, SoundEffect::Time,
        SoundEffect::Boost, SoundEffect::Unfreeze,  std::nullopt};
    for (uint32_t k = 0; k < BonusKindCount; ++k)
        if (kinds[k] && kSounds[k]) {
            board_.playSound(*kSounds[k]);
            bonusSound = true;
        }
    if (gain.anyGem())
        board_.playSound(SoundEffect::Gem);
    else if (!bonusSound)
        board_.playSound(SoundEffect::ChainComplete);
}

void ChainBuilder::forgetCollected(const std::vector<ChainLink>& collected) {
    for (const ChainLink& l : collected)
        if (l.ball == lastReleased_)
            lastReleased_ = nullptr;
    changed();
    if (BoardHost* host = board_.environment().host) {
        float mx, my;
        if (host->pointerPosition(mx, my))
            hoverBall_ = board_.findBallContaining(mx, my);
    }
}

bool ChainBuilder::testWin() {
    uint32_t silver = 0, gold = 0;
    board_.countRims(silver, gold);
    if (silver + gold == 0) {
        won_ = true;
        // The respawns are switched to the level end before completeChain commits them.
        for (uint32_t s = 0; s < 3; ++s)
            board_.effects().respawn(s).makeLevelEnd();
        if (BoardHost* host = board_.environment().host)
            host->onLevelWon();
        return true;
    }
    // The count is checked first to avoid dividing by zero. The share is a percentage rounded
    // down: 5 rims among 60 spheres give 500 / 60 = 8, so the shine needs a setting of 9 or more.
    if (board_.levelSphereCount() &&
        (silver + gold) * 100u / board_.levelSphereCount() < uint32_t(setting(Setting::AlwaysShinePercent)))
        board_.startContinuousShine(true);
    return false;
}

// Landed spheres may be linkable or lie under a resting pointer, so the candidates and the hover
// are found again without waiting for a mouse move.
void ChainBuilder::onSpheresLanded() {
    if (!chain_.empty())
        refreshCandidates();
    if (BoardHost* host = board_.environment().host) {
        float mx, my;
        if (host->pointerPosition(mx, my))
            hoverBall_ = ballAt(mx, my);
    }
}

void ChainBuilder::update(float dt) {
    const float low = float(setting(Setting::PossibleLine_Visibility)) / 100.0f;
    // Covers the range from floor to full in PossibleLine_Time milliseconds. A visibility of 40
    // and a time of 300 give 0.6 * 1000 / 300 = 2 per second, so a fade of 0.3 seconds.
    const float rate = (1.0f - low) * 1000.0f / float(std::max(1, setting(Setting::PossibleLine_Time)));
    for (size_t i = 0; i < candidateAlpha_.size(); ++i) {
        float& a = candidateAlpha_[i];
        if (int(i) == hoveredCandidate_)
            a = std::min(1.0f, a + rate * dt);
        else
            a = std::max(low, a - rate * dt);
    }
}

void ChainBuilder::draw(BoardCanvas& canvas) const {
    for (size_t i = 0; i < candidates_.size(); ++i) {
        const ChainLink& l = candidates_[i];
        canvas.line(art::kLineVariant, l.fromX, l.fromY, l.toX, l.toY, candidateAlpha(i), LayerLines);
    }
    // Starts at 1, since the first link has no line.
    for (size_t i = 1; i < chain_.size(); ++i) {
        const ChainLink& l = chain_[i];
        canvas.line(art::kLineSelected, l.fromX, l.fromY, l.toX, l.toY, 1.0f, LayerLines);
    }
    auto highlight = [&](const Ball* b) {
        BoardSprite s;
        s.resource = art::kSelected + int32_t(b->size());
        s.x = b->x();
        s.y = b->y();
        s.layer = LayerHighlight;
        canvas.sprite(s);
    };
    for (const ChainLink& l : chain_)
        highlight(l.ball);
    if (hoverBall_ && !inChain(hoverBall_))
        highlight(hoverBall_);
}

} // namespace lv
