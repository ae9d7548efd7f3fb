/*
 * Collects widget boxes as text lines during a turn of the frame loop and writes them out with the
 * screen name and two counters. beginGroup, noteWindow and noteBox append to pending_. endFrame
 * then moves that text to shown_ if a frame was drawn, and clears pending_ in either case. The
 * file is built from shown_ alone, so a turn without drawing repeats the last picture's boxes
 * while the turn counter still advances.
 */
#include "ui/WidgetTrace.h"

#include "data/FileStream.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "ui/GUIWindow.h"
#include "ui/mGUIWidget.h"

#include <cstdio>
#include <cstdlib>

namespace lv {

std::unique_ptr<WidgetTrace> WidgetTrace::fromEnvironment() {
    const char* path = std::getenv("LV_TEST_WIDGETS");
    // A variable that is set but empty counts as off, the same as one that is not set.
    if (!path || !*path)
        return nullptr;
    return std::make_unique<WidgetTrace>(fromUtf8(path));
}

WidgetTrace::WidgetTrace(std::u16string path) : path_(std::move(path)) {}

void WidgetTrace::beginGroup(std::string_view name) {
    // A string_view need not end in a null, so the length is passed along with the pointer. Groups
    // count from 0 again after each endFrame.
    appendFormat(pending_, "window %u %.*s\n", unsigned(groups_++), int(name.size()), name.data());
}

void WidgetTrace::noteWindow(const GUIWindow& window) {
    beginGroup("gui");
    for (size_t i = 0; i < window.widgetCount(); ++i) {
        const mGUIWidget* w = window.widget(i);
        // A widget without an area takes no click.
        if (w->hidden() || w->right() <= w->left() || w->bottom() <= w->top())
            continue;
        appendFormat(pending_, "widget %d %d %d %d %d\n", int(w->id()), int(w->left()), int(w->top()),
                     int(w->right()), int(w->bottom()));
    }
}

void WidgetTrace::noteBox(int32_t id, int left, int top, int right, int bottom) {
    if (right < left || bottom < top)
        return;
    // Inclusive corners become the exclusive right and bottom that noteWindow writes. Columns 10
    // to 19 are written as 10 and 20, and a box with left equal to right is one pixel wide and is
    // kept.
    appendFormat(pending_, "widget %d %d %d %d %d\n", int(id), left, top, right + 1, bottom + 1);
}

std::string WidgetTrace::text(std::string_view screen) const {
    std::string out = "lv-widgets 1\n";
    appendFormat(out, "screen %.*s\nframe %llu\nturn %llu\n", int(screen.size()), screen.data(),
                 static_cast<unsigned long long>(frames_), static_cast<unsigned long long>(turns_));
    out += shown_;
    out += "end\n";
    return out;
}

void WidgetTrace::endFrame(std::string_view screen, bool drawn, uint32_t nowMs) {
    ++turns_;
    if (drawn) {
        ++frames_;
        shown_.swap(pending_);
    }
    pending_.clear();
    groups_ = 0;
    // The unsigned difference stays right when the millisecond clock wraps: from 0xFFFFFFF0 to
    // 0x54 gives 100, which is enough to write. written_ lets the first call through whatever the
    // clock says.
    if (written_ && uint32_t(nowMs - lastWriteMs_) < kWriteIntervalMs)
        return;
    // Noted before the write is tried, so a file that cannot be written is tried and logged once
    // per interval and not on every turn.
    written_ = true;
    lastWriteMs_ = nowMs;
    const std::string out = text(screen);
    FileStream file(path_, FileStream::ModeWrite);
    if (!file.isOpen() || file.write(out.data(), uint32_t(out.size())) != out.size() || !file.close())
        logFormat(u"WidgetTrace::endFrame() - cannot write '%s'", path_.c_str());
}

} // namespace lv
