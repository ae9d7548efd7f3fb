/*
 * Declares the turn task, which holds its two end directions and the list of directions between
 * them.
 */
#pragma once
#include "land/DwellerAITask_Function.h"

#include <vector>

namespace lv {

class DwellerAITask_Rotate : public DwellerAITask_Function {
public:
    // A turn passes at most three directions on its way.
    explicit DwellerAITask_Rotate(Dweller* o) : DwellerAITask_Function(o, u"Rotate") { steps_.reserve(3); }
    DwellerAITask_Rotate(Dweller* o, uint32_t from, uint32_t to) : DwellerAITask_Function(o, u"Rotate") {
        steps_.reserve(3);
        setDirections(from, to);
    }
    // Can be called again for a reused task. Equal directions, or one above 7, leave no steps, and
    // start then refuses to run.
    void setDirections(uint32_t from, uint32_t to);
    uint32_t startDirection() const override { return from_; }
    uint32_t endDirection() const override { return to_; }
    float timeEstimate() const override;
    bool start() override;
    bool update(float dt) override;
    // Script arguments are accepted and ignored; the directions come from setDirections.
    bool setArguments(const std::vector<uint32_t>&, const char16_t*) override { return true; }
    TaskKind kind() const override { return TaskKind::Turn; }
    bool fromScript = false;

private:
    float stepTime() const;
    std::vector<uint32_t> steps_; // the intermediate directions
    uint32_t from_ = kNoDirection, to_ = kNoDirection;
    // Index into steps_ of the direction now shown; start resets it, so an interrupted turn begins
    // again.
    size_t step_ = 0;
    float stepLeft_ = 0.0f;
};

} // namespace lv
