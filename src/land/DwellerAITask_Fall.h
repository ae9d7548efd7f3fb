/*
 * Declares the fall task, which runs on its own phase timer instead of the base countdown and
 * always begins again at phase 0.
 */
#pragma once
// The Mage's fall into the lake after a teleport went wrong.
#include "land/DwellerAITask.h"

#include <string>

namespace lv {

class DwellerAITask_Fall : public DwellerAITask {
public:
    explicit DwellerAITask_Fall(Dweller* o) : DwellerAITask(o) {}
    uint32_t startDirection() const override { return 0; }
    uint32_t endDirection() const override { return 0; }
    bool start() override;
    bool update(float dt) override;
    void interrupt() override;
    void onFinished() override;
    std::u16string name() const override { return u"Fall"; }
    TaskKind kind() const override { return TaskKind::Fall; }

private:
    // Sets the pose, the position and a fresh phaseLeft_ for the given phase; update adds the
    // carried time afterwards.
    void enterPhase(int phase);
    int phase_ = 0;
    float phaseLeft_ = 0.0f;
};

} // namespace lv
