#pragma once
// Records every message box while it lives and answers them without showing any.
// Tests and tools use it to check which boxes a flow would show.
#include "platform/MessageBox.h"

#include <mutex>
#include <string>
#include <vector>

namespace lv {

struct RecordedMessageBox {
    std::u16string text;
    std::u16string caption;
    MessageIcon icon;
    MessageButtons buttons;
};

class MessageBoxRecorder {
public:
    explicit MessageBoxRecorder(MessageAnswer answer = MessageAnswer::Ok);
    ~MessageBoxRecorder();
    MessageBoxRecorder(const MessageBoxRecorder&) = delete;
    MessageBoxRecorder& operator=(const MessageBoxRecorder&) = delete;

    // The answer given to the boxes that follow.
    void setAnswer(MessageAnswer answer);
    std::vector<RecordedMessageBox> boxes() const;

private:
    mutable std::mutex mutex_;
    MessageAnswer answer_;
    std::vector<RecordedMessageBox> boxes_;
};

} // namespace lv
