#pragma once
// A destructible obstacle. Its stored word holds the type in the low half and the
// hits already taken in the high half.
#include "board/Entity.h"

namespace lv {

class Barrier : public Entity {
public:
    static uint32_t hitsForType(uint32_t type) { return type == 0 ? 3u : type == 1 ? 5u : 0u; }

    Barrier(SceneManager& owner, uint32_t word, float x, float y);

    uint32_t remaining() const { return remaining_; }
    uint32_t type() const { return type_; }
    // The word the levels file stores for this obstacle as it is now.
    uint32_t word() const { return ((hitsForType(type_) - remaining_) << 16) | type_; }
    // Takes d hits (never below 0), starts its effect and tells the scene's listeners.
    void damage(uint32_t d);

private:
    void refreshFrame();
    uint32_t remaining_;
    uint32_t type_;
};

} // namespace lv
