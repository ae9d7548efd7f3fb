/*
 * Installs a sink on construction that stores each box and returns the current answer, and removes
 * it on destruction. One mutex guards both the answer and the list.
 */
#include "platform/MessageBoxRecorder.h"

namespace lv {

MessageBoxRecorder::MessageBoxRecorder(MessageAnswer answer) : answer_(answer) {
    setMessageBoxSink([this](std::u16string_view text, std::u16string_view caption, MessageIcon icon,
                             MessageButtons buttons) {
        std::lock_guard lock(mutex_);
        // The views are copied into strings, since the caller's text need not outlive the call.
        boxes_.push_back({std::u16string(text), std::u16string(caption), icon, buttons});
        return answer_;
    });
}

MessageBoxRecorder::~MessageBoxRecorder() {
    setMessageBoxSink({});
}

void MessageBoxRecorder::setAnswer(MessageAnswer answer) {
    std::lock_guard lock(mutex_);
    answer_ = answer;
}

std::vector<RecordedMessageBox> MessageBoxRecorder::boxes() const {
    std::lock_guard lock(mutex_);
    return boxes_;
}

} // namespace lv
