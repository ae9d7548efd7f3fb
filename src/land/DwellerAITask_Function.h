#pragma once
// Base of the tasks a route script can name.
#include "land/DwellerAITask.h"

#include <string>

namespace lv {

class DwellerAITask_Function : public DwellerAITask {
public:
    DwellerAITask_Function(Dweller* owner, std::u16string name)
        : DwellerAITask(owner), name_(std::move(name)) {}
    std::u16string name() const override { return name_; }

protected:
    std::u16string name_;
};

} // namespace lv
