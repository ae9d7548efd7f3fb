#include "graphics/sdl/SdlDeviceBackend.h"

#include "graphics/sdl/RendererChoice.h"

#include "graphics/sdl/QuadClassifier.h"
#include "graphics/sdl/SoftwareTintCache.h"

#include "graphics/PixelFormat.h"
#include "graphics/Surface.h"
#include "platform/Log.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace lv {
namespace {

uint32_t sdlFormat(uint32_t index) {
    switch (index) {
    case ARGB_8:
        return SDL_PIXELFORMAT_ARGB8888;
    case ARGB_4:
        return SDL_PIXELFORMAT_ARGB4444;
    case ARGB_1555:
        return SDL_PIXELFORMAT_ARGB1555;
    case RGB_565:
        return SDL_PIXELFORMAT_RGB565;
    case RGB_x8:
        return SDL_PIXELFORMAT_RGB888;
    default:
        return SDL_PIXELFORMAT_UNKNOWN;
    }
}

// The inverse of sdlFormat. A format with no counterpart gives 0, which leaves the capability mask
// unchanged when it is ORed in.
uint32_t formatBit(uint32_t sdl) {
    switch (sdl) {
    case SDL_PIXELFORMAT_ARGB8888:
        return ARGB_8;
    case SDL_PIXELFORMAT_ARGB4444:
        return ARGB_4;
    case SDL_PIXELFORMAT_ARGB1555:
        return ARGB_1555;
    case SDL_PIXELFORMAT_RGB565:
        return RGB_565;
    case SDL_PIXELFORMAT_RGB888:
        return RGB_x8;
    default:
        return 0;
    }
}

// 0x80FF4020 becomes r 255, g 64, b 32, a 128.
inline SDL_Color toColor(uint32_t argb) {
    return SDL_Color{uint8_t(argb >> 16), uint8_t(argb >> 8), uint8_t(argb), uint8_t(argb >> 24)};
}

class SdlDeviceBackend final : public DeviceBackend {
public:
    // A null driver is stored as an empty name, which makes createDevice skip the search and leave
    // the choice to SDL.
    explicit SdlDeviceBackend(const char* driver) : driver_(driver ? driver : "") {}
    ~SdlDeviceBackend() override { destroyDevice(); }

    DeviceResult createDevice(void* window, bool fullscreen, uint32_t& width, uint32_t& height) override {
        window_ = static_cast<SDL_Window*>(window);
        main_ = std::this_thread::get_id();
        if (!window_)
            return DeviceResult::InvalidCall;
        // The game paces its own frames; a present must never wait for the display.
        SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
        int index = -1;
        if (!driver_.empty()) {
            for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
                SDL_RendererInfo info;
                if (SDL_GetRenderDriverInfo(i, &info) == 0 && driver_ == info.name)
                    index = i;
            }
            if (index < 0) {
                logFormat(u"Renderer: render driver %S is not available", driver_.c_str());
                return DeviceResult::Failed;
            }
        }
        if (!createRenderer(index)) {
            logFormat(u"Renderer: %S", SDL_GetError());
            return DeviceResult::Failed;
        }
        SDL_RendererInfo info;
        SDL_GetRendererInfo(renderer_, &info);
        caps_.driverName = info.name;
        caps_.software = caps_.driverName == "software";
        caps_.maxTextureWidth = uint32_t(info.max_texture_width);
        caps_.maxTextureHeight = uint32_t(info.max_texture_height);
        caps_.supportedFormats = 0;
        for (uint32_t i = 0; i < info.num_texture_formats; ++i)
            caps_.supportedFormats |= formatBit(info.texture_formats[i]);
        // Our two decoded formats are converted by SDL wherever the device lacks them.
        caps_.supportedFormats |= ARGB_8 | RGB_x8;
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        if (caps_.software)
            tints_ = std::make_unique<SoftwareTintCache>(renderer_, [this] { rebindTarget(); });
        SDL_AddEventWatch(&SdlDeviceBackend::watch, this);
        outputSize(fullscreen, width, height);
        return DeviceResult::Ok;
    }

