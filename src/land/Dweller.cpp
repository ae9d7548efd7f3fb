#include "land/Dweller.h"

#include "land/DwellerAITasks.h"
#include "land/DwellerManager.h"
#include "platform/Log.h"
#include "platform/Text.h"

#include <algorithm>

namespace lv {

namespace {
// A route of tasks that all end at once (placing, paying) must not spin a frame forever.
constexpr int kMaxTasksPerFrame = 64;
} // namespace

Dweller::Dweller(DwellerManager& land, uint32_t kind, DwellerDefinition def, std::u16string routeName)
    : MenuEntity(LandEntityId::FirstDweller + kind, 0), land_(land),
      kind_(kind < kDwellerKindCount ? kind : 0), def_(std::move(def)), routeName_(std::move(routeName)) {
    queue_.reserve(64);
    for (auto& spare : spareTurns_)
        spare = std::make_unique<DwellerAITask_Rotate>(this);
    for (float& t : talkTimer)
        t = 1000.0f;
    waveTimer = float(land.globals().minWaveInterval);
    // The dragon is as big as its rock; butterflies are small already.
    scale_ = kind_ <= KindMage || kind_ == KindDonkey ? kPeopleScale : 1.0f;
    setPosition(float(def_.shiftX), float(def_.shiftY));
    if (def_.has(AnimStay))
        play(AnimStay, 0);
}

Dweller::~Dweller() {
    clearTasks();
}

// Out-of-range requests are bent to fit: row 9 of 8 becomes row 7, and an unknown sequence becomes
// sequence 0. The animator keeps a pointer into def_, so the definition's sequences must stay put
// while it plays.
void Dweller::play(uint32_t a, uint32_t row, uint32_t sequence, bool loop) {
    const DwellerAnimDef& d = anim(a);
    animKind_ = a;
    row_ = row < d.rows ? row : (d.rows ? d.rows - 1 : 0);
    animator_ = LandAnimator{};
    animator_.period = d.period;
    animator_.loop = loop;
    animator_.frames = d.columns ? d.columns : 1;
    if (!d.sequences.empty())
        animator_.order = &d.sequences[sequence < d.sequences.size() ? sequence : 0];
}

// ---- Task queue ---------------------------------------------------------------------

namespace {
// Values of 8 and up are no direction and never call for a turn.
bool needsTurn(uint32_t a, uint32_t b) {
    return a < 8 && b < 8 && a != b && !directionsAdjacent(a, b);
}
} // namespace

Dweller::QueuedTask Dweller::makeTurn(uint32_t from, uint32_t to) {
    // Turns come with every loop of a route: two kept ones serve, so walking allocates nothing.
    for (auto& spare : spareTurns_) {
        DwellerAITask* kept = spare.get();
        if (std::none_of(queue_.begin(), queue_.end(),
                         [kept](const QueuedTask& q) { return q.task == kept; })) {
            spare->setDirections(from, to);
            return {kept, nullptr};
        }
    }
    auto turn = std::make_unique<DwellerAITask_Rotate>(this, from, to);
    DwellerAITask* task = turn.get();
    return {task, std::move(turn)};
}

void Dweller::queueTask(std::unique_ptr<DwellerAITask> task) {
    if (!task)
        return;
    DwellerAITask* t = task.get();
    enqueueBack({t, std::move(task)});
}

void Dweller::queueTask(DwellerAITask& task) {
    enqueueBack({&task, nullptr});
}

void Dweller::pushTask(std::unique_ptr<DwellerAITask> task) {
    if (!task)
        return;
    DwellerAITask* t = task.get();
    enqueueFront({t, std::move(task)});
}

void Dweller::pushTask(DwellerAITask& task) {
    enqueueFront({&task, nullptr});
}

void Dweller::enqueueBack(QueuedTask entry) {
    DwellerAITask* task = entry.task;
    uint32_t a = queue_.empty() ? facing_ : queue_.back().task->endDirection();
    if (a == kNoDirection)
        a = facing_;
    if (task->kind() == TaskKind::Turn) {
        auto* turn = static_cast<DwellerAITask_Rotate*>(task);
        if (turn->fromScript)
            turn->setDirections(a, (a + 4) % 8);
    } else if (needsTurn(a, task->startDirection()) && (hasAnim(AnimWalk) || hasAnim(AnimPosition))) {
        queue_.push_back(makeTurn(a, task->startDirection()));
    }
    queue_.push_back(std::move(entry));
}

void Dweller::enqueueFront(QueuedTask entry) {
    if (!queue_.empty()) {
        uint32_t back = queue_.front().task->startDirection();
        uint32_t end = entry.task->endDirection();
        if (needsTurn(end, back) && (hasAnim(AnimWalk) || hasAnim(AnimPosition))) {
            queue_.insert(queue_.begin(), makeTurn(end, back));
        }
    }
    queue_.insert(queue_.begin(), std::move(entry));
}

std::unique_ptr<DwellerAITask> Dweller::dequeue(DwellerAITask* task) {
    // A task may have changed the queue while it ran: look for it rather than at the front.
    auto it =
        std::find_if(queue_.begin(), queue_.end(), [task](const QueuedTask& q) { return q.task == task; });
    if (it == queue_.end())
        return nullptr;
    std::unique_ptr<DwellerAITask> owned = std::move(it->owned);
    queue_.erase(it);
    return owned;
}

void Dweller::restart() {
    if (queue_.empty())
        return;
    uint32_t b = queue_.front().task->startDirection();
    if (needsTurn(facing_, b) && (hasAnim(AnimWalk) || hasAnim(AnimPosition))) {
        queue_.insert(queue_.begin(), makeTurn(facing_, b));
    }
    startFront(0.0f);
}

// Must come before pushTask(), while the task to be resumed is still at the front. A countdown
// task with 2 of 5 seconds left then continues from 2 when started again.
void Dweller::interruptCurrent() {
    if (DwellerAITask* t = currentTask())
        t->interrupt();
}

void Dweller::clearTasks() {
    // Destroying may not reach back into the queue: take each task out first.
    while (!queue_.empty()) {
        std::unique_ptr<DwellerAITask> owned = std::move(queue_.back().owned);
        queue_.pop_back();
    }
}

void Dweller::startFront(float dt) {
    // Starts the front task and gives it the frame's time; finished ones make way.
    for (int guard = 0; guard < kMaxTasksPerFrame; ++guard) {
        if (queue_.empty()) {
            DwellerAITask* next = route_.advance(land_);
            if (!next)
                return;
            queueTask(*next);
        }
        DwellerAITask* t = queue_.front().task;
        bool running = t->start() && t->update(dt);
        if (running)
            return;
        std::unique_ptr<DwellerAITask> finished = dequeue(t);
        t->onFinished();
    }
}

void Dweller::updateTasks(float dt) {
    if (queue_.empty()) {
        startFront(dt);
        return;
    }
    DwellerAITask* t = queue_.front().task;
    if (t->update(dt))
        return;
    std::unique_ptr<DwellerAITask> finished = dequeue(t);
    t->onFinished();
    finished.reset();
    startFront(dt);
}

bool Dweller::waveNow(bool rewarded) {
    if (kind_ > KindDragon)
        return false;
    if (DwellerAITask* t = currentTask()) {
        TaskKind k = t->kind();
        if (k == TaskKind::Turn || k == TaskKind::Fall || k == TaskKind::Teleport || k == TaskKind::Cast)
            return false;
    }
    if (rewarded && !land_.simulating() && !isStoryVisitor())
        if (LandCanvas* c = land_.canvas())
            c->sound(SoundEffect(uint32_t(SoundEffect::ClickMerchant) + kind_));
    interruptCurrent();
    auto owned = std::make_unique<DwellerAITask_Wave>(this, u"Wave(code)");
    DwellerAITask_Wave* wave = owned.get();
    wave->plays = 1;
    pushTask(std::move(owned));
    for (const QueuedTask& q : queue_)
        if (q.task != wave && q.task->timeEstimate() < 0.0f)
            logFormat(u"%s AI: time estimate unknown while adding phrase animation", kindName());
    restart();
    waveTimer = 0.0f;
    return true;
}

// ---- Frame ----------------------------------------------------------------------------

void Dweller::advanceTimers(float dt) {
    for (float& t : talkTimer)
        t += dt;
    waveTimer += dt;
    // A negative value means a conversation is running: -3 ends after three seconds. The partner
    // is cleared only after the Elf's income, which depends on it.
    if (conversationTimer < 0.0f) {
        conversationTimer += dt;
        if (conversationTimer >= 0.0f) {
            if (kind_ == KindElf && partner)
                land_.payIncome(IncomeElfSing, this);
            partner = nullptr;
        }
    }
    if (fadeSpeed_ > 0.0f) {
        if (alpha_ < fadeTarget_)
            alpha_ = std::min(fadeTarget_, alpha_ + fadeSpeed_ * dt);
        else
            alpha_ = std::max(fadeTarget_, alpha_ - fadeSpeed_ * dt);
    }
}

// News time runs down without waving or being reset, so the first visible update may wave at once.
void Dweller::simulate(float dt, DwellerManager&) {
    if (news && daysSinceArrival >= 1 && daysSinceArrival <= 3)
        newsCountdown -= dt;
    updateTasks(dt);
    if (!frozen_)
        animator_.advance(dt);
    advanceTimers(dt);
}

void Dweller::update(float dt, DwellerManager& land) {
    if (news && daysSinceArrival >= 1 && daysSinceArrival <= 3) {
        newsCountdown -= dt;
        if (newsCountdown <= 0.0f) {
            if (waveTimer >= float(land.globals().minWaveInterval))
                waveNow(false);
            // The countdown restarts even when the wave was refused or came too soon, so the next
            // try waits a full period.
            newsCountdown = float(land.globals().plotWavePeriod);
        }
    }
    updateTasks(dt);
    // Freezing holds the picture only; tasks and timers go on.
    if (!frozen_)
        animator_.advance(dt);
    advanceTimers(dt);
    submit();
}

void Dweller::submit() {
    LandCanvas* c = land_.canvas();
    if (!c || animKind_ == kNoAnim)
        return;
    LandSprite s;
    s.picture = LandPicture::Dweller;
    s.index = kind_;
    s.anim = animKind_;
    s.row = row_;
    s.frame = animator_.frame();
    const float grow = highlighted_ ? kHoverGrow : 1.0f;
    s.x = x_ + drawnShiftX() * grow;
    s.y = y_ + drawnShiftY() * grow;
    s.scale = scale_ * grow;
    s.alpha = alpha_;
    s.depth = depth_;
    c->sprite(s);
}

bool Dweller::covers(float x, float y) const {
    const float cx = x_ + drawnShiftX(), cy = y_ + drawnShiftY();
    const float hw = drawnHalfWidth(), hh = drawnHalfHeight();
    return x >= cx - hw && x <= cx + hw && y >= cy - hh && y <= cy + hh;
}

std::u16string Dweller::debugText() const {
    DwellerAITask* t = currentTask();
    return t ? t->name() : std::u16string();
}

} // namespace lv
