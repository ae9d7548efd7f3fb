/*
 * Declares the walking task, which keeps its own list of points and reports an unknown length.
 */
#pragma once
#include "land/DwellerAITask.h"

#include <string>
#include <vector>

namespace lv {

class DwellerAITask_Path : public DwellerAITask {
public:
    DwellerAITask_Path(Dweller* owner, std::vector<LandPoint> points)
        : DwellerAITask(owner), points_(std::move(points)) {}
    float timeEstimate() const override;
    // Both directions come from the points alone, not from where the character stands, and are
    // kNoDirection if no segment has a direction.
    uint32_t startDirection() const override;
    uint32_t endDirection() const override;
    bool start() override;
    bool update(float dt) override;
    std::u16string name() const override { return u"Path"; }
    TaskKind kind() const override { return TaskKind::Path; }
    const std::vector<LandPoint>& points() const { return points_; }

private:
    std::vector<LandPoint> points_;
    // Reset by start unless the task is being resumed.
    size_t next_ = 0;
    uint32_t direction_ = kNoDirection;
};

} // namespace lv
