/*
 * Keeps a hint window going from the moment it is given a target until an event or its time limit
 * ends it. Derived classes supply the target through the pointAt functions, chain events finish
 * the hint according to endFlags_, and update() spends timeLeft_ only while the window is shown.
 */
#include "tutorial/Tutorial_SimpleHint.h"

#include "board/Ball.h"
#include "data/GameSettings.h"
#include "tutorial/TutorialManager.h"

namespace lv {

void readArrowOffset(const GameSettings& settings, float& ox, float& oy) {
    float v[2] = {0.0f, 0.0f};
    if (const std::u16string* t = settings.getText(u"TutorialArrowOffset"))
        scanFloats(*t, v, 2);
    ox = v[0];
    oy = v[1];
}

HintTarget ballTarget(const GameSettings& settings, const Ball& ball) {
    HintTarget t;
    t.x = ball.x();
    t.y = ball.y();
    t.radius = ball.radius();
    readArrowOffset(settings, t.ox, t.oy);
    return t;
}

Tutorial_SimpleHint::Tutorial_SimpleHint(uint32_t classNumber, TutorialManager& manager, uint32_t endFlags)
    : Tutorial(classNumber, manager), window_(manager.view(), manager.services(), &manager),
      endFlags_(endFlags), timeLeft_(float(setting(Setting::HintTime))) {}

Tutorial_SimpleHint::~Tutorial_SimpleHint() {
    // Covers a hint destroyed before its time is up as well as one that has finished.
    window_.hide();
}

void Tutorial_SimpleHint::onBallAddedToChain(Ball&, const std::vector<ChainLink>&) {
    if (endFlags_ & kEndOnSphereAdded)
        finish();
}

void Tutorial_SimpleHint::onChainCompleted(const std::vector<ChainLink>&) {
    if (endFlags_ & kEndOnChain)
        finish();
}

void Tutorial_SimpleHint::onChainChanged(const std::vector<ChainLink>&, const std::vector<ChainLink>&) {
    if (!done())
        window_.sceneChanged();
}

bool Tutorial_SimpleHint::update(float dt) {
    if (done())
        return false;
    // A hint still waiting for its target keeps its whole time for when it shows.
    if (window_.shown()) {
        window_.update(dt);
        timeLeft_ -= dt;
        // done() is asked again after this, so the frame that uses up the time already reports the
        // end: 0.01 s left and a dt of 0.02 finish here.
        if (timeLeft_ <= 0.0f)
            finish();
    }
    return !done();
}

void Tutorial_SimpleHint::pointAtBall(std::u16string_view key, const Ball& ball) {
    // Uses the key's own text; pointAtBallText() lets a caller show other words under the same
    // key.
    pointAtBallText(key, window_.textOf(key), ball);
}

void Tutorial_SimpleHint::pointAtBallText(std::u16string_view key, std::u16string_view text,
                                          const Ball& ball) {
    window_.pointAtText(key, text, ballTarget(manager().settings(), ball));
}

void Tutorial_SimpleHint::pointAt(std::u16string_view key, const HintTarget& target) {
    window_.pointAt(key, target);
}

} // namespace lv
