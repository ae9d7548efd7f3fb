#pragma once
// The Knight's timed income, and its step sound while it walks.
#include "land/MenuEntity.h"

namespace lv {

class GameSettings;

class KnightIncome : public MenuEntity {
public:
    KnightIncome(float frequency, const GameSettings& settings);
    void update(float dt, DwellerManager& land) override { step(dt, land, true); }
    void simulate(float dt, DwellerManager& land) override { step(dt, land, false); }
    float countdown() const { return countdown_; }
    void delay(float seconds) { countdown_ += seconds; }

private:
    void step(float dt, DwellerManager& land, bool audible);
    float nextCountdown() const;
    float frequency_;
    float countdown_;
    float soundCountdown_;
};

} // namespace lv
