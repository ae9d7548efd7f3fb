#pragma once
// An indestructible obstacle: it blocks link lines but never takes damage.
#include "board/Entity.h"

namespace lv {

class InvBarrier : public Entity {
public:
    InvBarrier(SceneManager& owner, float x, float y);
    void update(float dt) override;
    // Level end: the obstacle fades out.
    void startFading() { fading_ = true; }

private:
    bool fading_ = false;
};

} // namespace lv
