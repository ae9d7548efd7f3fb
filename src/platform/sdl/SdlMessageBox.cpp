/*
 * Shows a blocking message box through SDL and turns the pressed button into a MessageAnswer.
 * installSystemMessageBox hands showSystemBox to the platform layer as the box to use. The window
 * code stores its SDL window through setMessageBoxParent, and showSystemBox reads it back when it
 * builds a box. An empty optional means that no question was put, either for want of a display or
 * because SDL failed.
 */
#include "platform/Log.h"
#include "platform/Text.h"
#include "platform/Window.h"
#include "platform/sdl/PlatformInternal.h"

#include <SDL.h>
#include <atomic>
#include <cstdlib>
#include <optional>
#include <string>
#include <strings.h>

namespace lv {
namespace {

// Does not keep the window alive: whoever destroys the window has to clear this first, as
// Window::Impl::destroyWindow does.
std::atomic<SDL_Window*> g_parent{nullptr};

// SDL writes one of these ids into pressed; they start at 0, so -1 stays free for "no button".
enum ButtonId { kOk = 0, kCancel = 1, kYes = 2, kNo = 3 };

bool isHeadlessDriver(const char* name) {
    return name && (strcasecmp(name, "dummy") == 0 || strcasecmp(name, "offscreen") == 0);
}

// A box needs a display; under the test drivers the attempt would only fail (or,
// through a helper program, wait for a person).
bool headless() {
    // Once video runs, the driver in use decides; the environment is consulted only before that.
    if (SDL_WasInit(SDL_INIT_VIDEO))
        return isHeadlessDriver(SDL_GetCurrentVideoDriver());
    if (isHeadlessDriver(std::getenv("SDL_VIDEODRIVER")))
        return true;
    // An empty variable counts as unset, and one set variable is enough: DISPLAY="" with
    // WAYLAND_DISPLAY="wayland-0" is not headless.
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return !(x11 && *x11) && !(wayland && *wayland);
}

uint32_t iconFlags(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Error:
        return SDL_MESSAGEBOX_ERROR;
    case MessageIcon::Warning:
        return SDL_MESSAGEBOX_WARNING;
    case MessageIcon::Information:
        return SDL_MESSAGEBOX_INFORMATION;
    case MessageIcon::None:
        break;
    }
    return 0;
}

} // namespace

namespace detail {
SDL_Window* messageBoxParent() {
    return g_parent.load();
}
void setMessageBoxParent(SDL_Window* window) {
    g_parent.store(window);
}
} // namespace detail

namespace {

std::optional<MessageAnswer> showSystemBox(std::u16string_view text, std::u16string_view caption,
                                           MessageIcon icon, MessageButtons buttons) {
    if (headless())
        return std::nullopt;

    // The single button takes both keys, so Return and Escape both answer Ok.
    const SDL_MessageBoxButtonData ok[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, kOk, "OK"}};
    const SDL_MessageBoxButtonData okCancel[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, kOk, "OK"},
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, kCancel, "Cancel"}};
    const SDL_MessageBoxButtonData yesNo[] = {{SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, kYes, "Yes"},
                                              {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, kNo, "No"}};
    // Escape belongs to Cancel here, so No has no key of its own.
    const SDL_MessageBoxButtonData yesNoCancel[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, kYes, "Yes"},
        {0, kNo, "No"},
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, kCancel, "Cancel"}};
    // The box data holds bare pointers into these strings, so both must live until
    // SDL_ShowMessageBox returns.
    const std::string text8 = toUtf8(text);
    const std::string caption8 = toUtf8(caption);
    SDL_MessageBoxData data{};
    data.flags = iconFlags(icon) | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT;
    data.window = detail::messageBoxParent();
    data.title = caption8.c_str();
    data.message = text8.c_str();
    switch (buttons) {
    case MessageButtons::Ok:
        data.numbuttons = 1;
        data.buttons = ok;
        break;
    case MessageButtons::OkCancel:
        data.numbuttons = 2;
        data.buttons = okCancel;
        break;
    case MessageButtons::YesNo:
        data.numbuttons = 2;
        data.buttons = yesNo;
        break;
    case MessageButtons::YesNoCancel:
        data.numbuttons = 3;
        data.buttons = yesNoCancel;
        break;
    }
    int pressed = -1;
    if (SDL_ShowMessageBox(&data, &pressed) != 0) {
        logFormat(u"messageBox() - the box could not be shown: %S", SDL_GetError());
        return std::nullopt;
    }
    // Closing a YesNo box by its frame leaves pressed at -1, matches no id and answers No; the
    // same on YesNoCancel answers Cancel.
    switch (pressed) {
    case kOk:
        return MessageAnswer::Ok;
    case kYes:
        return MessageAnswer::Yes;
    case kNo:
        return MessageAnswer::No;
    default:
        // Cancel, or the box was closed through its frame.
        return buttons == MessageButtons::Ok      ? MessageAnswer::Ok
               : buttons == MessageButtons::YesNo ? MessageAnswer::No
                                                  : MessageAnswer::Cancel;
    }
}

} // namespace

void installSystemMessageBox() {
    setSystemMessageBox(&showSystemBox);
}

} // namespace lv
