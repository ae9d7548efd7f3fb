/*
 * A wave faces direction 0, set in the constructor because the script's one argument gives only
 * the number of plays.
 */
#pragma once
#include "land/DwellerAITask_Play.h"

#include <string>
#include <vector>

namespace lv {

class DwellerAITask_Wave : public DwellerAITask_Play {
public:
    explicit DwellerAITask_Wave(Dweller* o, std::u16string name = u"Wave")
        : DwellerAITask_Play(o, name, AnimWave) {
        direction_ = 0;
    }
    bool start() override;
    bool setArguments(const std::vector<uint32_t>& args, const char16_t* kindName) override;
};

} // namespace lv
