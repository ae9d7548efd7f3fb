#pragma once
// The select tool: select, band, drag, copy, paste, delete, bonus radii.
#include "editor/MouseHandler.h"

#include <cstdint>
#include <vector>

namespace lv {

class Entity;

class DefaultMouseHandler : public MouseHandler {
public:
    DefaultMouseHandler(SceneManager& board, ToolHost& host) : MouseHandler(board, host) {}

    void onLButtonDown(int x, int y) override;
    void onLButtonUp(int x, int y) override;
    void onRButtonDown(int x, int y) override;
    void onRButtonUp(int x, int y) override;
    void onMouseMove(int x, int y) override;
    void onKeyDown(uint32_t key) override;
    void drawGdi(EditorCanvas& canvas) override;
    void reset() override { selection_.clear(); }
    void attach(Point2) override {}
    Point2 getPosition() const override;
    bool isSelectTool() const override { return true; }

    void selectAll();
    void copySelection();
    void pasteClipboard();
    void deleteSelection();
    void recolourSelection(uint32_t colour);
    void setRimOnSelection(uint32_t rim);
    void setObstacleKindOnSelection(uint32_t kind);
    void freezeSelection();

    const std::vector<Entity*>& selection() const { return selection_; }
    int mode() const { return mode_; }
    bool showRadii() const { return showRadii_; }

    // The first sphere containing the point, else the first obstacle, else the first
    // indestructible obstacle within reach.
    static Entity* itemAt(const SceneManager& board, int x, int y);

private:
    void toggle(Entity* item);
    bool selected(const Entity* item) const;

    std::vector<Entity*> selection_;
    int mode_ = 0; // 0 idle, 1 band, 2 drag
    int anchor_[2] = {0, 0};
    int corner_[2] = {0, 0};
    bool showRadii_ = false;
};

} // namespace lv
