#pragma once
// A sphere hint that waits until the board is whole and holds a sphere it wants; of
// several it points at the one its window leaves the play clearest around.
#include "tutorial/Tutorial_SimpleHint.h"

namespace lv {

class Ball;

class Tutorial_SphereHint : public Tutorial_SimpleHint {
public:
    Tutorial_SphereHint(uint32_t classNumber, TutorialManager& manager, uint32_t endFlags,
                        const char16_t* key)
        : Tutorial_SimpleHint(classNumber, manager, endFlags), key_(key) {}
    void start() override;
    bool update(float dt) override;

protected:
    virtual bool wants(const Ball& ball) const = 0;
    // Points at the best sphere wanted, once the board is whole.
    void choose();

private:
    const char16_t* key_;
};

} // namespace lv
