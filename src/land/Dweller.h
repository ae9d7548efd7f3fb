#pragma once
// One land character: its definition, where it stands and faces, the animation it
// plays, and the queue of tasks its route script and the land's events fill.
#include "land/DwellerAITask.h"
#include "land/DwellerDefinition.h"
#include "land/DwellerRoute.h"
#include "land/MenuEntity.h"

#include <memory>
#include <string>
#include <vector>

namespace lv {

class DwellerAITask_Rotate;

class Dweller : public MenuEntity {
public:
    Dweller(DwellerManager& land, uint32_t kind, DwellerDefinition def, std::u16string routeName = {});
    ~Dweller() override;

    void simulate(float dt, DwellerManager& land) override;
    void update(float dt, DwellerManager& land) override;
    std::u16string debugText() const override;
    bool isDweller() const override { return true; }

    uint32_t kind() const { return kind_; }
    const char16_t* kindName() const { return kDwellerKindNames[kind_]; }
    const std::u16string& routeName() const { return routeName_; }
    bool isStoryVisitor() const { return !routeName_.empty(); }
    const DwellerDefinition& definition() const { return def_; }
    // People and the donkey are drawn smaller than their sheets, so that they stand in
    // scale with the houses of the painted land; the feet stay on the route point, and
    // clicks, signs and effects follow the drawn picture.
    static constexpr float kPeopleScale = 0.72f;
    float drawScale() const { return scale_; }
    float drawnShiftX() const { return float(def_.shiftX) * scale_; }
    float drawnShiftY() const { return float(def_.shiftY) * scale_; }
    float drawnHalfWidth() const { return float(def_.frameWidth) * 0.5f * scale_; }
    float drawnHalfHeight() const { return float(def_.frameHeight) * 0.5f * scale_; }
    // The drawn picture holds the point.
    bool covers(float x, float y) const;
    // Under the pointer: drawn a little larger, feet in place, so the player sees that a
    // click will reach this character.
    static constexpr float kHoverGrow = 1.12f;
    void setHighlighted(bool on) { highlighted_ = on; }
    bool highlighted() const { return highlighted_; }
    DwellerManager& land() const { return land_; }
    DwellerRoute& route() { return route_; }

    // Animation.
    bool hasAnim(uint32_t a) const { return def_.has(a); }
    const DwellerAnimDef& anim(uint32_t a) const { return def_.anims[a < kAnimKindCount ? a : 0]; }
    uint32_t currentAnim() const { return animKind_; }
    uint32_t currentRow() const { return row_; }
    const LandAnimator& animator() const { return animator_; }
    LandAnimator& animator() { return animator_; }
    // Plays a row of an animation (sequence s of its frame lists) from its start.
    void play(uint32_t a, uint32_t row, uint32_t sequence = 0, bool loop = true);
    // The row of `a` that faces the direction.
    uint32_t rowFor(uint32_t a, uint32_t direction) const { return rowForDirection(direction, anim(a).rows); }
    void setFrozen(bool f) { frozen_ = f; }
    float alpha() const { return alpha_; }
    // Fades towards `target` at `speed` per second.
    void fadeTo(float target, float speed) {
        fadeTarget_ = target;
        fadeSpeed_ = speed;
    }

    // Facing.
    uint32_t facing() const { return facing_; }
    void face(uint32_t direction) {
        if (direction < 8)
            facing_ = direction;
    }
    float speed() const { return def_.speed; }

    // Tasks, run front first. A task made on the fly is handed over: the queue destroys it
    // once it has finished or is cleared away. A task kept elsewhere (a route's, which
    // reuses it every loop) is only referred to and must outlive its place in the queue.
    void queueTask(std::unique_ptr<DwellerAITask> task);
    void queueTask(DwellerAITask& task);
    void pushTask(std::unique_ptr<DwellerAITask> task);
    void pushTask(DwellerAITask& task);
    void restart();
    void clearTasks();
    void interruptCurrent();
    DwellerAITask* currentTask() const { return queue_.empty() ? nullptr : queue_.front().task; }
    size_t queuedTasks() const { return queue_.size(); }
    void updateTasks(float dt);
    bool waveNow(bool rewarded);
    int32_t busy = 0;
    bool ySorted = true;

    // Social state.
    float talkTimer[kDwellerKindCount];
    float conversationTimer = 1.0f;
    Dweller* partner = nullptr;
    float waveTimer = 0.0f;
    uint32_t daysSinceArrival = 0;
    bool news = false;
    float newsCountdown = 0.0f;
    bool hasQuestSign = false;

private:
    struct QueuedTask {
        DwellerAITask* task;
        std::unique_ptr<DwellerAITask> owned; // null: the task is kept elsewhere
    };
    void enqueueBack(QueuedTask entry);
    void enqueueFront(QueuedTask entry);
    // Takes a finished task out of the queue; what the queue owned goes with the result.
    std::unique_ptr<DwellerAITask> dequeue(DwellerAITask* task);
    void advanceTimers(float dt);
    void startFront(float dt);
    void submit();
    QueuedTask makeTurn(uint32_t from, uint32_t to);

    DwellerManager& land_;
    uint32_t kind_;
    float scale_ = 1.0f;
    bool highlighted_ = false;
    DwellerDefinition def_;
    std::u16string routeName_;
    DwellerRoute route_;
    // Front is the running task; kept with room for a long conversation, so queueing allocates nothing.
    std::vector<QueuedTask> queue_;
    std::unique_ptr<DwellerAITask_Rotate> spareTurns_[2];
    uint32_t facing_ = 0;
    uint32_t animKind_ = kNoAnim;
    uint32_t row_ = 0;
    LandAnimator animator_;
    bool frozen_ = false;
    float alpha_ = 1.0f;
    float fadeTarget_ = 1.0f;
    float fadeSpeed_ = 0.0f;
};

} // namespace lv
