/*
 * Declares one task for both ends of a silence; the constructor's flag picks the name and the sign
 * of the change.
 */
#pragma once
#include "land/DwellerAITask_Function.h"

namespace lv {

class DwellerAITask_SilenceAdj : public DwellerAITask_Function {
public:
    DwellerAITask_SilenceAdj(Dweller* o, bool begin)
        : DwellerAITask_Function(o, begin ? u"StartSilence" : u"EndSilence"), begin_(begin) {}
    bool start() override;
    bool update(float) override;
    TaskKind kind() const override { return TaskKind::Silence; }

private:
    bool begin_;
};

} // namespace lv
