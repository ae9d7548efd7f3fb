#pragma once
// What the board needs from the screen that plays it: the level timer, the pointer,
// the level context's totals and the end of the level. Every operation does nothing by
// default so that tests and tools implement only what they watch.
#include "board/BoardTypes.h"

namespace lv {

class BoardHost {
public:
    virtual ~BoardHost() = default;
    // The Time bonus; the host caps at the level's full time.
    virtual void addTime(float /*seconds*/) {}
    // The pointer is moved onto a sphere picked through its line.
    virtual void setCursorPosition(float /*x*/, float /*y*/) {}
    // The pointer in board pixels; false when unknown.
    virtual bool pointerPosition(float& /*x*/, float& /*y*/) const { return false; }
    virtual void addLevelTotals(const ResourceSet& /*gain*/) {}
    // The last rim is gone.
    virtual void onLevelWon() {}
    // The level-end effects have finished.
    virtual void onLevelOver() {}
    // The chain length shown beside the cursor.
    virtual void onChainLength(uint32_t /*length*/) {}
};

} // namespace lv
