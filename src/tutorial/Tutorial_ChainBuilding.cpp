#include "tutorial/Tutorial_ChainBuilding.h"

#include "board/Ball.h"
#include "board/BoardTypes.h"
#include "board/SceneManager.h"
#include "data/GameSettings.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/Tutorial_SimpleHint.h"

#include <algorithm>

namespace lv {

namespace {

bool trainingPoint(const GameSettings& settings, uint32_t n, float out[2]) {
    const std::u16string* t = settings.getText(formatU16(u"TrainingSphere%u", unsigned(n)));
    return t && scanFloats(*t, out, 2) == 2;
}

} // namespace

Tutorial_ChainBuilding::Tutorial_ChainBuilding(TutorialManager& manager)
    : Tutorial(tutorial_class::ChainBuilding, manager),
      window_(manager.view(), manager.services(), &manager) {}

Tutorial_ChainBuilding::~Tutorial_ChainBuilding() {
    window_.hide();
}

void Tutorial_ChainBuilding::start() {
    // The training sphere is a sphere of the level's description, found before it has
    // appeared, so that the lesson can wait for it.
    float p[2];
    bool found = false;
    if (trainingPoint(manager().settings(), 1, p)) {
        const std::vector<BallRecord>& spheres = manager().levelSpheres();
        for (size_t i = 0; i < spheres.size() && !found; ++i) {
            const float dx = spheres[i].x - p[0], dy = spheres[i].y - p[1], r = ballRadius(spheres[i].size);
            if (dx * dx + dy * dy <= r * r) {
                trainingSlot_ = uint32_t(i);
                found = true;
            }
        }
    }
    if (!found) {
        logLine(u"TutorialSphere1 is not found in game.ini or no sphere found at given location!");
        trainingSlot_ = 0;
    }
    if (board())
        if (Ball* b = board()->ball(trainingSlot_))
            pointAt(*b);
}

void Tutorial_ChainBuilding::onBallAdded(Ball& ball) {
    // This also brings the window back after the chain was emptied while the training sphere was
    // off the board, a case that hides it at step 1.
    if (step_ == 1 && ball.slot() == trainingSlot_ && !window_.shown())
        pointAt(ball);
}

void Tutorial_ChainBuilding::pointAt(const Ball& ball) {
    window_.pointAt(formatU16(u"Click%uHint", unsigned(step_)), ballTarget(manager().settings(), ball));
}

void Tutorial_ChainBuilding::onChainChanged(const std::vector<ChainLink>& chain,
                                            const std::vector<ChainLink>& candidates) {
    if (done() || !board())
        return;
    // Each sphere in the chain is one step on; a shorter chain steps back.
    step_ = std::min<uint32_t>(uint32_t(chain.size()) + 1u, 4u);
    if (chain.empty()) {
        if (Ball* b = board()->ball(trainingSlot_))
            pointAt(*b);
        else
            window_.hide();
        return;
    }
    if (step_ >= 4) {
        pointAt(*chain.back().ball);
        return;
    }
    // The sphere at the step's training point when the chain can take it; otherwise the
    // nearest sphere that the chain can take.
    const Ball* next = nullptr;
    float p[2];
    const Ball* atPoint =
        trainingPoint(manager().settings(), step_, p) ? board()->findBallContaining(p[0], p[1]) : nullptr;
    if (!atPoint)
        logFormat(u"%s is not found in game.ini or no sphere found at given location!",
                  formatU16(u"TrainingSphere%u", unsigned(step_)).c_str());
    for (const ChainLink& c : candidates)
        if (c.ball == atPoint)
            next = atPoint;
    if (!next && !candidates.empty())
        next = candidates.front().ball;
    if (!next) {
        // A chain that cannot grow: the lesson starts over at the training sphere
        // rather than leave a new player with no hint at all.
        logLine(u"Tutorial_ChainBuilding - no possible partners for current chain");
        step_ = 1;
        if (Ball* b = board()->ball(trainingSlot_); b && !b->inChain())
            pointAt(*b);
        else
            finish();
        return;
    }
    pointAt(*next);
}

void Tutorial_ChainBuilding::onChainCompleted(const std::vector<ChainLink>&) {
    finish();
}

bool Tutorial_ChainBuilding::update(float dt) {
    if (done())
        return false;
    window_.update(dt);
    return true;
}

} // namespace lv