    // The accelerated renderer unless it is asked against or draws on the CPU anyway; then
    // SDL's software renderer into the window's own framebuffer, not through GL.
    bool createRenderer(int index) {
        const RendererPreference preference = rendererPreference(std::getenv("LANTERNVALE_RENDERER"));
        std::string why = "asked for by LANTERNVALE_RENDERER";
        if (!driver_.empty()) {
            why = "asked for by name";
        } else if (preference != RendererPreference::Software) {
            renderer_ =
                SDL_CreateRenderer(window_, index, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
            const std::string gl = renderer_ ? glRendererName() : std::string();
            if (renderer_ && preference == RendererPreference::Automatic && isSoftwareRasterizer(gl)) {
                SDL_DestroyRenderer(renderer_);
                renderer_ = nullptr;
                why = "the GL driver '" + gl + "' draws on the CPU";
            } else if (renderer_) {
                SDL_RendererInfo info;
                SDL_GetRendererInfo(renderer_, &info);
                logFormat(u"Renderer: the accelerated renderer '%S' (%S)", info.name,
                          preference == RendererPreference::Accelerated ? "asked for by LANTERNVALE_RENDERER"
                          : gl.empty()                                  ? "no GL driver name to judge by"
                                                                        : gl.c_str());
                return true;
            } else {
                why = "no accelerated renderer could be made";
            }
        }
        // Asked for by name too (tests, benches): the software renderer is always the pure one.
        const bool software = driver_.empty() || driver_ == "software";
        if (software)
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderer_ = SDL_CreateRenderer(window_, index, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
        if (!renderer_ && software) {
            // Some window systems have no framebuffer of their own: let SDL choose.
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, nullptr);
            renderer_ =
                SDL_CreateRenderer(window_, index, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
        }
        if (renderer_ && driver_.empty())
            logFormat(u"Renderer: the software renderer (%S)", why.c_str());
        return renderer_ != nullptr;
    }

    // GL_RENDERER of the current context, when the renderer is a GL one.
    std::string glRendererName() const {
        SDL_RendererInfo info;
        if (SDL_GetRendererInfo(renderer_, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0)
            return {};
        using GetString = const unsigned char* (*)(unsigned int);
        auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
        constexpr unsigned int kGlRenderer = 0x1F01;
        const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
        return name ? std::string(reinterpret_cast<const char*>(name)) : std::string();
    }

    // May be called more than once; without a renderer it does nothing, which lets the destructor
    // follow an explicit call. The event watch goes first because it holds a pointer to this
    // object, and the waiting textures and the tint cache go before the renderer they were made
    // with.
    void destroyDevice() override {
        if (!renderer_)
            return;
        SDL_DelEventWatch(&SdlDeviceBackend::watch, this);
        destroyDeferred();
        tints_.reset();
        SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
        target_ = nullptr;
    }

    DeviceCaps caps() const override { return caps_; }

    // Going to a window with a size given, that size is applied and left in width and height. In
    // the other cases both are overwritten with the size outputSize finds.
    DeviceResult setFullscreen(bool fullscreen, uint32_t& width, uint32_t& height) override {
        if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
            logFormat(u"Renderer: %S", SDL_GetError());
            return DeviceResult::Failed;
        }
        if (!fullscreen && width != 0 && height != 0) {
            // Without a window manager the window keeps the desktop size otherwise.
            SDL_SetWindowSize(window_, int(width), int(height));
            SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
            return DeviceResult::Ok;
        }
        outputSize(fullscreen, width, height);
        return DeviceResult::Ok;
    }

    // Gives the surface a fresh texture and resets the state remembered for it; an older texture
    // is released first. Primary and ZBuffer surfaces have no texture here and succeed at once.
    // The new texture does not receive the CPU pixels: upload does that, and only while the
    // surface is dirty.
    DeviceResult createNative(Surface& s) override {
        if (s.kind() == Surface::Kind::Primary || s.kind() == Surface::Kind::ZBuffer)
            return DeviceResult::Ok;
        if (s.native())
            destroyNative(s);
        // A surface destroyed on another thread leaves its tints behind, and a new surface may
        // stand at the same address, so stale entries are dropped before the texture is used.
        if (tints_)
            tints_->forget(s);
        const bool target = s.isRenderTarget();
        const uint32_t format = target ? uint32_t(SDL_PIXELFORMAT_RGB888) : sdlFormat(s.pixelFormat());
        SDL_Texture* t =
            SDL_CreateTexture(renderer_, format, target ? SDL_TEXTUREACCESS_TARGET : SDL_TEXTUREACCESS_STATIC,
                              int(s.width()), int(s.height()));
        if (!t) {
            logFormat(u"Renderer: SDL_CreateTexture failed - %S", SDL_GetError());
            return DeviceResult::OutOfMemory;
        }
        // The back surface replaces the window's pixels; everything else blends.
        const SDL_BlendMode blend =
            s.kind() == Surface::Kind::Back ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
        SDL_SetTextureBlendMode(t, blend);
        s.appliedBlendMode = int(blend);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        s.setNative(t);
        // A new SDL texture starts with full colour and alpha modulation, so this value records
        // the real state. With another value here, setModulation could skip a change that is
        // needed.
        s.appliedModulation = 0xFFFFFFFFu;
        // The contents of a new target texture are undefined until something is drawn into it.
        if (target)
            fill(s, 0);
        return DeviceResult::Ok;
    }

    // The surface loses its texture pointer at once on any thread; the texture itself is destroyed
    // here on the main thread, or queued from another thread.
    void destroyNative(Surface& s) override {
        // A surface going away must not stay the remembered target (a mode switch
        // replaces the back surface while it is bound).
        if (target_ == &s)
            target_ = nullptr;
        auto* t = static_cast<SDL_Texture*>(s.native());
        s.setNative(nullptr);
        if (!t)
            return;
        if (std::this_thread::get_id() != main_) {
            // Its tints go when the address is next used for a texture, or when they age out.
            // Only the main thread may talk to the renderer; it frees these at the next frame.
            std::lock_guard<std::mutex> lock(deferredMutex_);
            deferred_.push_back(t);
            return;
        }
        if (tints_)
            tints_->forget(s);
        SDL_DestroyTexture(t);
    }

    DeviceResult upload(Surface& s) override {
        if (!s.native()) {
            DeviceResult created = createNative(s);
            if (created != DeviceResult::Ok)
                return created;
        }
        if (!s.isDirty() || s.shadowBytes() == 0)
            return DeviceResult::Ok;
        // Someone is still filling it: keep the old pixels this frame.
        if (!s.tryLockPixels())
            return DeviceResult::Ok;
        s.setDirty(false);
        if (tints_)
            tints_->forget(s);
        // Queued draws must see the old pixels, not the new ones.
        if (inScene_ || s.isRenderTarget())
            SDL_RenderFlush(renderer_);
        const int rc =
            SDL_UpdateTexture(static_cast<SDL_Texture*>(s.native()), nullptr, s.shadow(), int(s.pitch()));
        s.unlockPixels();
        if (rc != 0) {
            s.setDirty(true);
            return DeviceResult::Failed;
        }
        // The device holds the picture now; one decoded from a file needs no second copy.
        s.releaseShadow();
        return DeviceResult::Ok;
    }

    // The pixels arrive as ARGB8888 whatever the texture's format, so each row of the CPU copy
    // needs four bytes per pixel. The size test compares whole rows, pitch times height, before
    // SDL writes anything.
    DeviceResult readBack(Surface& s) override {
        if (!s.native() || s.shadowBytes() < size_t(s.pitch()) * s.height())
            return DeviceResult::InvalidCall;
        SDL_SetRenderTarget(renderer_, static_cast<SDL_Texture*>(s.native()));
        // Reading is clipped to the viewport, so read with none.
        SDL_RenderSetScale(renderer_, 1.0f, 1.0f);
        SDL_RenderSetViewport(renderer_, nullptr);
        const int rc =
            SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, s.shadow(), int(s.pitch()));
        rebindTarget();
        return rc == 0 ? DeviceResult::Ok : DeviceResult::Failed;
    }

    bool isLost(const Surface& s) override { return s.isLostFlag(); }

    DeviceResult restore(Surface& s) override {
        switch (s.kind()) {
        case Surface::Kind::Texture:
        case Surface::Kind::OffscreenPlain:
            // Re-created at the next upload, from pixels the owner refills.
            destroyNative(s);
            s.setDirty(true);
            break;
        case Surface::Kind::RenderTarget:
        case Surface::Kind::Back: {
            const bool current = target_ == &s;
            DeviceResult created = createNative(s);
            if (created != DeviceResult::Ok)
                return created;
            if (current)
                rebindTarget();
            break;
        }
        default:
            break;
        }
        // Reached when nothing above failed; a target that could not be recreated keeps its lost
        // flag, and present goes on refusing such a back surface.
        s.setLostFlag(false);
        return DeviceResult::Ok;
    }

    DeviceResult recreate(Surface& s) override { return restore(s); }

    // Fills the whole texture, whatever view is set. Blending is off so that the colour replaces
    // the old pixels, alpha included, instead of being mixed with them.
    DeviceResult fill(Surface& s, uint32_t argb) override {
        auto* t = static_cast<SDL_Texture*>(s.native());
        if (!t)
            return DeviceResult::InvalidCall;
        SDL_SetRenderTarget(renderer_, t);
        SDL_RenderSetScale(renderer_, 1.0f, 1.0f);
        SDL_RenderSetViewport(renderer_, nullptr);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        const SDL_Color c = toColor(argb);
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        const int rc = SDL_RenderFillRect(renderer_, nullptr);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        rebindTarget();
        return rc == 0 ? DeviceResult::Ok : DeviceResult::Failed;
    }

    DeviceResult setRenderTarget(Surface& target) override {
        if (SDL_SetRenderTarget(renderer_, static_cast<SDL_Texture*>(target.native())) != 0)
            return DeviceResult::Failed;
        // Remembered after SDL has accepted the target, so a failed call leaves the previous one
        // for rebindTarget to return to.
        target_ = &target;
        applyView();
        return DeviceResult::Ok;
    }

    // Keeps the view and the projection size as well as applying them, since each change of target
    // has to set them again.
    DeviceResult setView(const Viewport& vp, float pw, float ph) override {
        view_ = vp;
        projection_[0] = pw;
        projection_[1] = ph;
        return applyView();
    }

    DeviceResult clear(uint32_t argb) override {
        // Only the viewport: the letterbox bars keep the black of the last full fill.
        SDL_RenderSetScale(renderer_, 1.0f, 1.0f);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        const SDL_Color c = toColor(argb);
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        // SDL takes rectangles relative to the viewport, so the view's own x and y must not be
        // added: a view at (100, 0) is cleared from (0, 0).
        const SDL_Rect all{0, 0, int(view_.width), int(view_.height)};
        const int rc = SDL_RenderFillRect(renderer_, &all);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        applyScale();
        return rc == 0 ? DeviceResult::Ok : DeviceResult::Failed;
    }

    // Frees the queued textures and starts the tint cache's frame even when a scene is already
    // open and SceneInScene is returned. It must run on the main thread because of the renderer
    // calls.
    DeviceResult beginScene() override {
        destroyDeferred();
        if (tints_)
            tints_->beginFrame();
        if (inScene_)
            return DeviceResult::SceneInScene;
        inScene_ = true;
        return DeviceResult::Ok;
    }

    DeviceResult endScene() override {
        inScene_ = false;
        return DeviceResult::Ok;
    }

    DeviceResult present(Surface& back) override {
        auto* t = static_cast<SDL_Texture*>(back.native());
        if (back.isLostFlag() || !t)
            return DeviceResult::SurfaceLost;
        const Viewport whole{0, 0, back.width(), back.height()};
        return showInWindow(t, whole, back);
    }

    DeviceResult presentScaled(Surface& picture, const Viewport& into, const Surface& back,
                               bool nearest) override {
        auto* t = static_cast<SDL_Texture*>(picture.native());
        if (picture.isLostFlag() || back.isLostFlag() || !t)
            return DeviceResult::SurfaceLost;
        SDL_SetTextureScaleMode(t, nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
        return showInWindow(t, into, back);
    }

    DeviceResult copyPicture(Surface& from, const Viewport& source, Surface& to, const Viewport& destination,
                             bool nearest) override {
        auto* f = static_cast<SDL_Texture*>(from.native());
        auto* t = static_cast<SDL_Texture*>(to.native());
        if (!f || !t)
            return DeviceResult::InvalidCall;
        SDL_SetRenderTarget(renderer_, t);
        SDL_RenderSetScale(renderer_, 1.0f, 1.0f);
        SDL_RenderSetViewport(renderer_, nullptr);
        const SDL_Rect src{int(source.x), int(source.y), int(source.width), int(source.height)};
        const SDL_Rect dst{int(destination.x), int(destination.y), int(destination.width),
                           int(destination.height)};
        // Back surfaces are drawn without blending.
        SDL_SetTextureScaleMode(f, nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
        const int rc = SDL_RenderCopy(renderer_, f, &src, &dst);
        rebindTarget();
        return rc == 0 ? DeviceResult::Ok : DeviceResult::Failed;
    }

    DeviceResult drawTriangles(Surface* texture, const Vertex* v, uint32_t n) override {
        SDL_Texture* t = texture ? static_cast<SDL_Texture*>(texture->native()) : nullptr;
        // A surface without a texture is refused; passing the null on would draw the triangles
        // untextured.
        if (texture && !t)
            return DeviceResult::InvalidCall;
        if (n == 0)
            return DeviceResult::Ok;
        // The classifier reads six vertices at a time, so a batch that is not a whole number of
        // quads goes out as plain geometry.
        if (caps_.software && n % 6 == 0)
            return drawQuadsSoftware(texture, t, v, n);
        return drawGeometry(texture, t, v, n);
    }

    // Reading and clearing are one atomic step, so an event that arrives in between is kept for
    // the next call.
    uint32_t takeEvents() override { return events_.exchange(0); }

    void setNearestSampling(bool on) override { nearest_ = on; }

private:
    // SDL may call a watch from whichever thread adds the event, so it does no more than set bits
    // in an atomic. SDL ignores the return value of a watch.
    static int SDLCALL watch(void* self, SDL_Event* e) {
        auto* b = static_cast<SdlDeviceBackend*>(self);
        if (e->type == SDL_RENDER_TARGETS_RESET)
            b->events_ |= DeviceEventTargetsReset;
        else if (e->type == SDL_RENDER_DEVICE_RESET)
            b->events_ |= DeviceEventDeviceReset;
        return 1;
    }

    // Always gives a size above zero. Fullscreen tries the desktop mode, then the renderer's
    // output, then 800 x 600; a window uses its own size or 800 x 600.
    void outputSize(bool fullscreen, uint32_t& width, uint32_t& height) {
        int w = 800, h = 600;
        if (fullscreen) {
            // A fullscreen window's own size arrives late; it becomes the desktop mode's.
            SDL_DisplayMode mode;
            // The desktop flag consists of several bits, one of them shared with ordinary
            // fullscreen, so the whole mask has to match.
            const bool desktop = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) ==
                                 SDL_WINDOW_FULLSCREEN_DESKTOP;
            if (desktop && SDL_GetDesktopDisplayMode(SDL_GetWindowDisplayIndex(window_), &mode) == 0 &&
                mode.w > 0) {
                w = mode.w;
                h = mode.h;
            } else if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) {
                w = 800;
                h = 600;
            }
        } else {
            // A window's client size is known at once (the one asked for).
            SDL_GetWindowSize(window_, &w, &h);
            if (w <= 0 || h <= 0) {
                w = 800;
                h = 600;
            }
        }
        width = uint32_t(w);
        height = uint32_t(h);
    }

    void applyScale() {
        // A view 1600 pixels wide over a projection of 800 gives scale 2, so x = 400 lands on
        // pixel 800 of the view. A projection of 0 would divide by zero and falls back to scale 1.
        const float sx = projection_[0] > 0 ? float(view_.width) / projection_[0] : 1.0f;
        const float sy = projection_[1] > 0 ? float(view_.height) / projection_[1] : 1.0f;
        SDL_RenderSetScale(renderer_, sx, sy);
    }

    // The viewport is taken in scaled units, so it is set at scale 1 and the scale after.
    // The picture into the rectangle `into` of the window (back surface pixels), the rest
    // black, then shown.
    DeviceResult showInWindow(SDL_Texture* t, const Viewport& into, const Surface& back) {
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_RenderSetScale(renderer_, 1.0f, 1.0f);
        SDL_RenderSetViewport(renderer_, nullptr);
        // The back surface has the window's real size. A fullscreen request the window
        // manager refused leaves SDL believing in a larger output than the window has;
        // through GL the window then shows the output's bottom rows (GL drawables grow from
        // the lower left corner), and the picture goes where it is seen. The software
        // renderer's framebuffer is put into the window from its top left corner.
        int outputW = 0, outputH = 0;
        SDL_GetRendererOutputSize(renderer_, &outputW, &outputH);
        const int top = !caps_.software && outputH > int(back.height()) ? outputH - int(back.height()) : 0;
        const int w = int(back.width()), h = int(back.height());
        const SDL_Rect dst{int(into.x), top + int(into.y), int(into.width), int(into.height)};
        // Only the bars are filled: the picture covers the rest.
        if (into.x != 0 || into.y != 0 || int(into.width) != w || int(into.height) != h) {
            const SDL_Rect bars[4] = {{0, top, w, int(into.y)},
                                      {0, dst.y + dst.h, w, h - int(into.y + into.height)},
                                      {0, dst.y, int(into.x), dst.h},
                                      {dst.x + dst.w, dst.y, w - int(into.x + into.width), dst.h}};
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
            for (const SDL_Rect& bar : bars)
                if (bar.w > 0 && bar.h > 0)
                    SDL_RenderFillRect(renderer_, &bar);
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        }
        const int rc = SDL_RenderCopy(renderer_, t, nullptr, &dst);
        SDL_RenderPresent(renderer_);
        rebindTarget();
        return rc == 0 ? DeviceResult::Ok : DeviceResult::Failed;
    }

    // The viewport is taken in scaled units, so it is set at scale 1 and the scale after.
    DeviceResult applyView() {
        if (!renderer_)
            return DeviceResult::InvalidCall;
        SDL_RenderSetScale(renderer_, 1.0f, 1.0f);
        const SDL_Rect rc{int(view_.x), int(view_.y), int(view_.width), int(view_.height)};
        const int r = SDL_RenderSetViewport(renderer_, &rc);
        applyScale();
        return r == 0 ? DeviceResult::Ok : DeviceResult::Failed;
    }

    // Changing the target resets viewport and scale.
    void rebindTarget() {
        // With no remembered target the window itself is bound.
        SDL_SetRenderTarget(renderer_, target_ ? static_cast<SDL_Texture*>(target_->native()) : nullptr);
        applyView();
    }

    // Main thread only, as it calls the renderer. The lock keeps destroyNative on another thread
    // from adding to the list during the loop.
    void destroyDeferred() {
        std::lock_guard<std::mutex> lock(deferredMutex_);
        for (SDL_Texture* t : deferred_)
            SDL_DestroyTexture(t);
        deferred_.clear();
    }

    // Set per draw rather than per texture: the same picture is drawn into the back
    // surface and, downscaled, into level previews, where nearest sampling would alias.
    void applyScaleMode(SDL_Texture* t) {
        if (!t)
            return;
        const SDL_ScaleMode wanted = nearest_ && target_ && target_->kind() == Surface::Kind::Back
                                         ? SDL_ScaleModeNearest
                                         : SDL_ScaleModeLinear;
        SDL_ScaleMode current = SDL_ScaleModeLinear;
        if (SDL_GetTextureScaleMode(t, &current) == 0 && current == wanted)
            return;
        SDL_SetTextureScaleMode(t, wanted);
    }

    // The mode is remembered on the surface, so each change to its texture must go through here or
    // the record becomes wrong.
    void setBlendMode(Surface* s, SDL_Texture* t, SDL_BlendMode mode) {
        if (s->appliedBlendMode == int(mode))
            return;
        SDL_SetTextureBlendMode(t, mode);
        s->appliedBlendMode = int(mode);
    }

    void setModulation(Surface* s, SDL_Texture* t, uint32_t argb) {
        if (!s)
            return;
        // The software blitter has no fast path for blending a picture without an alpha
        // channel, and blends a picture whose alpha is full everywhere texel by texel;
        // opaque copies of either give the same pixels unblended.
        if (caps_.software && (!(s->pixelFormat() & (ARGB_8 | ARGB_4 | ARGB_1555)) || s->opaque()))
            setBlendMode(s, t, (argb >> 24) == 0xFF ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        if (s->appliedModulation == argb)
            return;
        SDL_SetTextureColorMod(t, uint8_t(argb >> 16), uint8_t(argb >> 8), uint8_t(argb));
        SDL_SetTextureAlphaMod(t, uint8_t(argb >> 24));
        s->appliedModulation = argb;
    }

    DeviceResult drawGeometry(Surface* s, SDL_Texture* t, const Vertex* v, uint32_t n) {
        // Vertex colours are ARGB words, SDL_Color is bytes R, G, B, A.
        if (colours_.size() < n)
            colours_.resize(n);
        for (uint32_t i = 0; i < n; ++i)
            colours_[i] = toColor(v[i].colour);
        // The copy path's modulation and blend choice must not leak into geometry.
        if (caps_.software && s) {
            setModulation(s, t, 0xFFFFFFFFu);
            setBlendMode(s, t, SDL_BLENDMODE_BLEND);
        }
        applyScaleMode(t);
        const int rc = SDL_RenderGeometryRaw(renderer_, t, &v[0].x, int(sizeof(Vertex)), colours_.data(),
                                             int(sizeof(SDL_Color)), t ? &v[0].u : nullptr,
                                             int(sizeof(Vertex)), int(n), nullptr, 0, 0);
        return rc == 0 ? DeviceResult::Ok : DeviceResult::Failed;
    }

    // Each quad goes the way classifyQuad picks for it.
    DeviceResult drawQuadsSoftware(Surface* s, SDL_Texture* t, const Vertex* v, uint32_t n) {
        DeviceResult result = DeviceResult::Ok;
        // Geometry gathered since the last copy; drawn before the next copy to keep the order.
        geometry_.clear();
        auto flushGeometry = [&] {
            if (geometry_.empty())
                return;
            const DeviceResult drawn = drawGeometry(s, t, geometry_.data(), uint32_t(geometry_.size()));
            if (drawn != DeviceResult::Ok)
                result = drawn;
            geometry_.clear();
        };
        for (uint32_t i = 0; i < n; i += 6) {
            const QuadClass q = classifyQuad(v + i, s != nullptr, s ? s->width() : 0, s ? s->height() : 0);
            if (q.path == QuadPath::LineQuads) {
                appendLineQuads(q.corners, geometry_);
                continue;
            }
            if (q.path == QuadPath::Geometry) {
                geometry_.insert(geometry_.end(), v + i, v + i + 6);
                continue;
            }
            flushGeometry();
            const SDL_FRect dst{q.dstX, q.dstY, q.dstW, q.dstH};
            int rc;
            if (q.path == QuadPath::Fill) {
                const SDL_Color c = toColor(q.colour);
                SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
                rc = SDL_RenderFillRectF(renderer_, &dst);
            } else {
                SDL_Texture* from = t;
                if (q.colour != 0xFFFFFFFFu && tints_)
                    if (SDL_Texture* baked = tints_->find(*s, t, q.colour))
                        from = baked;
                if (from == t)
                    setModulation(s, t, q.colour);
                applyScaleMode(from);
                const SDL_Rect src{q.srcX, q.srcY, q.srcW, q.srcH};
                const int flip =
                    (q.flipHorizontal ? SDL_FLIP_HORIZONTAL : 0) | (q.flipVertical ? SDL_FLIP_VERTICAL : 0);
                rc = flip == SDL_FLIP_NONE && q.path == QuadPath::Copy
                         ? SDL_RenderCopyF(renderer_, from, &src, &dst)
                         : SDL_RenderCopyExF(renderer_, from, &src, &dst, q.angleDegrees, nullptr,
                                             SDL_RendererFlip(flip));
            }
            if (rc != 0)
                result = DeviceResult::Failed;
        }
        flushGeometry();
        return result;
    }

    std::string driver_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    DeviceCaps caps_;
    Surface* target_ = nullptr;
    Viewport view_;
    float projection_[2] = {800.0f, 600.0f};
    bool inScene_ = false;
    bool nearest_ = false;
    // Written by the event watch and emptied by takeEvents.
    std::atomic<uint32_t> events_{0};
    std::thread::id main_;
    std::vector<SDL_Color> colours_;
    std::vector<Vertex> geometry_;
    std::mutex deferredMutex_;
    // Textures given up on other threads, guarded by deferredMutex_ until beginScene or
    // destroyDevice frees them.
    std::vector<SDL_Texture*> deferred_;
    std::unique_ptr<SoftwareTintCache> tints_;
};

} // namespace

std::unique_ptr<DeviceBackend> createSdlDeviceBackend(const char* driver) {
    return std::make_unique<SdlDeviceBackend>(driver);
}

} // namespace lv
