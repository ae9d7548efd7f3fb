#pragma once
// What a board tool needs of the editor around it.

#include <cstdint>
#include <vector>

namespace lv {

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

} // namespace lv
