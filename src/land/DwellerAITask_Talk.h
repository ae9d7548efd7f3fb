#pragma once
// The script's "Talk": talking alone facing a direction.
#include "land/DwellerAITask_Play.h"

#include <vector>

namespace lv {

class DwellerAITask_Talk : public DwellerAITask_Play {
public:
    explicit DwellerAITask_Talk(Dweller* o) : DwellerAITask_Play(o, u"Talk(wp)", AnimTalk) {}
    uint32_t argumentCount() const override { return 2; }
    bool setArguments(const std::vector<uint32_t>& args, const char16_t* kindName) override;
};

} // namespace lv
