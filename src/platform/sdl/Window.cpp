#include "platform/Window.h"
#include "platform/Thread.h"

#include "platform/LanternIcon.h"
#include "platform/Log.h"
#include "platform/WindowSize.h"
#include "platform/sdl/EventTranslator.h"
#include "platform/sdl/PlatformInternal.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <cstdlib>
#if defined(LV_HAVE_X11)
#include <X11/Xlib.h>
#endif
#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#ifndef LV_APP_ID
#define LV_APP_ID "lanternvale"
#endif

namespace lv {
namespace {

constexpr char kAppId[] = LV_APP_ID;

void setHints() {
    // No capture while a button is held: the game expects mouse positions inside the
    // window only (its drags end at the edge).
    SDL_SetHint(SDL_HINT_MOUSE_AUTO_CAPTURE, "0");
    // A double click is a second press within 500 ms and a 4 x 4 pixel square of the
    // first (EventTranslatorTest, DoubleAndTripleClick).
    SDL_SetHint(SDL_HINT_MOUSE_DOUBLE_CLICK_TIME, "500");
    SDL_SetHint(SDL_HINT_MOUSE_DOUBLE_CLICK_RADIUS, "2");
    // A click into the inactive window activates it and is delivered.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // The window's class (X11) and application id (Wayland) are the desktop entry's id,
    // so that the desktop shows the launcher's name and icon for it. SDL reads them from
    // the environment when the video starts; a value the player set is kept.
    setenv("SDL_VIDEO_X11_WMCLASS", kAppId, 0);
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", kAppId, 0);
    // Controller events always arrive; the translator drops them while another window
    // has the keyboard (SDL would also drop them headless, where no window ever has it).
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
}

constexpr char kNoDisplay[] = "no display to open the window on: neither DISPLAY nor WAYLAND_DISPLAY is set";

bool isSet(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

bool noDisplay() {
    return !isSet("DISPLAY") && !isSet("WAYLAND_DISPLAY");
}

// Why SDL found no desktop: none is named, or the one named does not answer.
std::string noDesktop() {
    if (noDisplay())
        return kNoDisplay;
    const char* named = isSet("WAYLAND_DISPLAY") ? "WAYLAND_DISPLAY" : "DISPLAY";
    return std::string("no display to open the window on: the desktop ") + named + "=" + std::getenv(named) +
           " does not answer";
}

// The drivers SDL falls back to when no desktop answers: they draw into memory only.
// Tests and tools ask for them by name; a player's start must not end up there.
bool showsNothing(const char* driver) {
    if (!driver || (std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0))
        return false;
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    return !asked || std::strstr(asked, driver) == nullptr;
}

void applyIcon(SDL_Window* window, const std::vector<uint32_t>& given, int givenSize) {
    constexpr int kLanternSize = 32;
    const bool own = !given.empty() && givenSize > 0 && given.size() == size_t(givenSize) * size_t(givenSize);
    std::vector<uint32_t> pixels = own ? given : makeLanternIcon(kLanternSize);
    const int size = own ? givenSize : kLanternSize;
    SDL_Surface* icon =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), size, size, 32, size * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!icon)
        return; // cosmetic
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}

// The size the X server gives the window. A fullscreen request that no window manager
// carries out (none running, or one that refuses) leaves the window as it was, while SDL
// already reports the desktop's size and keeps doing so: only the server knows.
#if defined(LV_HAVE_X11)
bool x11Info(SDL_Window* window, SDL_SysWMinfo& info) {
    SDL_VERSION(&info.version);
    return SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11 && info.info.x11.display;
}

// A window manager announces itself with a window on the root's _NET_SUPPORTING_WM_CHECK.
bool windowManagerRuns(Display* display) {
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None)
        return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const int rc = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False,
                                      AnyPropertyType, &type, &format, &count, &after, &data);
    const bool found = rc == Success && data && count == 1;
    if (data)
        XFree(data);
    return found;
}
#endif

