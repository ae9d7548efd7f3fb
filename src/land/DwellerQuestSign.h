#pragma once
// The question mark above a character that has news.
#include "land/MenuEntity.h"

namespace lv {

class DwellerQuestSign : public MenuEntity {
public:
    DwellerQuestSign(uint32_t kind, uint32_t frames);
    void update(float dt, DwellerManager& land) override;

private:
    uint32_t kind_;
    LandAnimator anim_;
};

} // namespace lv
