#pragma once
// Falling leaves and jumping fish appear at random pauses; never while a day is fast-forwarded.
#include "land/MenuEntity.h"

namespace lv {

class EntityEmitter : public MenuEntity {
public:
    enum Kind { Leaves, Fishes };
    EntityEmitter(Kind kind, float x, float y);
    void update(float dt, DwellerManager& land) override;
    float countdown() const { return countdown_; }

private:
    float randomPause(bool first) const;
    Kind kind_;
    float countdown_;
};

} // namespace lv
