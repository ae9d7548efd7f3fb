#pragma once
// What a land character does, one task at a time. Route scripts name most tasks
// (their nodes own them and reuse them every loop); conversations, waves and turns make
// tasks on the fly and hand them to the character's queue (Dweller::queueTask).
#include "land/LandTypes.h"

#include <cstdint>
#include <string>
#include <vector>

namespace lv {

class Dweller;

enum class TaskKind : uint8_t { Other, Path, Turn, Fall, Teleport, Cast, Silence };

class DwellerAITask {
public:
    explicit DwellerAITask(Dweller* owner) : owner_(owner) {}
    virtual ~DwellerAITask() = default;
    DwellerAITask(const DwellerAITask&) = delete;
    DwellerAITask& operator=(const DwellerAITask&) = delete;

    // Remaining length in seconds; -1 when the task cannot know it.
    virtual float timeEstimate() const { return remaining_; }
    virtual uint32_t startDirection() const { return kNoDirection; }
    virtual uint32_t endDirection() const { return kNoDirection; }
    // False when there is nothing to do: the task is dropped at once.
    virtual bool start() = 0;
    virtual void interrupt() { resume_ = true; }
    // False once finished.
    virtual bool update(float dt) = 0;
    virtual std::u16string name() const = 0;
    virtual void onFinished() {}
    virtual uint32_t argumentCount() const { return 0; }
    // Checks and keeps a script's arguments; false drops the action.
    virtual bool setArguments(const std::vector<uint32_t>& args, const char16_t* kindName) {
        (void)args, (void)kindName;
        return true;
    }
    virtual TaskKind kind() const { return TaskKind::Other; }

    void setOwner(Dweller* d) { owner_ = d; }
    Dweller* owner() const { return owner_; }

protected:
    // Starts the countdown of a task of fixed length, or resumes what was left.
    void beginCountdown(float length) {
        if (!resume_ || remaining_ <= 0.0f)
            remaining_ = length;
        resume_ = false;
    }

    Dweller* owner_;
    float remaining_ = 0.0f;
    bool resume_ = false;
};

} // namespace lv
