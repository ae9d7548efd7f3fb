#pragma once
#include "board/ChainLink.h"

#include <vector>

namespace lv {

// Told once per completed chain, before its spheres leave the board.
class ChainEventListener {
public:
    virtual ~ChainEventListener() = default;
    virtual void onChainCompleted(const std::vector<ChainLink>& chain) = 0;
};

} // namespace lv
