#pragma once
// The editor's exchangeable board tools: the select tool (select, band, drag, copy,
// paste, delete, bonus radii) and the placing tools of the EditorEntity family. Every
// board change goes through the board's own operations.
#include "board/BoardSprite.h"
#include "board/SceneManager.h"

#include <cstdint>
#include <vector>

namespace lv {

class BoardCanvas;
class EditorCanvas;
class Entity;

// What a tool needs of the editor around it.
class ToolHost {
public:
    virtual ~ToolHost() = default;
    virtual bool keyHeld(uint32_t virtualKey) const = 0;
    virtual void beep() = 0;
    // The tool asks to be replaced by a new select tool; the editor does it after the
    // tool's current call has returned.
    virtual void requestSelectTool() = 0;
    // The pointer in screen pixels.
    virtual void pointer(int& x, int& y) const = 0;
    virtual std::vector<uint8_t>& clipboard() = 0;
};

class MouseHandler {
public:
    MouseHandler(SceneManager& board, ToolHost& host) : board_(board), host_(host) {}
    virtual ~MouseHandler() = default;
    MouseHandler(const MouseHandler&) = delete;
    MouseHandler& operator=(const MouseHandler&) = delete;

    virtual void onLButtonDown(int, int) {}
    virtual void onLButtonUp(int, int) {}
    virtual void onRButtonDown(int, int) {}
    virtual void onRButtonUp(int, int) {}
    virtual void onMouseMove(int, int) {}
    virtual void onKeyDown(uint32_t) {}
    virtual void drawGdi(EditorCanvas&) {}
    // After the level, its values or the colour count changed.
    virtual void reset() {}
    virtual void drawSprites(BoardCanvas&) {}
    virtual void attach(Point2 position) = 0;
    virtual Point2 getPosition() const = 0;
    virtual bool isSelectTool() const { return false; }

protected:
    SceneManager& board_;
    ToolHost& host_;
};

// The clipboard's bytes for a list of items (spheres, obstacles and indestructible
// obstacles each in list order), and pasting them back. Paste returns the new items.
std::vector<uint8_t> buildClipboard(const std::vector<Entity*>& items);
std::vector<Entity*> pasteClipboardInto(SceneManager& board, const std::vector<uint8_t>& bytes);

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
    BoardSprite ghost_;
    bool pressed_ = false;
};

class EditorEntity_Ball : public EditorEntity {
public:
    EditorEntity_Ball(SceneManager& board, ToolHost& host, uint32_t size, uint32_t colour);
    bool place() override;
    void revert() override;
    void reset() override;
    void setSize(uint32_t size);
    uint32_t size() const { return size_; }
    uint32_t colour() const { return colour_; }

private:
    void refreshGhost();
    uint32_t size_;
    uint32_t colour_;
};

class EditorEntity_Rim : public EditorEntity {
public:
    EditorEntity_Rim(SceneManager& board, ToolHost& host, uint32_t rim);
    bool place() override;
    void revert() override;

private:
    uint32_t rim_;
};

class EditorEntity_Barrier : public EditorEntity {
public:
    EditorEntity_Barrier(SceneManager& board, ToolHost& host, uint32_t kind);
    bool place() override;
    void revert() override;

private:
    uint32_t kind_;
};

class EditorEntity_Bonus : public EditorEntity {
public:
    EditorEntity_Bonus(SceneManager& board, ToolHost& host, uint32_t kind);
    bool place() override;
    void revert() override;

private:
    uint32_t kind_;
};

class EditorEntity_Freeze : public EditorEntity {
public:
    EditorEntity_Freeze(SceneManager& board, ToolHost& host);
    bool place() override;
    void revert() override;
};

// Sphere radii by size, and the reach of an obstacle.
float editorBallRadius(uint32_t size);
inline constexpr float kObstacleReach = 15.0f;

} // namespace lv
