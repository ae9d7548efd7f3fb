#pragma once
#include <cstdint>

namespace lv {

// Picks the colours of new spheres.
class BallColorGenerator {
public:
    virtual ~BallColorGenerator() = default;
    virtual uint32_t nextColour() = 0;
    virtual void onChainResolved() {}
};

} // namespace lv
