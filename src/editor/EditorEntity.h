#pragma once
// The base of the placing tools: a see-through ghost follows the pointer, a click
// places the item, a right click takes it away again.
#include "board/BoardSprite.h"
#include "editor/MouseHandler.h"

namespace lv {

class EditorEntity : public MouseHandler {
public:
    // The ghost is see-through, so that it never passes for an item on the board (a
    // refused placement leaves it where the item would have gone).
    static constexpr float kGhostAlpha = 0.6f;
    EditorEntity(SceneManager& board, ToolHost& host) : MouseHandler(board, host) {
        ghost_.alpha = kGhostAlpha;
    }
    void onLButtonDown(int, int) override { pressed_ = true; }
    void onLButtonUp(int x, int y) override;
    void onRButtonUp(int, int) override { revert(); }
    void onMouseMove(int x, int y) override;
    void attach(Point2 position) override;
    Point2 getPosition() const override { return {ghost_.x, ghost_.y}; }
    void drawSprites(BoardCanvas& canvas) override;

    virtual bool place() = 0;
    virtual void revert() = 0;
    const BoardSprite& ghost() const { return ghost_; }

protected:
    // True when a circle of radius r at (x, y) comes too close to a sphere (r + its
    // radius) or, with checkObstacles, to an obstacle centre (r + 15).
    static bool crowded(const SceneManager& board, float x, float y, float r, bool checkObstacles);

    BoardSprite ghost_;
    bool pressed_ = false;
};

} // namespace lv
