#include "land/DwellerAITasks.h"

#include "data/GameSettings.h"
#include "land/BuildingPieces.h"
#include "land/Dweller.h"
#include "land/DwellerManager.h"
#include "land/LandEntities.h"
#include "platform/Log.h"
#include "platform/Random.h"

#include <cmath>

namespace lv {

void addDisposable(Dweller& d, uint32_t animation, float x, float y, float life) {
    DwellerManager& land = d.land();
    land.addEntity(std::make_unique<DisposableEntity>(animation, x, y, life, land.landFrames(animation)));
}

float randomIdlePause(const Dweller& d) {
    const DwellerGlobals& g = d.land().globals();
    return randomMilliseconds(g.minStayIdleTime, g.maxStayIdleTime);
}

// ---- Path ---------------------------------------------------------------------------

float DwellerAITask_Path::timeEstimate() const {
    logFormat(u"%s ai task: AITask_Path time estimate is unknown", owner_ ? owner_->kindName() : u"");
    return -1.0f;
}

uint32_t DwellerAITask_Path::startDirection() const {
    for (size_t i = 1; i < points_.size(); ++i) {
        uint32_t d = directionOf(points_[i].x - points_[i - 1].x, points_[i].y - points_[i - 1].y);
        if (d != kNoDirection)
            return d;
    }
    return kNoDirection;
}

uint32_t DwellerAITask_Path::endDirection() const {
    for (size_t i = points_.size(); i-- > 1;) {
        uint32_t d = directionOf(points_[i].x - points_[i - 1].x, points_[i].y - points_[i - 1].y);
        if (d != kNoDirection)
            return d;
    }
    return kNoDirection;
}

bool DwellerAITask_Path::start() {
    if (points_.empty() || !owner_)
        return false;
    if (!resume_)
        next_ = 0;
    resume_ = false;
    uint32_t d = directionOf(points_[next_].x - owner_->x(), points_[next_].y - owner_->y());
    if (d == kNoDirection)
        d = startDirection();
    // A segment of no length keeps the facing the character had.
    direction_ = d == kNoDirection ? owner_->facing() : d;
    owner_->face(direction_);
    owner_->play(AnimWalk, owner_->rowFor(AnimWalk, direction_));
    return true;
}

bool DwellerAITask_Path::update(float dt) {
    float budget = owner_->speed() * dt;
    while (next_ < points_.size()) {
        float dx = points_[next_].x - owner_->x();
        float dy = points_[next_].y - owner_->y();
        float dist = std::sqrt(dx * dx + dy * dy);
        uint32_t d = directionOf(dx, dy);
        if (d != kNoDirection && d != direction_) {
            direction_ = d;
            owner_->face(d);
            owner_->play(AnimWalk, owner_->rowFor(AnimWalk, d));
        }
        if (dist <= budget) {
            owner_->setPosition(points_[next_].x, points_[next_].y);
            budget -= dist;
            ++next_;
            continue;
        }
        owner_->setPosition(owner_->x() + dx / dist * budget, owner_->y() + dy / dist * budget);
        return true;
    }
    return false;
}

// ---- Placing, standing, waiting ---------------------------------------------------

bool DwellerAITask_SetPosition::setArguments(const std::vector<uint32_t>& a, const char16_t* kind) {
    if (a.size() < 3) {
        logFormat(u"%s waypoints: 'SetPosition' requires 3 params, but %u params found", kind,
                  uint32_t(a.size()));
        return false;
    }
    if (a.size() > 3)
        logFormat(u"Warning: %s waypoints - 'SetPosition' more than 3 arguments found", kind);
    x = float(a[0]);
    y = float(a[1]);
    direction_ = a[2];
    if (direction_ > 7) {
        logFormat(u"%s waypoints: 'SetPosition' 3rd param: invalid direction index", kind);
        direction_ = 0;
    }
    return true;
}

bool DwellerAITask_SetPosition::start() {
    if (!owner_)
        return false;
    owner_->setPosition(x, y);
    owner_->face(direction_);
    return true;
}

bool DwellerAITask_Stay::setArguments(const std::vector<uint32_t>& a, const char16_t* kind) {
    if (a.size() < 2) {
        logFormat(u"%s waypoints: 'Stay' requires 2 params, but %u params found", kind, uint32_t(a.size()));
        return false;
    }
    if (a.size() > 2)
        logFormat(u"Warning: %s waypoints - 'Stay' more than 2 arguments found", kind);
    plays = a[0];
    row = a[1];
    uint32_t rows = owner_ ? owner_->anim(AnimStay).rows : 4;
    if (rows == 0)
        rows = 4;
    if (row >= rows) {
        logFormat(u"%s waypoints: 'Stay' - second argument is the direction index, should be in range [0;%u]",
                  kind, rows - 1);
        row = 0;
    }
    return true;
}

uint32_t DwellerAITask_Stay::startDirection() const {
    if (direction_ != kNoDirection)
        return direction_;
    return row * 2 + 1; // the rows of the four-row Stay face the diagonals
}

float DwellerAITask_Stay::length() const {
    if (fixedLength_ >= 0.0f)
        return fixedLength_;
    return owner_ ? float(plays) * owner_->anim(AnimStay).playLength() : 0.0f;
}

float DwellerAITask_Stay::timeEstimate() const {
    return resume_ ? remaining_ : length();
}

bool DwellerAITask_Stay::start() {
    if (!owner_)
        return false;
    beginCountdown(length());
    if (remaining_ <= 0.0f)
        return false;
    uint32_t dir = startDirection();
    owner_->face(dir);
    owner_->play(AnimStay, owner_->rowFor(AnimStay, dir));
    savedPeriod_ = owner_->animator().period;
    if (owner_->kind() >= KindButterfly1 && owner_->land().globals().butterflyStayFPS > 0)
        owner_->animator().period = 1.0f / float(owner_->land().globals().butterflyStayFPS);
    idle_ = (randomU32() & 1) != 0;
    phase_ = idle_ ? randomIdlePause(*owner_) : owner_->animator().length();
    owner_->animator().holding = idle_;
    return true;
}

bool DwellerAITask_Stay::update(float dt) {
    remaining_ -= dt;
    phase_ -= dt;
    if (phase_ <= 0.0f) {
        idle_ = !idle_;
        owner_->animator().holding = idle_;
        phase_ = idle_ ? randomIdlePause(*owner_) : owner_->animator().length();
    }
    return remaining_ > 0.0f;
}

void DwellerAITask_Stay::onFinished() {
    if (owner_) {
        owner_->animator().holding = false;
        if (savedPeriod_ > 0.0f)
            owner_->animator().period = savedPeriod_;
    }
}

bool DwellerAITask_Wait::setArguments(const std::vector<uint32_t>& a, const char16_t* kind) {
    if (a.size() < 2) {
        logFormat(u"%s waypoints: 'Wait' requires 2 params, but %u params found", kind, uint32_t(a.size()));
        return false;
    }
    if (a.size() > 2)
        logFormat(u"Warning: %s waypoints - 'Wait' more than 2 arguments found", kind);
    milliseconds = a[0];
    direction_ = a[1];
    if (direction_ > 7) {
        logFormat(u"%s waypoints: 'Wait' - second argument is the direction index, should be in range [0;7]",
                  kind);
        direction_ = 0;
    }
    return true;
}

bool DwellerAITask_Wait::start() {
    if (!owner_)
        return false;
    beginCountdown(float(milliseconds) * 0.001f);
    owner_->face(direction_);
    owner_->play(AnimPosition, owner_->rowFor(AnimPosition, direction_));
    owner_->animator().holding = true;
    return true;
}

bool DwellerAITask_Wait::update(float dt) {
    remaining_ -= dt;
    if (remaining_ > 0.0f)
        return true;
    owner_->animator().holding = false;
    return false;
}

// ---- Turning ------------------------------------------------------------------------

void DwellerAITask_Rotate::setDirections(uint32_t from, uint32_t to) {
    from_ = from;
    to_ = to;
    steps_.clear();
    if (from > 7 || to > 7 || from == to)
        return;
    uint32_t up = (to + 8 - from) % 8; // steps by increasing numbers
    int32_t step = up <= 4 ? 1 : -1;   // the shorter side; on a tie, increasing
    uint32_t n = up <= 4 ? up : 8 - up;
    uint32_t d = from;
    for (uint32_t i = 1; i < n; ++i) {
        d = (d + 8 + uint32_t(step + 8)) % 8;
        steps_.push_back(d);
    }
}

float DwellerAITask_Rotate::stepTime() const {
    if (owner_ && owner_->hasAnim(AnimPosition))
        return owner_->anim(AnimPosition).period;
    return 0.15f;
}

float DwellerAITask_Rotate::timeEstimate() const {
    return float(steps_.size() - (step_ < steps_.size() ? step_ : steps_.size())) * stepTime();
}

bool DwellerAITask_Rotate::start() {
    if (!owner_ || from_ > 7 || to_ > 7 || from_ == to_)
        return false;
    step_ = 0;
    resume_ = false;
    if (steps_.empty()) {
        owner_->face(to_);
        return false;
    }
    stepLeft_ = stepTime();
    uint32_t a = owner_->hasAnim(AnimPosition) ? AnimPosition : AnimWalk;
    owner_->face(steps_[0]);
    owner_->play(a, owner_->rowFor(a, steps_[0]));
    return true;
}

bool DwellerAITask_Rotate::update(float dt) {
    stepLeft_ -= dt;
    while (stepLeft_ <= 0.0f) {
        if (++step_ >= steps_.size()) {
            owner_->face(to_);
            return false;
        }
        stepLeft_ += stepTime();
        uint32_t a = owner_->hasAnim(AnimPosition) ? AnimPosition : AnimWalk;
        owner_->face(steps_[step_]);
        owner_->play(a, owner_->rowFor(a, steps_[step_]));
    }
    return true;
}

// ---- Playing an animation -----------------------------------------------------------

namespace {
bool onePlaysArgument(const std::vector<uint32_t>& a, const char16_t* kind, const char16_t* action,
                      uint32_t& plays) {
    if (a.empty()) {
        logFormat(u"%s waypoints: '%s' requires 1 param, but no params found", kind, action);
        return false;
    }
    if (a.size() > 1)
        logFormat(u"Warning! %s waypoints - '%s' more than 1 argument found", kind, action);
    plays = a[0];
    return true;
}
} // namespace

bool DwellerAITask_Play::setArguments(const std::vector<uint32_t>& a, const char16_t* kind) {
    return onePlaysArgument(a, kind, name_.c_str(), plays);
}

float DwellerAITask_Play::playLength() const {
    if (!owner_)
        return 0.0f;
    uint32_t a = playedAnim_ != kNoAnim ? playedAnim_ : anim_;
    float one = owner_->anim(a).playLength();
    if (fixedLength > 0.0f)
        return one > 0.0f ? std::floor(fixedLength / one) * one : fixedLength;
    return float(plays) * one;
}

float DwellerAITask_Play::timeEstimate() const {
    return resume_ ? remaining_ : playLength();
}

uint32_t DwellerAITask_Play::endDirection() const {
    return direction_ != kNoDirection ? direction_ : (owner_ ? owner_->facing() : kNoDirection);
}

bool DwellerAITask_Play::start() {
    if (!owner_)
        return false;
    if (playedAnim_ == kNoAnim)
        playedAnim_ = anim_;
    beginCountdown(playLength());
    if (direction_ != kNoDirection)
        owner_->face(direction_);
    owner_->play(playedAnim_, owner_->rowFor(playedAnim_, owner_->facing()));
    onStart();
    return true;
}

bool DwellerAITask_Play::update(float dt) {
    remaining_ -= dt;
    if (remaining_ > 0.0f)
        return true;
    onEnd();
    return false;
}

void DwellerAITask_Farm::onStart() {
    DwellerManager& land = owner_->land();
    land.setActivityTimer(LastFarming, -remaining_);
    if (LandCanvas* c = land.canvas())
        c->sound(SoundEffect::Farm);
}

void DwellerAITask_Farm::onEnd() {
    DwellerManager& land = owner_->land();
    if (auto* field = static_cast<Sunflowers*>(land.findEntity(Sunflowers::kId)))
        field->grow(land);
    else
        logFormat(u"%s Farm - sunflowers are not found", owner_->kindName());
}

void DwellerAITask_Dance::onStart() {
    owner_->land().setActivityTimer(LastDance, -remaining_);
}

bool DwellerAITask_Wave::setArguments(const std::vector<uint32_t>& a, const char16_t* kind) {
    if (a.empty()) {
        logFormat(u"%s waypoints: 'Wave' requires 1 param, but no params found", kind);
        return false;
    }
    if (a.size() > 1)
        logFormat(u"Warning! %s waypoints - 'Wave' more than 1 argument found", kind);
    plays = a[0];
    if (plays == 0) {
        logFormat(u"Warning! %s waypoints - 'Wave' invalid argument", kind);
        plays = 1;
    }
    return true;
}

bool DwellerAITask_Wave::start() {
    if (!owner_)
        return false;
    if (owner_->hasAnim(AnimWave))
        playedAnim_ = AnimWave;
    else if (owner_->hasAnim(AnimWalk))
        playedAnim_ = AnimWalk;
    else {
        logFormat(u"%s Wave - no wave or walk animation", owner_->kindName());
        return false;
    }
    return DwellerAITask_Play::start();
}

bool DwellerAITask_Talk::setArguments(const std::vector<uint32_t>& a, const char16_t* kind) {
    if (a.empty()) {
        logFormat(u"%s waypoints: 'Talk' requires 2 params, but no params found", kind);
        return false;
    }
    if (a.size() > 2)
        logFormat(u"Warning! %s waypoints - 'Talk' more than 2 arguments found", kind);
    direction_ = a[0];
    if (direction_ > 7) {
        logFormat(u"Warning! %s waypoints - 'Talk' invalid direction index", kind);
        direction_ = 7;
    }
    plays = a.size() > 1 ? a[1] : 0;
    if (plays == 0) {
        logFormat(u"Warning! %s waypoints - 'Talk' invalid second param", kind);
        plays = 1;
    }
    return true;
}

// ---- Conversation bubble ------------------------------------------------------------

namespace {
LandCanvas* canvasOf(Dweller* d) {
    return d ? d->land().canvas() : nullptr;
}
} // namespace

DwellerAITask_TalkSimple::DwellerAITask_TalkSimple(Dweller* o, uint32_t direction)
    : DwellerAITask(o), anim_(AnimTalk), direction_(direction) {
    if (o && !o->hasAnim(AnimTalk) && o->hasAnim(AnimSing))
        anim_ = AnimSing;
    if (o) {
        const DwellerAnimDef& a = o->anim(anim_);
        sequence_ = randomBelow(a.sequenceCount());
        length_ = a.playLength(sequence_);
    }
}

bool DwellerAITask_TalkSimple::start() {
    if (!owner_)
        return false;
    if (!started_ || !resume_)
        remaining_ = length_;
    started_ = true;
    resume_ = false;
    owner_->face(direction_);
    owner_->play(anim_, owner_->rowFor(anim_, direction_), sequence_);
    if (anim_ == AnimSing)
        if (LandCanvas* c = canvasOf(owner_)) {
            c->sound(SoundEffect::Elf);
            addDisposable(*owner_, AnimNotes, owner_->x(), owner_->y() - 31.0f, remaining_);
        }
    return true;
}

bool DwellerAITask_TalkSimple::update(float dt) {
    remaining_ -= dt;
    return remaining_ > 0.0f;
}

// ---- Casting ------------------------------------------------------------------------

bool DwellerAITask_Cast::setArguments(const std::vector<uint32_t>& a, const char16_t* kind) {
    if (a.empty()) {
        logFormat(u"%s waypoints: 'Cast' requires 1 param, but no params found", kind);
        return false;
    }
    if (a.size() > 1)
        logFormat(u"Warning! %s waypoints - 'Cast' more than 1 argument found", kind);
    row = a[0];
    if (row > 1) {
        logFormat(u"%s waypoints - 'Cast' invalid animation row index", kind);
        row = 1;
    }
    return true;
}

float DwellerAITask_Cast::timeEstimate() const {
    if (resume_)
        return remaining_;
    return owner_ ? owner_->anim(AnimCast).playLength() : 0.0f;
}

bool DwellerAITask_Cast::start() {
    if (!owner_)
        return false;
    beginCountdown(owner_->anim(AnimCast).playLength());
    effectDone_ = false;
    owner_->land().setActivityTimer(rain_ ? LastRain : LastFirework, -remaining_);
    owner_->face(startDirection());
    owner_->play(AnimCast, row < owner_->anim(AnimCast).rows ? row : 0, 0, false);
    return true;
}

bool DwellerAITask_Cast::update(float dt) {
    remaining_ -= dt;
    const DwellerAnimDef& a = owner_->anim(AnimCast);
    if (!effectDone_ && remaining_ <= 7.0f * a.period) {
        effectDone_ = true;
        DwellerManager& land = owner_->land();
        if (LandCanvas* c = land.canvas()) {
            if (!rain_) {
                c->sound(SoundEffect::Salute);
                static const float kOffsets[2][3][2] = {{{120, -119}, {154, -81}, {83, -67}},
                                                        {{-53, -133}, {-19, -95}, {-90, -81}}};
                float pause = float(land.globals().salutePause) * 0.001f;
                for (int i = 0; i < 3; ++i) {
                    auto burst = std::make_unique<DisposableEntity>(
                        AnimCastSalute, owner_->x() + kOffsets[row][i][0], owner_->y() + kOffsets[row][i][1],
                        0.0f, land.landFrames(AnimCastSalute));
                    if (i == 0)
                        land.addEntity(std::move(burst));
                    else
                        land.addEntity(std::make_unique<DelayAdd>(std::move(burst), pause * float(i)));
                }
            }
        }
        if (rain_)
            land.addEntity(std::make_unique<RainCloud>(land.landFrames(AnimCastCloud)));
        land.payIncome(IncomeMage, owner_);
    }
    return remaining_ > 0.0f;
}

// ---- Teleport and fall ------------------------------------------------------------

bool DwellerAITask_Teleport::setArguments(const std::vector<uint32_t>& a, const char16_t* kind) {
    if (a.size() < 2) {
        logFormat(u"%s waypoints: 'Teleport' requires 2 params, but %u params found", kind,
                  uint32_t(a.size()));
        return false;
    }
    if (a.size() > 2)
        logFormat(u"Warning! %s waypoints - 'Teleport' more than 2 arguments found", kind);
    x = float(a[0]);
    y = float(a[1]);
    return true;
}

float DwellerAITask_Teleport::timeEstimate() const {
    if (!owner_)
        return 0.0f;
    return 2.0f * owner_->anim(AnimTeleport).playLength() + 1.0f;
}

bool DwellerAITask_Teleport::start() {
    if (!owner_)
        return false;
    destX_ = x;
    destY_ = y;
    badLuck_ = false;
    if (!forced && !owner_->isStoryVisitor() &&
        randomBelow(100) < uint32_t(owner_->land().globals().mageBadLuck)) {
        badLuck_ = true;
        destX_ = 213.0f;
        destY_ = 302.0f;
    }
    phase_ = 0;
    phaseLeft_ = owner_->anim(AnimTeleport).playLength();
    owner_->face(0);
    owner_->play(AnimTeleport, 0, 0, false);
    return true;
}

bool DwellerAITask_Teleport::update(float dt) {
    phaseLeft_ -= dt;
    if (phaseLeft_ > 0.0f)
        return true;
    DwellerManager& land = owner_->land();
    if (phase_ == 0) {
        if (LandCanvas* c = land.canvas()) {
            const float sx = owner_->drawnShiftX(), sy = owner_->drawnShiftY();
            addDisposable(*owner_, AnimCastPortal, owner_->x() + sx, owner_->y() + sy);
            addDisposable(*owner_, AnimCastPortal, destX_ + sx, destY_ + sy);
            c->sound(SoundEffect::TeleportAppear);
        }
        owner_->fadeTo(0.0f, 1000.0f);
        phase_ = 1;
        phaseLeft_ = 1.0f;
        return true;
    }
    if (phase_ == 1) {
        if (vanish) {
            land.removeEntity(owner_);
            return false;
        }
        owner_->setPosition(destX_, destY_);
        owner_->fadeTo(1.0f, 1000.0f);
        owner_->play(AnimTeleport, 1, 0, false);
        if (LandCanvas* c = land.canvas())
            c->sound(SoundEffect::TeleportDisappear);
        phase_ = 2;
        phaseLeft_ = owner_->anim(AnimTeleport).playLength();
        return true;
    }
    if (badLuck_) {
        // The fall runs after this task ends: it is pushed behind it.
        owner_->pushTask(std::make_unique<DwellerAITask_Fall>(owner_));
    }
    return false;
}

void DwellerAITask_Fall::enterPhase(int phase) {
    phase_ = phase;
    const DwellerAnimDef& fall = owner_->anim(AnimFall);
    switch (phase) {
    case 0:
        owner_->setPosition(213.0f, 302.0f);
        owner_->face(0);
        owner_->play(AnimPosition, 0);
        owner_->ySorted = false;
        owner_->setDepth(310);
        phaseLeft_ = 0.3f;
        break;
    case 1:
        owner_->play(AnimFall, 0, 0, false);
        phaseLeft_ = fall.playLength() + 0.2f;
        break;
    case 2:
        owner_->play(AnimFall, fall.rows > 1 ? 1 : 0);
        phaseLeft_ = 1.42f;
        break;
    case 3: {
        const float sx = owner_->drawnShiftX(), sy = owner_->drawnShiftY();
        owner_->setPosition(213.0f - sx, 373.0f - sy);
        owner_->play(AnimWaterTeleport, 0, 0, false);
        owner_->setFrozen(true);
        DwellerManager& land = owner_->land();
        if (LandCanvas* c = land.canvas()) {
            c->sound(SoundEffect::Splash);
            land.addEntity(std::make_unique<WaterWaves>(225.0f, 373.0f, land.landFrames(AnimWaves)));
            addDisposable(*owner_, AnimSplash, 213.0f, 370.5f);
        }
        phaseLeft_ = 1.0f;
        break;
    }
    case 4:
        owner_->setFrozen(false);
        phaseLeft_ = owner_->anim(AnimWaterTeleport).playLength();
        break;
    default:
        break;
    }
}

bool DwellerAITask_Fall::start() {
    if (!owner_)
        return false;
    enterPhase(0);
    return true;
}

bool DwellerAITask_Fall::update(float dt) {
    if (phase_ == 2)
        owner_->setPosition(owner_->x(), owner_->y() + 50.0f * dt);
    phaseLeft_ -= dt;
    while (phaseLeft_ <= 0.0f) {
        if (phase_ >= 4)
            return false;
        float carry = phaseLeft_;
        enterPhase(phase_ + 1);
        phaseLeft_ += carry;
    }
    return true;
}

void DwellerAITask_Fall::interrupt() {
    DwellerAITask::interrupt();
    owner_->ySorted = true;
}

void DwellerAITask_Fall::onFinished() {
    owner_->setFrozen(false);
    owner_->ySorted = true;
    owner_->animator().reset();
}

// ---- Disappear, silence, income -------------------------------------------------------

bool DwellerAITask_Disappear::setArguments(const std::vector<uint32_t>& a, const char16_t* kind) {
    if (a.size() < 3) {
        logFormat(u"%s waypoints: 'Disappear' requires 3 params, but %u params found", kind,
                  uint32_t(a.size()));
        return false;
    }
    if (a.size() > 3)
        logFormat(u"Warning! %s waypoints - 'Disappear' more than 3 arguments found", kind);
    seconds = float(a[0]) * 0.001f;
    if (a[0] == 0) {
        logFormat(u"%s waypoints - 'Disappear' time can not be negative (1st param)", kind);
        seconds = 1.0f;
    }
    direction_ = a[1];
    if (direction_ > 7) {
        logFormat(u"%s waypoints - 'Disappear' invalid direction index (2nd param)", kind);
        direction_ = 7;
    }
    water = a[2] != 0;
    return true;
}

float DwellerAITask_Disappear::timeEstimate() const {
    return 4.5f + seconds;
}

bool DwellerAITask_Disappear::start() {
    if (!owner_)
        return false;
    ++owner_->busy;
    phase_ = 0;
    phaseLeft_ = 1.5f;
    if (water) {
        owner_->play(AnimStay, owner_->rowFor(AnimStay, owner_->facing()));
        if (auto* door = static_cast<Building_Door*>(owner_->land().findEntity(LandEntityId::MineDoor)))
            door->open();
        owner_->fadeTo(0.0f, 1.0f / 3.0f);
    } else {
        owner_->play(AnimWalk, owner_->rowFor(AnimWalk, owner_->facing()));
        owner_->fadeTo(1.0f / 3.0f, (2.0f / 3.0f) / 1.5f);
    }
    return true;
}

bool DwellerAITask_Disappear::update(float dt) {
    phaseLeft_ -= dt;
    if (phaseLeft_ > 0.0f)
        return true;
    switch (phase_) {
    case 0:
        owner_->fadeTo(0.0f, 1.0f / 1.5f);
        phase_ = 1;
        phaseLeft_ = 1.5f;
        return true;
    case 1:
        phase_ = 2;
        phaseLeft_ = seconds;
        return true;
    case 2:
        owner_->face(direction_);
        owner_->play(AnimStay, owner_->rowFor(AnimStay, direction_));
        owner_->fadeTo(1.0f, 1.0f / 1.5f);
        phase_ = 3;
        phaseLeft_ = 1.5f;
        return true;
    default:
        --owner_->busy;
        return false;
    }
}

bool DwellerAITask_SilenceAdj::start() {
    if (owner_)
        owner_->busy += begin_ ? 1 : -1;
    return false; // done at once
}

bool DwellerAITask_SilenceAdj::update(float) {
    logFormat(u"%s waypoints - SilenceAdj task update called!", owner_ ? owner_->kindName() : u"");
    return false;
}

bool DwellerAITask_Income::setArguments(const std::vector<uint32_t>& a, const char16_t* kind) {
    if (a.size() > 1)
        logFormat(u"Warning! %s waypoints - 'Income' more than one argument found", kind);
    delayMs = a.empty() ? 0 : a[0];
    return true;
}

bool DwellerAITask_Income::start() {
    if (!owner_)
        return false;
    DwellerManager& land = owner_->land();
    auto income = std::make_unique<DwellerIncome>(income_, owner_->kind());
    if (delayMs > 0)
        land.addEntity(std::make_unique<DelayAdd>(std::move(income), float(delayMs) * 0.001f));
    else
        land.addEntity(std::move(income));
    return false;
}

// ---- The Donkey ---------------------------------------------------------------------

bool DwellerAITask_Follow::start() {
    if (!owner_ || !leader_)
        return false;
    uint32_t d = directionOf(leader_->x() - owner_->x(), leader_->y() - owner_->y());
    owner_->face(d);
    owner_->play(AnimWalk, owner_->rowFor(AnimWalk, owner_->facing()));
    return true;
}

bool DwellerAITask_Follow::update(float dt) {
    float dx = leader_->x() - owner_->x(), dy = leader_->y() - owner_->y();
    float dist = std::sqrt(dx * dx + dy * dy);
    if (dist <= 0.0f)
        return true;
    uint32_t d = directionOf(dx, dy);
    if (d != owner_->facing()) {
        owner_->face(d);
        owner_->play(AnimWalk, owner_->rowFor(AnimWalk, d));
    }
    float step = std::min(dist, owner_->speed() * dt);
    owner_->setPosition(owner_->x() + dx / dist * step, owner_->y() + dy / dist * step);
    return true;
}

bool DwellerAITask_StayTillCalled::start() {
    if (!owner_)
        return false;
    owner_->face(direction_);
    owner_->play(AnimStay, owner_->rowFor(AnimStay, owner_->facing()));
    idle_ = false;
    phase_ = owner_->animator().length();
    return true;
}

bool DwellerAITask_StayTillCalled::update(float dt) {
    phase_ -= dt;
    if (phase_ <= 0.0f) {
        idle_ = !idle_;
        owner_->animator().holding = idle_;
        phase_ = idle_ ? 2.0f * randomIdlePause(*owner_) : owner_->animator().length();
    }
    return true;
}

void DonkeyBrain::step(float dt, DwellerManager& land, bool audible) {
    Dweller* donkey = land.findCharacter(KindDonkey);
    Dweller* merchant = land.findCharacter(KindMerchant);
    if (!donkey || !merchant)
        return;
    const DwellerGlobals& g = land.globals();
    if (!started_) {
        started_ = true;
        donkey->setPosition(merchant->x() - 4.0f, merchant->y() + 4.0f);
        donkey->clearTasks();
        donkey->pushTask(std::make_unique<DwellerAITask_StayTillCalled>(donkey, merchant->facing()));
        donkey->restart();
    }
    float dx = merchant->x() - donkey->x(), dy = merchant->y() - donkey->y();
    float dist = std::sqrt(dx * dx + dy * dy);
    if (!following_ && dist > float(g.donkeyMaxDistance)) {
        following_ = true;
        donkey->clearTasks();
        donkey->pushTask(std::make_unique<DwellerAITask_Follow>(donkey, merchant));
        donkey->restart();
    } else if (following_ && dist < float(g.donkeyMinDistance)) {
        following_ = false;
        donkey->clearTasks();
        donkey->pushTask(std::make_unique<DwellerAITask_StayTillCalled>(donkey, donkey->facing()));
        donkey->restart();
    }
    brayCountdown_ -= dt;
    if (brayCountdown_ < 0.0f) {
        brayCountdown_ = randomSoundPause(land.settings(), u"DonkeySoundPause");
        if (audible)
            if (LandCanvas* c = land.canvas())
                c->sound(SoundEffect::Donkey);
    }
}

// ---- Route actions ------------------------------------------------------------------

namespace {
constexpr const char16_t* kActions[] = {u"SetPosition",
                                        u"Stay",
                                        u"Wait",
                                        u"Farm",
                                        u"Sit",
                                        u"Dance",
                                        u"Rotate",
                                        u"Talk",
                                        u"Wave",
                                        u"CastFirework",
                                        u"CastRain",
                                        u"Teleport",
                                        u"Disappear",
                                        u"StartSilence",
                                        u"EndSilence",
                                        u"IncomeMerchantMarket",
                                        u"IncomeMerchantCastle",
                                        u"IncomeTrollBridge",
                                        u"IncomeDwarfMine",
                                        u"IncomeDwarfDoor"};
} // namespace

bool isRouteAction(std::u16string_view name) {
    for (const char16_t* a : kActions)
        if (name == a)
            return true;
    return false;
}

std::unique_ptr<DwellerAITask> makeRouteTask(std::u16string_view n, Dweller* o) {
    if (n == u"SetPosition")
        return std::make_unique<DwellerAITask_SetPosition>(o);
    if (n == u"Stay")
        return std::make_unique<DwellerAITask_Stay>(o);
    if (n == u"Wait")
        return std::make_unique<DwellerAITask_Wait>(o);
    if (n == u"Farm")
        return std::make_unique<DwellerAITask_Farm>(o);
    if (n == u"Sit")
        return std::make_unique<DwellerAITask_Sit>(o);
    if (n == u"Dance")
        return std::make_unique<DwellerAITask_Dance>(o);
    if (n == u"Rotate") {
        auto r = std::make_unique<DwellerAITask_Rotate>(o);
        r->fromScript = true;
        return r;
    }
    if (n == u"Talk")
        return std::make_unique<DwellerAITask_Talk>(o);
    if (n == u"Wave")
        return std::make_unique<DwellerAITask_Wave>(o);
    if (n == u"CastFirework")
        return std::make_unique<DwellerAITask_Cast>(o, false);
    if (n == u"CastRain")
        return std::make_unique<DwellerAITask_Cast>(o, true);
    if (n == u"Teleport")
        return std::make_unique<DwellerAITask_Teleport>(o);
    if (n == u"Disappear")
        return std::make_unique<DwellerAITask_Disappear>(o);
    if (n == u"StartSilence")
        return std::make_unique<DwellerAITask_SilenceAdj>(o, true);
    if (n == u"EndSilence")
        return std::make_unique<DwellerAITask_SilenceAdj>(o, false);
    uint32_t income = IncomeMerchantMarket;
    for (uint32_t k = 0; k < kIncomeKindCount; ++k)
        if (n == kIncomeNames[k])
            income = k;
    return std::make_unique<DwellerAITask_Income>(o, std::u16string(n), income);
}

std::unique_ptr<DwellerAITask> makePathTask(std::vector<LandPoint> points, bool reversed, Dweller* owner) {
    if (reversed)
        std::reverse(points.begin(), points.end());
    return std::make_unique<DwellerAITask_Path>(owner, std::move(points));
}

} // namespace lv