// Without a window manager nobody carries out a fullscreen request: the window is made
// to cover its display here, as SDL already believes it does.
void coverDisplayWithoutWindowManager(SDL_Window* window) {
#if defined(LV_HAVE_X11)
    SDL_SysWMinfo info;
    if (!x11Info(window, info) || windowManagerRuns(info.info.x11.display))
        return;

    SDL_Rect bounds;
    if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window)), &bounds) != 0 || bounds.w <= 0 ||
        bounds.h <= 0)
        return;
    XMoveResizeWindow(info.info.x11.display, info.info.x11.window, bounds.x, bounds.y, unsigned(bounds.w),
                      unsigned(bounds.h));
    XRaiseWindow(info.info.x11.display, info.info.x11.window);
    XFlush(info.info.x11.display);
#else
    (void)window;
#endif
}

bool x11WindowSize(SDL_Window* window, int& width, int& height) {
#if defined(LV_HAVE_X11)
    SDL_SysWMinfo info;
    if (!x11Info(window, info))
        return false;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes) ||
        attributes.width <= 0 || attributes.height <= 0)
        return false;
    width = attributes.width;
    height = attributes.height;
    return true;
#else
    (void)window;
    (void)width;
    (void)height;
    return false;
#endif
}

} // namespace

struct Window::Impl : EventTranslatorHost {
    explicit Impl(WindowListener& l) : listener(l) {}

    bool hasInputFocus() const override {
        return window && (SDL_GetWindowFlags(window) & SDL_WINDOW_INPUT_FOCUS) != 0;
    }
    void openController(int deviceIndex) override {
        SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
        if (!pad) {
            logFormat(u"Window - could not open game controller %d: %S", deviceIndex, SDL_GetError());
            return;
        }
        const char* name = SDL_GameControllerName(pad);
        logFormat(u"Window - game controller connected: %S", name ? name : "unnamed");
        controllers.push_back(pad);
    }
    void closeController(int32_t instanceId) override {
        SDL_GameController* pad = SDL_GameControllerFromInstanceID(instanceId);
        auto at = std::find(controllers.begin(), controllers.end(), pad);
        if (!pad || at == controllers.end())
            return;
        logFormat(u"Window - game controller disconnected");
        controllers.erase(at);
        SDL_GameControllerClose(pad);
    }
    void warpPointer(int x, int y) override {
        if (window)
            SDL_WarpMouseInWindow(window, x, y);
    }
    void clientSize(int& width, int& height) const override {
        width = height = 0;
        if (window)
            SDL_GetWindowSize(window, &width, &height);
    }
    void closeControllers() {
        for (SDL_GameController* pad : controllers)
            SDL_GameControllerClose(pad);
        controllers.clear();
        if (padsStarted)
            SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        padsStarted = false;
    }

    void destroyWindow() {
        if (!window)
            return;
        if (detail::messageBoxParent() == window)
            detail::setMessageBoxParent(nullptr);
        setKeyStateSource(nullptr);
        SDL_DestroyWindow(window);
        window = nullptr;
    }

