#pragma once
// Stands playing "Stay" in one row, with random idle pauses between plays.
#include "land/DwellerAITask_Function.h"

#include <string>
#include <vector>

namespace lv {

class DwellerAITask_Stay : public DwellerAITask_Function {
public:
    explicit DwellerAITask_Stay(Dweller* o, std::u16string name = u"Stay")
        : DwellerAITask_Function(o, name) {}
    float timeEstimate() const override;
    uint32_t startDirection() const override;
    uint32_t endDirection() const override { return startDirection(); }
    bool start() override;
    bool update(float dt) override;
    void onFinished() override;
    uint32_t argumentCount() const override { return 2; }
    bool setArguments(const std::vector<uint32_t>& args, const char16_t* kindName) override;
    // A conversation's listener: a fixed length facing the speaker.
    void setFixed(float length, uint32_t direction) {
        fixedLength_ = length;
        direction_ = direction;
    }
    uint32_t plays = 1;
    uint32_t row = 0;

private:
    float length() const;
    float fixedLength_ = -1.0f;
    uint32_t direction_ = kNoDirection;
    float phase_ = 0.0f;
    bool idle_ = false;
    float savedPeriod_ = 0.0f;
};

} // namespace lv
