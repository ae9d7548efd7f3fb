#pragma once
// Keeps the Donkey near the Merchant: following beyond the far distance, waiting inside the near one.
#include "land/MenuEntity.h"

namespace lv {

class GameSettings;

class DonkeyBrain : public MenuEntity {
public:
    explicit DonkeyBrain(const GameSettings& settings);
    void update(float dt, DwellerManager& land) override { step(dt, land, true); }
    void simulate(float dt, DwellerManager& land) override { step(dt, land, false); }
    bool following() const { return following_; }

private:
    void step(float dt, DwellerManager& land, bool audible);
    bool following_ = false;
    bool started_ = false;
    float brayCountdown_;
};

} // namespace lv
