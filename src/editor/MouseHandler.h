#pragma once
// The editor's exchangeable board tools share this base: the select tool
// (DefaultMouseHandler) and the placing tools of the EditorEntity family. Every board
// change goes through the board's own operations.
#include "board/BoardSprite.h"
#include "board/SceneManager.h"
#include "editor/ToolHost.h"

#include <cstdint>

namespace lv {

class BoardCanvas;
class EditorCanvas;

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

} // namespace lv
