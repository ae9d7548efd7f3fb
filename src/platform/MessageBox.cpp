/*
 * Passes a box down a chain whose stages are read afresh for each call, so either can be swapped
 * at run time. The sink is a std::function and needs a mutex; the system box is a plain function
 * pointer, for which an atomic is enough. An empty optional from the system box falls through to
 * the report and the default answer.
 */
#include "platform/MessageBox.h"

#include "platform/Log.h"
#include "platform/Text.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <string>

namespace lv {
namespace {

std::mutex g_sinkMutex;
MessageBoxSink g_sink;
std::atomic<SystemMessageBox> g_systemBox{nullptr};

MessageAnswer defaultAnswer(MessageButtons buttons) {
    switch (buttons) {
    case MessageButtons::Ok:
        return MessageAnswer::Ok;
    case MessageButtons::YesNo:
        // With no Cancel among the buttons, No is the answer that declines.
        return MessageAnswer::No;
    default:
        return MessageAnswer::Cancel;
    }
}

void reportUnshown(std::u16string_view text, std::u16string_view caption) {
    std::u16string t(text), c(caption);
    logFormat(u"messageBox() - %s: %s", c.c_str(), t.c_str());
    // A mirrored log has just put the box on standard error.
    if (logMirror())
        return;
    std::string line = toUtf8(c) + ": " + toUtf8(t) + "\n";
    std::fputs(line.c_str(), stderr);
}

} // namespace

void setMessageBoxSink(MessageBoxSink sink) {
    std::lock_guard lock(g_sinkMutex);
    g_sink = std::move(sink);
}

void setSystemMessageBox(SystemMessageBox box) {
    g_systemBox.store(box);
}

MessageAnswer messageBox(std::u16string_view text, std::u16string_view caption, MessageIcon icon,
                         MessageButtons buttons) {
    {
        std::unique_lock lock(g_sinkMutex);
        if (g_sink) {
            // The sink runs as a copy with the lock released, so one that calls messageBox or
            // setMessageBoxSink itself does not deadlock.
            MessageBoxSink sink = g_sink;
            lock.unlock();
            return sink(text, caption, icon, buttons);
        }
    }
    if (SystemMessageBox box = g_systemBox.load())
        if (std::optional<MessageAnswer> answer = box(text, caption, icon, buttons))
            return *answer;
    reportUnshown(text, caption);
    return defaultAnswer(buttons);
}

} // namespace lv
