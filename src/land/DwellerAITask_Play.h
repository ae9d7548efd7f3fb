#pragma once
// Plays one animation row for a number of plays: Farm, Sit, Dance, script Talk, Wave.
#include "land/DwellerAITask_Function.h"

#include <string>
#include <vector>

namespace lv {

class DwellerAITask_Play : public DwellerAITask_Function {
public:
    DwellerAITask_Play(Dweller* o, std::u16string name, uint32_t anim)
        : DwellerAITask_Function(o, name), anim_(anim) {}
    float timeEstimate() const override;
    uint32_t startDirection() const override { return direction_; }
    uint32_t endDirection() const override;
    bool start() override;
    bool update(float dt) override;
    uint32_t argumentCount() const override { return 1; }
    bool setArguments(const std::vector<uint32_t>& args, const char16_t* kindName) override;
    uint32_t plays = 1;
    // A fixed length instead of plays (the final celebration's dance and wave), 0: none.
    float fixedLength = 0.0f;

protected:
    virtual void onStart() {}
    virtual void onEnd() {}
    float playLength() const;
    uint32_t anim_;
    uint32_t playedAnim_ = kNoAnim;
    uint32_t direction_ = kNoDirection;
};

} // namespace lv
