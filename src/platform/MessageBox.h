#pragma once
// Message boxes without a window system: a box goes to the sink a test or tool installed,
// else to the system box the windowing layer installed, else to the log and stderr with
// the default answer. So rules that may ask the player (a failed save) need no device.
#include <functional>
#include <optional>
#include <string_view>

namespace lv {

enum class MessageIcon { None, Error, Warning, Information };
enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MessageAnswer { Ok, Cancel, Yes, No };
// Shows a message box. Headless, or when a box cannot be shown, the text goes to the
// log and stderr and the default answer (Ok; Cancel where there is one) comes back.
// Shown above the game window while one exists, so that it cannot hide behind a
// fullscreen picture. Main thread (the window system's rule for boxes with a parent).
MessageAnswer messageBox(std::u16string_view text, std::u16string_view caption,
                         MessageIcon icon = MessageIcon::None, MessageButtons buttons = MessageButtons::Ok);

// Replaces the system box (tests, tools). An empty function restores it.
using MessageBoxSink = std::function<MessageAnswer(std::u16string_view text, std::u16string_view caption,
                                                   MessageIcon icon, MessageButtons buttons)>;
void setMessageBoxSink(MessageBoxSink sink);

// The windowing layer's box; no answer means it could not show one (headless, or the
// window system refused), and the box is reported as unshown instead.
using SystemMessageBox = std::optional<MessageAnswer> (*)(std::u16string_view text,
                                                          std::u16string_view caption, MessageIcon icon,
                                                          MessageButtons buttons);
void setSystemMessageBox(SystemMessageBox box);

} // namespace lv
