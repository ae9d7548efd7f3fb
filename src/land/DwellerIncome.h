#pragma once
// Pays one income for a character on its first update.
#include "land/MenuEntity.h"

namespace lv {

class DwellerIncome : public MenuEntity {
public:
    DwellerIncome(uint32_t income, uint32_t kind);
    void update(float dt, DwellerManager& land) override;
    void simulate(float dt, DwellerManager& land) override { update(dt, land); }

private:
    uint32_t income_;
    uint32_t kind_;
};

} // namespace lv
