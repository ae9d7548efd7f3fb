#pragma once
// A resource icon and its amount floating up from an income.
#include "land/MenuEntity.h"

#include <string>

namespace lv {

class ResourcePopupLabel : public MenuEntity {
public:
    ResourcePopupLabel(float x, float y, uint32_t resource, uint32_t amount);
    void update(float dt, DwellerManager& land) override;
    void simulate(float dt, DwellerManager& land) override;

private:
    uint32_t resource_;
    std::u16string text_;
    float life_ = 3.0f;
};

} // namespace lv
