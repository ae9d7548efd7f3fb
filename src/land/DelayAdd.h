#pragma once
// Adds its payload when its countdown ends.
#include "land/MenuEntity.h"

#include <memory>

namespace lv {

class DelayAdd : public MenuEntity {
public:
    DelayAdd(std::unique_ptr<MenuEntity> payload, float delay);
    void update(float dt, DwellerManager& land) override;
    void simulate(float dt, DwellerManager& land) override { update(dt, land); }

private:
    std::unique_ptr<MenuEntity> payload_;
    float delay_;
};

} // namespace lv
