#pragma once
// Points at a silver-rimmed sphere.
#include "tutorial/Tutorial_SphereHint.h"

namespace lv {

class Tutorial_SilverRim : public Tutorial_SphereHint {
public:
    explicit Tutorial_SilverRim(TutorialManager& manager);

protected:
    bool wants(const Ball& ball) const override;
};

} // namespace lv
