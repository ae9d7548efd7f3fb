#pragma once
namespace lv {

class Ball;
class Barrier;

// Told about the board's items as play goes on. Listeners are not owned by the board
// and remove themselves before they are destroyed.
class SceneEventListener {
public:
    virtual ~SceneEventListener() = default;
    // A sphere has been put into its slot (dealing, respawn, shuffle).
    virtual void onBallAdded(Ball& /*ball*/) {}
    // An obstacle took damage, including the hit that destroyed it.
    virtual void onBarrierDamaged(Barrier& /*barrier*/, unsigned /*damage*/) {}
    // An appear effect has put its spheres into their slots (candidates may change).
    virtual void onSpheresLanded() {}
};

} // namespace lv
