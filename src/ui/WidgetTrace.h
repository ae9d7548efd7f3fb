#pragma once
// Test hook, off unless LV_TEST_WIDGETS names a file: the windows that draw in a frame
// note the boxes of their shown widgets, and the frame loop writes the current screen's
// name, a frame counter and those boxes into that file, so that a scripted player
// driving the real window can aim at widgets and tell a live game from a stuck one.
// The file is replaced atomically, at most every kWriteIntervalMs. Never used by a
// player's game.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace lv {

class GUIWindow;

class WidgetTrace {
public:
    static constexpr uint32_t kWriteIntervalMs = 100;

    // The hook named by the environment, or null when it is off.
    static std::unique_ptr<WidgetTrace> fromEnvironment();
    // The hook of the running game (set by its owner), or null.
    static WidgetTrace* current() { return current_; }
    static void setCurrent(WidgetTrace* trace) { current_ = trace; }

    explicit WidgetTrace(std::u16string path);

    // A window drew: its shown widgets, in its hit-test order, form the next group.
    void noteWindow(const GUIWindow& window);
    // One box of the editor's own toolkit (inclusive corners), in the current group.
    void noteBox(int32_t id, int left, int top, int right, int bottom);
    // Starts a group for boxes that are not widgets of a GUIWindow.
    void beginGroup(std::string_view name);

    // Once per turn of the frame loop. drawn: a frame was drawn since the last call (the
    // noted boxes are the new picture's); otherwise the last boxes stay. Writes when
    // kWriteIntervalMs have passed since the last write.
    void endFrame(std::string_view screen, bool drawn, uint32_t nowMs);

    // The file's text as it would be written now (exposed for tests).
    std::string text(std::string_view screen) const;

private:
    static inline WidgetTrace* current_ = nullptr;
    std::u16string path_;
    std::string pending_;
    std::string shown_;
    uint64_t turns_ = 0;
    uint64_t frames_ = 0;
    uint32_t groups_ = 0;
    uint32_t lastWriteMs_ = 0;
    bool written_ = false;
};

} // namespace lv
