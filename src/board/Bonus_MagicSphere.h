#pragma once
#include "board/Bonus.h"

namespace lv {

// Joins spheres of any colour while in a chain; firing does nothing more.
class Bonus_MagicSphere : public Bonus {
public:
    Bonus_MagicSphere(Ball& sphere, float lifetime);
    void fire(uint32_t strength) override;
    BonusKind kind() const override { return BonusMagicSphere; }
    bool update(float dt) override;
    void draw(BoardCanvas& canvas) const override;
    void onDestroyedOnSphere() override;
    bool fired() const { return fired_; }

private:
    bool fired_ = false;
};

} // namespace lv
