#pragma once
// Classes 10 and 11: a sphere that froze from the start (10) or during play (11).
#include "tutorial/Tutorial_SimpleHint.h"

namespace lv {

class Tutorial_FrozenSpheres : public Tutorial_SimpleHint {
public:
    explicit Tutorial_FrozenSpheres(TutorialManager& manager, bool fromStart = true);
    void start() override;
    bool update(float dt) override;

private:
    bool look();
    bool fromStart_;
};

} // namespace lv
