/*
 * Chooses what each one-window hint points at: a sphere, a point of the panel, a barrier or a
 * bonus. start() picks the target and hands it on with a text key, while the end flags passed by
 * the constructors go to the base class. Sphere and frozen hints may have to wait, so their
 * update() looks again until the window is shown. Obstacle and bonus hints finish at once when
 * their target is missing. The frozen and bonus hints also clear their flag in the manager when
 * they give up, so that they can come back.
 */
#include "tutorial/Tutorial_Hints.h"

#include "board/Ball.h"
#include "board/Barrier.h"
#include "board/BoardTypes.h"
#include "board/Bonus.h"
#include "board/InvBarrier.h"
#include "board/SceneManager.h"
#include "platform/Text.h"
#include "tutorial/TutorialManager.h"

namespace lv {

namespace {

constexpr float kPanelOffset = 10.0f;

} // namespace

void Tutorial_SphereHint::start() {
    choose();
}

// Once the window is shown the choice stands, even if a better sphere turns up later.
bool Tutorial_SphereHint::update(float dt) {
    if (!done() && !window().shown())
        choose();
    return Tutorial_SimpleHint::update(dt);
}

void Tutorial_SphereHint::choose() {
    if (!board())
        return;
    // While spheres are still being dealt the choice waits for the whole board.
    for (Ball* b : board()->slots())
        if (!b)
            return;
    // Of the spheres it could point at, the one whose window hides least of the play
    // (the first in slot order on a tie).
    const std::u16string text = window().textOf(key_);
    const Ball* best = nullptr;
    float bestCost = 0.0f;
    for (Ball* b : board()->slots())
        if (b && wants(*b)) {
            const float cost = window().placementCost(text, ballTarget(manager().settings(), *b));
            // The first wanted sphere is taken whatever its cost. After that only a lower cost
            // wins: costs of 4, 2 and 2 settle on the second sphere.
            if (!best || cost < bestCost) {
                best = b;
                bestCost = cost;
            }
        }
    // With no wanted sphere nothing is shown and the tutorial stays open, so update() tries again.
    if (best)
        pointAtBall(key_, *best);
}

// A panel target is a bare point, so its radius is 0 and the offsets are set; the barrier hints
// below do the reverse.
void Tutorial_PanelHint::start() {
    pointAt(key_, HintTarget{x_, y_, 0.0f, kPanelOffset, kPanelOffset});
}

// No end flags are passed, because onChainCompleted() below decides the end.
Tutorial_GatheringGoldRims::Tutorial_GatheringGoldRims(TutorialManager& manager)
    : Tutorial_SphereHint(tutorial_class::GatheringGoldRims, manager, 0, u"GatherGoldRims") {}

bool Tutorial_GatheringGoldRims::wants(const Ball& ball) const {
    return ball.rim() == RimGold;
}

// A chain with no gold-rimmed sphere leaves the hint running.
void Tutorial_GatheringGoldRims::onChainCompleted(const std::vector<ChainLink>& chain) {
    for (const ChainLink& l : chain)
        if (l.ball && l.ball->rim() == RimGold)
            finish();
}

Tutorial_Gold::Tutorial_Gold(TutorialManager& manager)
    : Tutorial_PanelHint(tutorial_class::Gold, manager, kEndOnSphereAdded, u"GoldHint", 708.0f, 313.0f) {}

Tutorial_Time::Tutorial_Time(TutorialManager& manager)
    : Tutorial_PanelHint(tutorial_class::Time, manager, kEndOnChain | kEndOnSphereAdded, u"TimeHint", 725.0f,
                         160.0f) {}

Tutorial_SilverRim::Tutorial_SilverRim(TutorialManager& manager)
    : Tutorial_SphereHint(tutorial_class::SilverRim, manager, kEndOnChain, u"SilverRimHint") {}

bool Tutorial_SilverRim::wants(const Ball& ball) const {
    return ball.rim() == RimSilver;
}

Tutorial_RimsPanel::Tutorial_RimsPanel(TutorialManager& manager)
    : Tutorial_PanelHint(tutorial_class::RimsPanel, manager, kEndOnChain | kEndOnSphereAdded, u"PanelRimHint",
                         715.0f, 490.0f) {}

Tutorial_FrozenSpheres::Tutorial_FrozenSpheres(TutorialManager& manager, bool fromStart)
    : Tutorial_SimpleHint(fromStart ? tutorial_class::FrozenSpheres : tutorial_class::GradualFrozenSpheres,
                          manager, kEndOnChain),
      fromStart_(fromStart) {}

// Points at the first sphere whose freeze has completed. A sphere of the right kind
// still freezing is waited for; with none at all the tutorial ends and may be asked
// for again.
bool Tutorial_FrozenSpheres::look() {
    // Having no board is not the same as having no frozen sphere: the flag stays set and the
    // tutorial goes on waiting.
    if (!board())
        return false;
    bool freezing = false;
    for (Ball* b : board()->slots()) {
        // Comparing bornFrozen() with fromStart_ keeps the two classes apart, so each ignores the
        // other's spheres.
        if (!b || !b->frozen() || b->bornFrozen() != fromStart_)
            continue;
        if (b->isFullyFrozen()) {
            pointAtBall(fromStart_ ? u"FrozenSpheresHint" : u"GradualFreeze", *b);
            return true;
        }
        // The loop goes on, since a later slot may hold a sphere that is already fully frozen.
        freezing = true;
    }
    if (!freezing) {
        TutorialFlags& f = manager().flags();
        (fromStart_ ? f.frozenAsked : f.gradualAsked) = false;
        finish();
    }
    return false;
}

void Tutorial_FrozenSpheres::start() {
    look();
}

// look() may finish the tutorial here; the base update still runs afterwards and gives the result.
bool Tutorial_FrozenSpheres::update(float dt) {
    if (!done() && !window().shown())
        look();
    return Tutorial_SimpleHint::update(dt);
}

Tutorial_GradualFrozenSpheres::Tutorial_GradualFrozenSpheres(TutorialManager& manager)
    : Tutorial_FrozenSpheres(manager, false) {}

Tutorial_Obstacle5x::Tutorial_Obstacle5x(TutorialManager& manager)
    : Tutorial_SimpleHint(tutorial_class::Obstacle5x, manager, kEndOnChain) {}

// Takes the first barrier of type 1 in list order, and ends without a window if there is none.
void Tutorial_Obstacle5x::start() {
    if (board())
        for (Barrier* b : board()->barriers())
            if (b->type() == 1) {
                pointAt(u"Obstacle5Hint", HintTarget{b->x(), b->y(), b->radius(), 0.0f, 0.0f});
                return;
            }
    finish();
}

Tutorial_InvObstacle::Tutorial_InvObstacle(TutorialManager& manager)
    : Tutorial_SimpleHint(tutorial_class::InvObstacle, manager, kEndOnChain) {}

// The list is checked first because front() needs at least one element.
void Tutorial_InvObstacle::start() {
    if (board() && !board()->invBarriers().empty()) {
        const InvBarrier* b = board()->invBarriers().front();
        pointAt(u"InvObstacleHint", HintTarget{b->x(), b->y(), b->radius(), 0.0f, 0.0f});
        return;
    }
    finish();
}

Tutorial_Bonus::Tutorial_Bonus(TutorialManager& manager, uint32_t kind)
    : Tutorial_SimpleHint(tutorial_class::BonusHint, manager, kEndOnChain), kind_(kind) {}

// The base class was given only the class number; the kind is added here.
uint32_t Tutorial_Bonus::classId() const {
    return tutorial_class::make(tutorial_class::BonusHint, kind_);
}

// kind_ indexes both kBonusNames and bonusShown with no range check, so it must be a valid bonus
// kind.
void Tutorial_Bonus::start() {
    if (board())
        for (Ball* b : board()->slots())
            if (b && b->bonus() && uint32_t(b->bonus()->kind()) == kind_) {
                const std::u16string key = formatU16(u"%s_desc", kBonusNames[kind_]);
                // The bonus sits on its sphere: the arrow touches the sphere.
                pointAtBallText(key, window().textOf(key), *b);
                return;
            }
    // The bonus went before its turn came: it may be explained next time.
    manager().flags().bonusShown[kind_] = false;
    finish();
}

// Rows are 24 apart, so kind 1 is at y 336 and kind 4 at 408. start() works out the same point
// from gemKind_.
Tutorial_Gem::Tutorial_Gem(TutorialManager& manager, uint32_t gemKind)
    : Tutorial_PanelHint(tutorial_class::Gem, manager, kEndOnChain, u"", 708.0f,
                         312.0f + 24.0f * float(gemKind)),
      gemKind_(gemKind) {}

uint32_t Tutorial_Gem::classId() const {
    return tutorial_class::make(tutorial_class::Gem, gemKind_);
}

// Replaces the base start() because the text key depends on the gem kind.
void Tutorial_Gem::start() {
    const std::u16string key = formatU16(u"%s_desc", kResourceNames[gemKind_]);
    window().pointAt(key,
                     HintTarget{708.0f, 312.0f + 24.0f * float(gemKind_), 0.0f, kPanelOffset, kPanelOffset});
}

} // namespace lv
