#pragma once
// "Obstacle3Hint" at the three-hit obstacle near the point "Obstacle3"; once the three
// spheres at "Obstacle3Sphere1".."3" are on the board, the drawn cursor shows the chain
// through them. It ends as soon as any obstacle takes damage.
#include "tutorial/Tutorial_DragNDrop.h"
#include "tutorial/Tutorial_SimpleHint.h"
#include "tutorial/VirtualCursorPath.h"

namespace lv {

class Tutorial_Obstacle3x : public Tutorial_SimpleHint {
public:
    static constexpr float kFindDistance = 15.0f;

    explicit Tutorial_Obstacle3x(TutorialManager& manager);
    ~Tutorial_Obstacle3x() override;

    void start() override;
    void onBarrierDamaged(Barrier& barrier, unsigned damage) override;
    bool update(float dt) override;
    void draw(BoardCanvas& canvas) const override;

    bool demonstrating() const { return !shown_.empty(); }

private:
    // Starts the cursor when the three spheres are on the board.
    bool tryDemonstration();

    VirtualCursorPath cursor_;
    std::vector<ShownSphere> shown_;
    float points_[3][2] = {};
    bool havePoints_ = false;
};

} // namespace lv