    bool isFullscreen() const { return window && (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0; }
    // The windowed client size follows the player's resizing; it is read back whenever
    // the window leaves windowed mode, so that fullscreen can return to it.
    void noteWindowedSize() {
        if (!window || isFullscreen())
            return;
        WindowSize now;
        SDL_GetWindowSize(window, &now.width, &now.height);
        if (now.width > 0 && now.height > 0)
            windowed = now;
    }

    WindowListener& listener;
    std::vector<uint32_t> icon;
    int iconSize = 0;
    WindowSize windowed{kPictureWidth, kPictureHeight};
    SDL_Window* window = nullptr;
    std::unique_ptr<EventTranslator> translator;
    uint32_t closeEvent = 0;
    bool videoStarted = false;
    bool padsStarted = false;
    std::vector<SDL_GameController*> controllers;
    std::string failure;
};

Window::Window(WindowListener& listener) : impl_(std::make_unique<Impl>(listener)) {}

Window::~Window() {
    impl_->closeControllers();
    impl_->destroyWindow();
    if (impl_->videoStarted)
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::create(const char* title, bool fullscreen, WindowSize remembered) {
    if (impl_->window)
        return true;
    impl_->failure.clear();
    setHints();
    if (!impl_->videoStarted) {
        // SDL frees the per-thread state of threads it did not start only when told.
        setThreadExitHook(&SDL_TLSCleanup);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            impl_->failure = noDisplay() ? std::string(kNoDisplay) + " (SDL: " + SDL_GetError() + ")"
                                         : std::string("the video driver could not start: ") + SDL_GetError();
            logFormat(u"Window::create() - video init failed: %S", SDL_GetError());
            return false;
        }
        if (showsNothing(SDL_GetCurrentVideoDriver())) {
            impl_->failure = noDesktop();
            logFormat(u"Window::create() - no display: SDL chose its '%S' video driver, which shows nothing",
                      SDL_GetCurrentVideoDriver());
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            return false;
        }
        impl_->videoStarted = true;
    }
    // Controllers are optional: without them the game is played with the mouse. Those
    // plugged in already arrive as device-added events, like any plugged in later.
    if (!impl_->padsStarted) {
        impl_->padsStarted = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
        if (!impl_->padsStarted)
            logFormat(u"Window::create() - no game controller support: %S", SDL_GetError());
    }
    uint32_t event = SDL_RegisterEvents(1);
    impl_->closeEvent = event == uint32_t(-1) ? 0 : event;

    // The window opens on the primary display, centred.
    SDL_Rect usable{0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0)
        usable = SDL_Rect{0, 0, 0, 0};
    impl_->windowed = chooseWindowSize(usable.w, usable.h, remembered);

    // Sizes are client sizes; no HIGHDPI so that window and drawing pixels agree. The
    // windowed size is also what SDL returns to when a fullscreen start leaves fullscreen.
    uint32_t flags =
        SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE | (fullscreen ? uint32_t(SDL_WINDOW_FULLSCREEN_DESKTOP) : 0u);
    impl_->window = SDL_CreateWindow(title ? title : "", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     impl_->windowed.width, impl_->windowed.height, flags);
    if (!impl_->window) {
        impl_->failure = SDL_GetError();
        logFormat(u"Window::create() - failed to create the window: %S", SDL_GetError());
        return false;
    }
    SDL_SetWindowMinimumSize(impl_->window, kMinWindowWidth, kMinWindowHeight);
    applyIcon(impl_->window, impl_->icon, impl_->iconSize);
    impl_->translator = std::make_unique<EventTranslator>(impl_->listener, impl_.get(), impl_->closeEvent);
    setKeyStateSource(impl_->translator.get());
    detail::setMessageBoxParent(impl_->window);
    detail::applyCursorVisibility();
    impl_->listener.onCreate();
    // After the drawing device: making it may replace the window system's window, and
    // the new one has neither the minimum size nor the full screen of the old one.
    if (impl_->window) {
        SDL_SetWindowMinimumSize(impl_->window, kMinWindowWidth, kMinWindowHeight);
        if (fullscreen)
            coverDisplayWithoutWindowManager(impl_->window);
    }
    return true;
}

const std::string& Window::createFailure() const {
    return impl_->failure;
}

int Window::run() {
    if (!impl_->window || !impl_->translator)
        return 0;
    SDL_Event event;
    bool closed = false;
    while (!closed) {
        // Never wait for events: the frame loop runs whenever none is queued.
        while (!closed && SDL_PollEvent(&event))
            closed = impl_->translator->translate(event) == EventTranslator::Result::Close;
        if (!closed) {
            impl_->translator->advancePads(SDL_GetTicks());
            impl_->listener.onIdle();
        }
    }
    impl_->noteWindowedSize();
    // The listener releases what it drew with before the window goes away.
    impl_->listener.onDestroy();
    impl_->destroyWindow();
    return 0;
}

void Window::postClose() {
    SDL_Event event;
    std::memset(&event, 0, sizeof(event));
    // Queued, not called: the close runs after the current handler has returned.
    event.type = impl_->closeEvent ? impl_->closeEvent : uint32_t(SDL_QUIT);
    if (SDL_PushEvent(&event) < 0)
        logFormat(u"Window::postClose() - failed to queue the close request: %S", SDL_GetError());
}

void Window::setIcon(std::vector<uint32_t> argb, int size) {
    impl_->icon = std::move(argb);
    impl_->iconSize = size;
    if (impl_->window)
        applyIcon(impl_->window, impl_->icon, impl_->iconSize);
}

bool Window::setFullscreen(bool fullscreen) {
    SDL_Window* w = impl_->window;
    if (!w)
        return false;
    impl_->noteWindowedSize();
    if (SDL_SetWindowFullscreen(w, fullscreen ? uint32_t(SDL_WINDOW_FULLSCREEN_DESKTOP) : 0u) != 0) {
        logFormat(u"Window::setFullscreen() - %S", SDL_GetError());
        return false;
    }
    if (!fullscreen) {
        // Without a window manager the window keeps the desktop size otherwise.
        SDL_SetWindowSize(w, impl_->windowed.width, impl_->windowed.height);
        SDL_SetWindowPosition(w, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
        // SDL keeps no minimum size while fullscreen; the window manager hears it again.
        SDL_SetWindowMinimumSize(w, kMinWindowWidth, kMinWindowHeight);
    } else {
        coverDisplayWithoutWindowManager(w);
    }
    return true;
}

WindowSize Window::windowedSize() const {
    impl_->noteWindowedSize();
    return impl_->windowed;
}

bool Window::isMinimized() const {
    if (!impl_->window)
        return false;
    return (SDL_GetWindowFlags(impl_->window) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0;
}

void Window::clientSize(int& width, int& height) const {
    width = height = 0;
    if (!impl_->window)
        return;
    // A window's own size is exact; a fullscreen one's is only what was asked for.
    if (impl_->isFullscreen() && x11WindowSize(impl_->window, width, height))
        return;
    SDL_GetWindowSize(impl_->window, &width, &height);
}

bool Window::desktopSize(int& width, int& height) const {
    width = height = 0;
    if (!impl_->window)
        return false;
    int display = SDL_GetWindowDisplayIndex(impl_->window);
    SDL_DisplayMode mode;
    if (display < 0 || SDL_GetDesktopDisplayMode(display, &mode) != 0)
        return false;
    width = mode.w;
    height = mode.h;
    return true;
}

void Window::pointerPosition(int& x, int& y) const {
    x = y = 0;
    if (!impl_->window)
        return;
    int mx = 0, my = 0;
    SDL_GetMouseState(&mx, &my);
    // Over the window the last event's position is exact.
    if (!impl_->translator || impl_->translator->pointerInside()) {
        x = mx;
        y = my;
        return;
    }
    // Outside, the X11 global position keeps values beyond the client area (the title
    // bar gives negative y). It is updated only from input-device events, so a position
    // that still lies inside the client area is stale. Other drivers have none (SDL
    // then answers with the window-relative state).
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && std::strcmp(driver, "x11") == 0) {
        int gx = 0, gy = 0, wx = 0, wy = 0, w = 0, h = 0;
        SDL_GetGlobalMouseState(&gx, &gy);
        SDL_GetWindowPosition(impl_->window, &wx, &wy);
        clientSize(w, h);
        x = gx - wx;
        y = gy - wy;
        if (x < 0 || y < 0 || x >= w || y >= h)
            return;
    }
    // No usable global position: outside counts as above the picture.
    x = mx;
    y = -1;
}

void Window::warpPointer(int x, int y) {
    if (impl_->window)
        SDL_WarpMouseInWindow(impl_->window, x, y);
}

void Window::raise() {
    if (!impl_->window)
        return;
    if (SDL_GetWindowFlags(impl_->window) & SDL_WINDOW_MINIMIZED)
        SDL_RestoreWindow(impl_->window);
    SDL_RaiseWindow(impl_->window);
}

void* Window::nativeHandle() const {
    return impl_->window;
}

} // namespace lv
