/*
 * Points a hint at one barrier and, once three configured points each have a ball on them, runs a
 * cursor along those balls. start() chooses the barrier and reads the points, then tries the
 * demonstration at once; update() keeps trying while it has not begun. shown_ doubles as the
 * state: while it is empty no cursor is running and the search goes on, and once filled it feeds
 * both the cursor clean-up and draw().
 */
#include "tutorial/Tutorial_Obstacle3x.h"

#include "board/Ball.h"
#include "board/Barrier.h"
#include "board/BoardTypes.h"
#include "board/SceneManager.h"
#include "data/GameSettings.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "tutorial/TutorialManager.h"

#include <cmath>

namespace lv {

namespace {

// False both for a missing key and for text that does not give two numbers, so callers use out
// only after true.
bool settingPoint(const GameSettings& settings, const std::u16string& key, float out[2]) {
    const std::u16string* t = settings.getText(key);
    return t && scanFloats(*t, out, 2) == 2;
}

} // namespace

// With end flags 0 neither a completed chain nor an added sphere ends the hint; barrier damage or
// the time limit does.
Tutorial_Obstacle3x::Tutorial_Obstacle3x(TutorialManager& manager)
    : Tutorial_SimpleHint(tutorial_class::Obstacle3x, manager, 0) {}

Tutorial_Obstacle3x::~Tutorial_Obstacle3x() {
    // The cursor is shown through the view and not owned here, so it is hidden only if this hint
    // put it there.
    if (!shown_.empty())
        manager().view().hideCursor();
}

void Tutorial_Obstacle3x::start() {
    if (!board() || board()->barriers().empty()) {
        logLine(u"Tutorial_Obstacle3 - no barriers found");
        finish();
        return;
    }
    const Barrier* target = nullptr;
    float p[2];
    if (settingPoint(manager().settings(), u"Obstacle3", p)) {
        // Squared distances avoid the root: the limit is 15 * 15 = 225, and a barrier 9 across and
        // 12 down gives 81 + 144 = 225 and still counts. On a tie the later barrier wins.
        float best = kFindDistance * kFindDistance;
        for (const Barrier* b : board()->barriers()) {
            const float d = (b->x() - p[0]) * (b->x() - p[0]) + (b->y() - p[1]) * (b->y() - p[1]);
            if (d <= best) {
                best = d;
                target = b;
            }
        }
    }
    if (!target) {
        logLine(u"Tutorial_Obstacle3 - param Obstacle3 is not found or no barrier found at given position");
        target = board()->barriers().front();
    }
    // The spheres may not have appeared yet; only a point with no sphere of the level
    // at all is a fault of the level.
    havePoints_ = true;
    for (unsigned i = 1; i <= 3; ++i) {
        float* p3 = points_[i - 1];
        bool described = false;
        // A point that cannot be read leaves described false. One such point clears havePoints_,
        // and the hint then shows without a demonstration.
        if (settingPoint(manager().settings(), formatU16(u"Obstacle3Sphere%u", i), p3))
            for (const BallRecord& b : manager().levelSpheres())
                described = described || std::hypot(b.x - p3[0], b.y - p3[1]) <= ballRadius(b.size);
        havePoints_ = havePoints_ && described;
    }
    pointAt(u"Obstacle3Hint", HintTarget{target->x(), target->y(), target->radius(), 0.0f, 0.0f});
    if (!havePoints_)
        logLine(u"TutorialObstacle3 - one or more spheres not found");
    tryDemonstration();
}

bool Tutorial_Obstacle3x::tryDemonstration() {
    if (!havePoints_)
        return false;
    // Looked up without building anything, since this runs every frame while waiting.
    const Ball* found[3];
    // All three must be found before anything is stored, so a failed try leaves shown_ empty for
    // the next frame.
    for (int i = 0; i < 3; ++i)
        if (!(found[i] = board()->findBallContaining(points_[i][0], points_[i][1])))
            return false;
    // After a shuffle they may no longer make a chain.
    if (found[1]->colour() != found[0]->colour() || found[2]->colour() != found[0]->colour())
        return false;
    std::vector<float> path;
    for (const Ball* b : found) {
        // Positions and sizes are copied, so drawing needs no pointer to a ball that may be gone
        // by then.
        shown_.push_back(ShownSphere{b->x(), b->y(), b->size()});
        path.push_back(b->x());
        path.push_back(b->y());
    }
    cursor_.setPoints(std::move(path));
    manager().view().showCursor(cursor_.x(), cursor_.y());
    // The window keeps clear of the chain it demonstrates.
    std::vector<HintCircle> chain;
    for (const Ball* b : found)
        chain.push_back(HintCircle{b->x(), b->y(), b->radius()});
    window().setShownChain(std::move(chain));
    return true;
}

void Tutorial_Obstacle3x::onBoardShuffled() {
    if (shown_.empty())
        return;
    shown_.clear();
    manager().view().hideCursor();
}

void Tutorial_Obstacle3x::onBarrierDamaged(Barrier&, unsigned) {
    finish();
}

bool Tutorial_Obstacle3x::update(float dt) {
    if (!done() && board()) {
        // The spheres may still be appearing when the hint shows.
        if (shown_.empty())
            tryDemonstration();
        else {
            cursor_.update(dt);
            manager().view().showCursor(cursor_.x(), cursor_.y());
        }
    }
    // The base class counts the time down and decides whether the hint goes on.
    return Tutorial_SimpleHint::update(dt);
}

void Tutorial_Obstacle3x::draw(BoardCanvas& canvas) const {
    drawShownChain(canvas, shown_, Tutorial_DragNDrop::kMarkAlpha);
}

} // namespace lv
