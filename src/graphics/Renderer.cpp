/*
 * Draws frames for an 800 x 600 logical screen through a device backend and looks after the
 * surfaces they pass through. A frame runs from beginScene through setTexture and drawTriangles to
 * endScene, and lands either in an 800 x 600 scene picture that is scaled into the letterboxed
 * viewport when shown, or straight in the back surface. The background clear is held back until
 * the first draw, so code that shows the picture or changes target or view has to call flushClear
 * first. A lost device is recorded in deviceLost_, which makes beginScene refuse frames;
 * restoreSurfaces brings the surfaces back but does not reset that flag.
 */
#include "graphics/Renderer.h"

#include "graphics/Surface.h"
#include "platform/Log.h"

#include <algorithm>
#include <cstring>

namespace lv {
namespace {

constexpr float kLogicalWidth = 800.0f;
constexpr float kLogicalHeight = 600.0f;
constexpr uint32_t kPreviewWidth = 128;
constexpr uint32_t kPreviewHeight = 120;

// Smallest power of two not below v: 120 gives 128, and 128 stays 128. Zero gives 1, so
// createBlankTexture has to test the requested size, not the rounded one, for emptiness.
uint32_t nextPow2(uint32_t v) {
    uint32_t p = 1;
    while (p < v)
        p <<= 1;
    return p;
}

// Splits the rectangle along the diagonal from left top to right bottom, both triangles running
// the same way round. Each leaves out one of the two other corners, which is the pattern hidesView
// accepts as a filled rectangle, and the vertex alpha of 0xFF meets its other test.
void quad(Vertex* v, float l, float t, float r, float b, float u0, float v0, float u1, float v1) {
    const Vertex lt{l, t, 0.5f, 0xFFFFFFFFu, u0, v0};
    const Vertex lb{l, b, 0.5f, 0xFFFFFFFFu, u0, v1};
    const Vertex rb{r, b, 0.5f, 0xFFFFFFFFu, u1, v1};
    const Vertex rt{r, t, 0.5f, 0xFFFFFFFFu, u1, v0};
    v[0] = lt;
    v[1] = lb;
    v[2] = rb;
    v[3] = lt;
    v[4] = rb;
    v[5] = rt;
}

} // namespace

Renderer::Renderer(std::unique_ptr<DeviceBackend> backend, bool forcePow2)
    : backend_(std::move(backend)), forcePow2_(forcePow2), mainThread_(std::this_thread::get_id()) {}

Renderer::~Renderer() {
    shutdown();
}

// Fits a 4:3 picture into a w x h output and centres it. With wholeScale, 1920 x 1080 gives scale
// min(2, 1) = 1, so 800 x 600 at (560, 240); without it, the height fills up and the picture is
// 1440 x 1080 at (240, 0). An output smaller than 800 x 600 has scale 0 and takes the fractional
// fit even when wholeScale is set.
Viewport Renderer::letterbox(uint32_t w, uint32_t h, bool wholeScale) {
    Viewport vp;
    const uint32_t scale = std::min(w / 800, h / 600);
    if (wholeScale && scale >= 1) {
        vp.width = 800 * scale;
        vp.height = 600 * scale;
        vp.x = (w - vp.width) / 2;
        vp.y = (h - vp.height) / 2;
        return vp;
    }
    // The constant rounds to the float nearest 4/3, so an exact 4:3 output is not wider and takes
    // the second branch, where it fills the output with no bars. A narrower one such as 1280 x
    // 1024 becomes 1280 x 960 with y = 32.
    if (h != 0 && float(w) / float(h) > 1.3333334f) {
        vp.height = h;
        vp.width = h * 800 / 600;
        vp.x = (w - vp.width) >> 1;
        vp.y = 0;
    } else {
        vp.width = w;
        vp.height = w * 600 / 800;
        vp.x = 0;
        vp.y = (h - vp.height) / 2;
    }
    return vp;
}

// Turns position and size into left, top, right and bottom edges, the last two lying one past the
// picture.
void Renderer::viewportRect(int32_t rect[4]) const {
    rect[0] = int32_t(viewport_.x);
    rect[1] = int32_t(viewport_.y);
    rect[2] = int32_t(viewport_.x + viewport_.width);
    rect[3] = int32_t(viewport_.y + viewport_.height);
}

// The old surface goes before the new one is made, so a failed creation leaves back_ and
// currentTarget_ null, and beginScene and present then refuse to work. resizeBackSurface does it
// the other way round to keep the old picture.
bool Renderer::buildBackSurface(uint32_t w, uint32_t h) {
    back_.reset();
    currentTarget_ = nullptr;
    auto back = std::make_unique<Surface>(this, Surface::Kind::Back, w, h, RGB_x8);
    if (backend_->createNative(*back) != DeviceResult::Ok)
        return false;
    back_ = std::move(back);
    currentTarget_ = back_.get();
    return backend_->setRenderTarget(*back_) == DeviceResult::Ok;
}

// The pending clear goes out under the view it was requested for. Were it still pending after the
// change, hidesView would judge the first quad against a different projection size.
void Renderer::applyView() {
    flushClear();
    backend_->setView(currentView_, projectionWidth_, projectionHeight_);
}

void Renderer::setTransformsAndState() {
    // The projection and the fixed blend/filter state live in the backend; only the
    // logical screen size and the viewport are ours to set again.
    projectionWidth_ = kLogicalWidth;
    projectionHeight_ = kLogicalHeight;
    currentView_ = frameView();
    applyView();
}

// The size that createDevice puts in w and h decides the size of all the surfaces made here. The
// calling thread replaces the constructor's as the main thread, which is what forgetSurface
// compares against.
bool Renderer::init(void* window, bool fullscreen) {
    uint32_t w = 0, h = 0;
    window_ = window;
    mainThread_ = std::this_thread::get_id();
    DeviceResult result = backend_->createDevice(window, fullscreen, w, h);
    if (result != DeviceResult::Ok) {
        logLine(u"Renderer: FAILED(CreateDevice)");
        return false;
    }
    logLine(u"Renderer: CreateDevice - OK");
    backend_->setNearestSampling(sharpPixels_);
    caps_ = backend_->caps();
    // Rounding up can be forced for a device that does not ask for it; createBlankTexture and
    // createRenderTargetTexture follow this one flag.
    pow2Textures_ = forcePow2_ || caps_.pow2Textures;

    primary_ = std::make_unique<Surface>(this, Surface::Kind::Primary, w, h, RGB_x8);
    logLine(u"Renderer: CreateSurface(Primary) - OK");
    if (!buildBackSurface(w, h)) {
        logLine(u"Renderer: FAILED(createOffscreenPlain - Backsurface)");
        return false;
    }
    logLine(u"Renderer: CreateSurface(Backsurface) - OK");
    zBuffer_ = std::make_unique<Surface>(this, Surface::Kind::ZBuffer, w, h, 0);
    logLine(caps_.software ? u"Renderer: createZBuffer(Direct3DRGBDevice) - OK"
                           : u"Renderer: createZBuffer(Direct3DHalDevice) - OK");

    fullscreen_ = fullscreen;
    // A fullscreen start leaves the windowed size to the window (0 x 0: not known here).
    windowedWidth_ = fullscreen ? 0 : w;
    windowedHeight_ = fullscreen ? 0 : h;
    // The order counts: frameView picks between the scene picture and viewport_, so both must be
    // settled before the view is taken from it.
    viewport_ = letterbox(w, h, sharpPixels_);
    updateScene();
    currentView_ = frameView();
    projectionWidth_ = kLogicalWidth;
    projectionHeight_ = kLogicalHeight;
    if (backend_->setView(currentView_, projectionWidth_, projectionHeight_) != DeviceResult::Ok) {
        logLine(u"Renderer: FAILED(SetViewport)");
        return false;
    }
    logLine(u"Renderer: SetViewport - OK");
    updateWindowRect();

    logLine(u"Renderer: GetCaps - OK");
    logLine(pow2Textures_ ? u"DeviceCaps: D3DPTEXTURECAPS_POW2"
                          : u"DeviceCaps: Support of non power of two textures");
    logLine(u"DeviceCaps: Support of non-square textures");
    logFormat(u"DeviceCaps: Min texture size: %u by %u", 1u, 1u);
    logFormat(u"DeviceCaps: Max texture size: %u by %u", caps_.maxTextureWidth, caps_.maxTextureHeight);

    clearColour_ = 0x002121DCu;
    supportedFormats_ = caps_.supportedFormats;
    logFormat(
        u"Renderer: supported pixel formats: ARGB_8: %u, ARGB_4: %u, ARGB_1555: %u, RGB_565: %u, RGB_x8: %u",
        (supportedFormats_ & ARGB_8) ? 1u : 0u, (supportedFormats_ & ARGB_4) ? 1u : 0u,
        (supportedFormats_ & ARGB_1555) ? 1u : 0u, (supportedFormats_ & RGB_565) ? 1u : 0u,
        (supportedFormats_ & RGB_x8) ? 1u : 0u);
    initialised_ = true;
    logLine(u"Renderer: Successfully initialized!");
    clearSurface(back_.get());
    return true;
}

// Also runs from the destructor. A second call finds no owned surfaces, an empty list and
// initialised_ false, so it does not destroy the device twice.
void Renderer::shutdown() {
    zBuffer_.reset();
    scene_.reset();
    back_.reset();
    primary_.reset();
    currentTarget_ = nullptr;
    currentTexture_ = nullptr;
    {
        // Surfaces outliving the device keep their CPU copies only.
        std::lock_guard<std::mutex> lock(surfacesMutex_);
        // What is still listed here belongs to others. Its device objects must go before
        // destroyDevice, and the dirty mark makes the pixels count as not uploaded.
        for (Surface* s : surfaces_) {
            if (s->native())
                backend_->destroyNative(*s);
            s->setNative(nullptr);
            s->setDirty(true);
            s->detachOwner();
        }
        surfaces_.clear();
    }
    if (initialised_)
        backend_->destroyDevice();
    initialised_ = false;
}

namespace {

// What differs between the two directions of a display-mode switch.
struct ModeSwitch {
    const char16_t* cooperativeFailed;
    const char16_t* cooperativeOk;
    const char16_t* switched;
    // Only the switch to fullscreen logs that the viewport was set; a failure is logged in both
    // directions.
    bool logsViewportOk;
};
constexpr ModeSwitch kToFullscreen{u"Renderer: FAILED(SetCooperativeLevel - FULLSCREEN|EXCLUSIVE)",
                                   u"Renderer: SetCooperativeLevel(Fullscreen) - OK",
                                   u"Successfully switched to fullscreen mode", true};
constexpr ModeSwitch kToWindowed{u"Renderer: FAILED(SetCooperativeLevel - NORMAL)",
                                 u"Renderer: SetCooperativeLevel(Normal) - OK",
                                 u"Successfully switched to windowed mode", false};

} // namespace

bool Renderer::switchToFullscreen(void* window) {
    return switchDisplayMode(window, true);
}

bool Renderer::switchToWindowed(void* window) {
    return switchDisplayMode(window, false);
}

// A refused setFullscreen returns with the old mode, back surface and viewport still in place.
// Failures after that point come when the display has already switched and fullscreen_ says so.
bool Renderer::switchDisplayMode(void* window, bool fullscreen) {
    const ModeSwitch& mode = fullscreen ? kToFullscreen : kToWindowed;
    window_ = window;
    // Fullscreen returns to the windowed size the player last had.
    if (fullscreen && !fullscreen_ && back_) {
        // The test of fullscreen_ above keeps a repeated switch to fullscreen from storing the
        // fullscreen size as the windowed one.
        windowedWidth_ = back_->width();
        windowedHeight_ = back_->height();
    }
    // 0 x 0 leaves the choice of size to the backend. That is the case for fullscreen, and also
    // for the first switch to a window after a fullscreen start, when init stored no windowed
    // size.
    uint32_t w = fullscreen ? 0 : windowedWidth_, h = fullscreen ? 0 : windowedHeight_;
    if (backend_->setFullscreen(fullscreen, w, h) != DeviceResult::Ok) {
        logLine(mode.cooperativeFailed);
        return false;
    }
    logLine(mode.cooperativeOk);
    fullscreen_ = fullscreen;
    if (!buildBackSurface(w, h)) {
        logLine(u"Renderer: FAILED(createOffscreenPlain - Backsurface)");
        return false;
    }
    // buildBackSurface has just made the back surface the current target, so updateScene counts it
    // as the frame's own target and moves drawing to the scene picture if there is one.
    viewport_ = letterbox(w, h, sharpPixels_);
    updateScene();
    currentView_ = frameView();
    projectionWidth_ = kLogicalWidth;
    projectionHeight_ = kLogicalHeight;
    const DeviceResult result = backend_->setView(currentView_, projectionWidth_, projectionHeight_);
    if (result != DeviceResult::Ok) {
        logFormat(u"Renderer: FAILED(SetViewport) - %u (viewport: %u, %u, %u, %u)", resultCode(result),
                  viewport_.x, viewport_.y, viewport_.width, viewport_.height);
        return false;
    }
    if (mode.logsViewportOk)
        logLine(u"Renderer: SetViewport - OK");
    primary_->setLostFlag(false);
    updateWindowRect();
    clearSurface(back_.get());
    logLine(mode.switched);
    // Every texture is re-checked by the frame loop's restore.
    deviceLost_ = true;
    return true;
}

// Refits everything to a new window size while keeping the last picture visible. A zero size or a
// missing back surface changes nothing and returns false; an unchanged size returns true without
// rebuilding.
bool Renderer::resizeBackSurface(uint32_t w, uint32_t h) {
    if (!back_ || w == 0 || h == 0)
        return false;
    // Stored before the surface is made, so a later switchToWindowed asks for this size even if
    // the creation below fails. In fullscreen the stored windowed size is left alone.
    if (!fullscreen_) {
        windowedWidth_ = w;
        windowedHeight_ = h;
    }
    if (back_->width() == w && back_->height() == h)
        return true;
    // The new surface first: when it cannot be made the old one stays in use.
    auto back = std::make_unique<Surface>(this, Surface::Kind::Back, w, h, RGB_x8);
    if (backend_->createNative(*back) != DeviceResult::Ok) {
        logFormat(u"Renderer::resizeBackSurface() - failed to create a %u x %u back surface", w, h);
        return false;
    }
    // letterbox overwrites viewport_ below, while the copy at the end still needs to know where
    // the picture lay in the old back surface.
    const Viewport oldView = viewport_;
    // This local and oldScene below own the replaced surfaces until the function returns;
    // lastPicture points into one of them.
    std::unique_ptr<Surface> old = std::move(back_);
    back_ = std::move(back);
    if (currentTarget_ == old.get())
        currentTarget_ = back_.get();
    // The scene picture, when there is one, holds the last frame at 800 x 600.
    Surface* lastPicture = scene_ ? scene_.get() : old.get();
    const Viewport lastView = scene_ ? Viewport{0, 0, 800, 600} : oldView;
    if (scene_ && currentTarget_ == scene_.get())
        currentTarget_ = nullptr; // updateScene puts the frame's target back
    // Taking the scene out first lets sceneWanted decide for the new viewport. If it is still
    // wanted, the same surface goes back with its picture intact; if not, it lives just long
    // enough to be copied from.
    std::unique_ptr<Surface> oldScene = std::move(scene_);
    viewport_ = letterbox(w, h, sharpPixels_);
    if (oldScene && sceneWanted())
        scene_ = std::move(oldScene);
    updateScene();
    // Binds again whatever is current: the new back surface, the scene picture, or a target the
    // program had set itself, which updateScene does not touch.
    if (currentTarget_)
        backend_->setRenderTarget(*currentTarget_);
    currentView_ = frameView();
    projectionWidth_ = kLogicalWidth;
    projectionHeight_ = kLogicalHeight;
    applyView();
    updateWindowRect();
    // Black bars, and the last picture until the next frame replaces it: a paused game
    // draws no frames, and its window must not go blank while it is resized.
    clearSurface(back_.get());
    // Without a scene picture, the last frame goes into the new viewport of the back surface. With
    // a newly made one, it is scaled to 800 x 600 inside it. If the scene picture was kept, it
    // already holds the frame and nothing is copied. A lost surface has no contents worth copying.
    if (!lastPicture->isLostFlag()) {
        if (!scene_)
            backend_->copyPicture(*lastPicture, lastView, *back_, viewport_, false);
        else if (lastPicture != scene_.get())
            backend_->copyPicture(*lastPicture, lastView, *scene_, Viewport{0, 0, 800, 600}, false);
    }
    return true;
}

// Without a back surface this only stores the choice and tells the backend; init then uses
// sharpPixels_ for both the sampling and the letterbox. Otherwise the picture is refitted at once:
// a 1920 x 1080 output goes from 1440 x 1080 to 800 x 600 when switched on.
void Renderer::setSharpPixels(bool on) {
    sharpPixels_ = on;
    backend_->setNearestSampling(on);
    if (!back_)
        return;
    viewport_ = letterbox(back_->width(), back_->height(), on);
    updateScene();
    currentView_ = frameView();
    projectionWidth_ = kLogicalWidth;
    projectionHeight_ = kLogicalHeight;
    applyView();
    // The bars of the other fit must not stay behind the smaller picture.
    clearSurface(back_.get());
}

void Renderer::updateWindowRect() {
    // The present always covers the whole window output.
    presentRect_[0] = 0;
    presentRect_[1] = 0;
    presentRect_[2] = back_ ? int32_t(back_->width()) : 0;
    presentRect_[3] = back_ ? int32_t(back_->height()) : 0;
}

// True for whole multiples of 800 x 600. 1600 x 1200 passes, as 1600 / 4 * 3 = 1200; 1440 x 1080
// fails, as 1440 % 800 = 640. Dividing first loses nothing, because the width is known by then to
// be a multiple of 800.
bool Renderer::wholeScale(const Viewport& vp) {
    return vp.width >= 800 && vp.width % 800 == 0 && vp.height == vp.width / 4 * 3;
}

// With a scene picture the frame is drawn unscaled from its corner, and viewport_ is applied only
// when the picture is shown. Without one, drawing goes straight into the letterboxed part of the
// back surface.
Viewport Renderer::frameView() const {
    return scene_ ? Viewport{0, 0, 800, 600} : viewport_;
}

// Creates or drops the scene picture to match sceneWanted, then points drawing at the right
// surface. Callers set viewport_ before and take frameView after, since the result depends on
// scene_.
void Renderer::updateScene() {
    // Worked out before scene_ changes: once the picture is freed or replaced, currentTarget_
    // could no longer be recognised as the frame's target and would be left pointing at a dead
    // surface. A target set by the program makes this false and stays bound.
    const bool onFrameTarget =
        !currentTarget_ || currentTarget_ == back_.get() || currentTarget_ == scene_.get();
    if (!sceneWanted()) {
        scene_.reset();
    } else if (!scene_ && !sceneRefused_) {
        auto scene = std::make_unique<Surface>(this, Surface::Kind::Back, 800, 600, RGB_x8);
        if (backend_->createNative(*scene) == DeviceResult::Ok) {
            scene_ = std::move(scene);
            // Gives the new picture defined contents in case it is shown before a frame has been
            // drawn into it.
            fillSurface(scene_.get(), 0);
        } else {
            // Drawing every sprite scaled still works, only slower.
            sceneRefused_ = true;
            logLine(u"Renderer: no 800 x 600 scene picture; frames are drawn at the window's scale");
        }
    }
    if (onFrameTarget && frameTarget()) {
        currentTarget_ = frameTarget();
        backend_->setRenderTarget(*currentTarget_);
    }
}

// Needs back_ to exist; endScene and present both test it before calling.
DeviceResult Renderer::showFrame() {
    // Nearest at a whole-number scale keeps each pixel a sharp square; linear between.
    if (scene_)
        return backend_->presentScaled(*scene_, viewport_, *back_, wholeScale(viewport_));
    return backend_->present(*back_);
}

// Makes the back surface hold the finished frame for a caller that wants its pixels. With a scene
// picture the frame has to be scaled in first; without one it is already there. The bars keep what
// they held, and a lost scene picture leaves the surface as it was. Null when there is no back
// surface.
Surface* Renderer::finishedPicture() {
    flushClear();
    if (scene_ && back_ && !scene_->isLostFlag())
        backend_->copyPicture(*scene_, Viewport{0, 0, 800, 600}, *back_, viewport_, wholeScale(viewport_));
    return back_.get();
}

// A device reset marks each listed surface lost. Other events mark only render targets, the
// primary surface and the z-buffer, so ordinary textures are not restored without need. Whatever
// the event, beginScene stops giving frames.
void Renderer::pollDeviceEvents() {
    const uint32_t events = backend_->takeEvents();
    if (!events)
        return;
    std::lock_guard<std::mutex> lock(surfacesMutex_);
    for (Surface* s : surfaces_) {
        const bool target =
            s->isRenderTarget() || s->kind() == Surface::Kind::Primary || s->kind() == Surface::Kind::ZBuffer;
        if ((events & DeviceEventDeviceReset) || target)
            s->setLostFlag(true);
    }
    deviceLost_ = true;
}

// True means that drawing may start and endScene must follow. False means no frame this time,
// either because a surface is lost and restoring has to come first, or because the device refused
// the scene.
bool Renderer::beginScene(bool clearTarget) {
    pollDeviceEvents();
    if (deviceLost_ || !back_)
        return false;
    if (backend_->isLost(*back_) || backend_->isLost(*primary_) || (scene_ && backend_->isLost(*scene_))) {
        deviceLost_ = true;
        return false;
    }
    // The clear waits for the first draw: a picture that covers the whole view hides it.
    clearPending_ = clearTarget;
    DeviceResult result = backend_->beginScene();
    if (result == DeviceResult::SceneInScene) {
        // A scene was still open on the device. It is closed and the start tried once more; a
        // second refusal gives the frame up.
        DeviceResult end = backend_->endScene();
        if (end != DeviceResult::Ok) {
            logFormat(u"BeginScene() returned SCENE_IN_SCENE but EndScene failed, hr=0x%x", resultCode(end));
            // The failure paths from here on send the clear at once, so that the request does not
            // linger and hit a later draw outside this frame.
            flushClear();
            return false;
        }
        result = backend_->beginScene();
        if (result != DeviceResult::Ok) {
            logFormat(u"BeginScene() returned SCENE_IN_SCENE, EndScene succeeded, second BeginScene returned "
                      u"hr=0x%x",
                      resultCode(result));
            flushClear();
            return false;
        }
    } else if (result == DeviceResult::SurfaceLost) {
        deviceLost_ = true;
        flushClear();
        return false;
    } else if (result != DeviceResult::Ok) {
        logFormat(u"BeginScene() failed - 0x%x", resultCode(result));
        flushClear();
        return false;
    }
    // Forgetting the binding makes the first setTexture of the scene run its upload check even for
    // the texture that was bound last.
    currentTexture_ = nullptr;
    inScene_ = true;
    return true;
}

// The clear is sent first, so a scene that drew nothing still shows the clear colour and not the
// previous picture. With presentFrame false the scene is only closed, as for drawing into a
// texture. The frame is shown even if closing failed, and the earlier of the two errors is
// returned.
DeviceResult Renderer::endScene(bool presentFrame) {
    flushClear();
    DeviceResult result = backend_->endScene();
    inScene_ = false;
    if (result != DeviceResult::Ok)
        logFormat(u"Device->EndScene() failed - 0x%x", resultCode(result));
    if (!presentFrame || !back_)
        return result;
    DeviceResult presented = showFrame();
    if (presented == DeviceResult::SurfaceLost)
        deviceLost_ = true;
    else if (presented != DeviceResult::Ok)
        logFormat(u"Primary->Blt(backsurface) failed - 0x%x", resultCode(presented));
    return result != DeviceResult::Ok ? result : presented;
}

// Shows the current picture again without a scene around it. Unlike endScene it leaves the logging
// of failures to the caller, but it records a lost surface in the same way.
DeviceResult Renderer::present() {
    flushClear();
    if (!back_)
        return DeviceResult::InvalidCall;
    DeviceResult presented = showFrame();
    if (presented == DeviceResult::SurfaceLost)
        deviceLost_ = true;
    return presented;
}

// Uploads a texture that has no device copy yet or whose pixels changed since. Render targets are
// left out because their pixels are made on the device.
void Renderer::prepareTexture(Surface* s) {
    if (!s || s->isRenderTarget())
        return;
    if (s->native() && !s->isDirty())
        return;
    DeviceResult result = backend_->upload(*s);
    if (result != DeviceResult::Ok)
        logFormat(u"device->SetTexture() - failed - 0x%x", resultCode(result));
}

// Only remembers the texture, after making sure that it is uploaded; the backend receives it with
// each drawTriangles call. Null is allowed and draws untextured. When the upload fails the
// previous binding stays, so the next call with the same surface tries again.
void Renderer::setTexture(Surface* s) {
    if (s == currentTexture_)
        return;
    ++stats_.textureChanges;
    if (s && !s->isRenderTarget() && (!s->native() || s->isDirty())) {
        DeviceResult result = backend_->upload(*s);
        if (result != DeviceResult::Ok) {
            logFormat(u"device->SetTexture() - failed - 0x%x", resultCode(result));
            return;
        }
    }
    currentTexture_ = s;
}

// Takes a plain triangle list, three vertices to a triangle with none shared, and draws it with
// the texture last given to setTexture.
void Renderer::drawTriangles(const Vertex* vertices, uint32_t count) {
    ++stats_.drawCalls;
    stats_.triangles += int32_t(count / 3);
    // A texture refilled after it was bound must reach the device before this draw.
    if (currentTexture_ && currentTexture_->isDirty())
        prepareTexture(currentTexture_);
    // The first draw after beginScene settles the clear, one way or the other. If the quad hides
    // the whole view, the clear is dropped for this scene and costs no fill.
    if (clearPending_) {
        clearPending_ = false;
        if (!hidesView(currentTexture_, vertices, count))
            backend_->clear(clearColour_);
    }
    DeviceResult result = backend_->drawTriangles(currentTexture_, vertices, count);
    if (result != DeviceResult::Ok)
        logFormat(u"drawTriangles failed - 0x%x", resultCode(result));
}

// Draws the frame centred on (cx, cy) at its natural size times scale. The size comes from the
// texture span: u from 0.25 to 0.5 on a 256 wide texture is 64 pixels, so hw is 32 at scale 1.
void Renderer::drawFrame(const TextureFrame& f, float cx, float cy, float scale) {
    if (!f.texture)
        return;
    const float hw = (f.u1 - f.u0) * float(f.texture->width()) * 0.5f * scale;
    const float hh = (f.v1 - f.v0) * float(f.texture->height()) * 0.5f * scale;
    Vertex v[6];
    quad(v, cx - hw, cy - hh, cx + hw, cy + hh, f.u0, f.v0, f.u1, f.v1);
    setTexture(f.texture);
    drawTriangles(v, 6);
}

// Uses the image size, not the surface size: an 800 x 600 picture may sit in a 1024 x 1024
// surface, and uMax and vMax set the far edge of what is sampled. A picture of that size covers
// the whole logical screen, so hidesView can spare the clear.
void Renderer::drawSurface(Surface* s) {
    if (!s)
        return;
    Vertex v[6];
    quad(v, 0.0f, 0.0f, float(s->imageWidth()), float(s->imageHeight()), 0.0f, 0.0f, s->uMax(), s->vMax());
    setTexture(s);
    drawTriangles(v, 6);
}

// Sends a clear that is still waiting, at most once per request. It must run before anything that
// ends the scene, shows or fills a surface, or changes the target or view, or the clear would come
// too late or reach the wrong surface.
void Renderer::flushClear() {
    if (!clearPending_)
        return;
    clearPending_ = false;
    backend_->clear(clearColour_);
}

// Tells whether one quad will overwrite everything that a clear would have painted. A doubtful
// case answers false, which costs only an unneeded clear, while a wrong true would leave old
// pixels on the screen.
bool Renderer::hidesView(const Surface* texture, const Vertex* v, uint32_t count) const {
    // Every drawn pixel is blended over the target: only texels without alpha (or all at
    // full alpha), at full vertex alpha, leave nothing of what was below.
    PixelFormatDesc format{};
    if (!texture || texture->isRenderTarget() || count != 6 ||
        !makePixelFormat(texture->pixelFormat(), format) ||
        ((format.flags & PixelFormatAlpha) && !texture->opaque()))
        return false;
    float left = v[0].x, right = v[0].x, top = v[0].y, bottom = v[0].y;
    for (uint32_t i = 0; i < count; ++i) {
        if ((v[i].colour >> 24) != 0xFFu)
            return false;
        left = std::min(left, v[i].x);
        right = std::max(right, v[i].x);
        top = std::min(top, v[i].y);
        bottom = std::max(bottom, v[i].y);
    }
    // The bounds must reach all edges of the logical view, which is measured in projection units
    // and not in window pixels. A quad from (0, 0) to (800, 600) passes at the usual projection;
    // one that is 799 wide does not.
    if (left > 0.0f || top > 0.0f || right < projectionWidth_ || bottom < projectionHeight_)
        return false;
    // Two triangles on the rectangle's corners, each leaving out one of two opposite
    // corners, fill it; any other pair leaves a gap.
    const auto corner = [&](const Vertex& p) {
        // Numbers the corners with bit 0 for right and bit 1 for bottom: left top 0, right top 1,
        // left bottom 2, right bottom 3; -1 is a point elsewhere. Exact float comparison works
        // because the bounds are copies of these same coordinates.
        const bool atLeft = p.x == left, atRight = p.x == right, atTop = p.y == top, atBottom = p.y == bottom;
        if (!(atLeft || atRight) || !(atTop || atBottom))
            return -1;
        return (atRight ? 1 : 0) | (atBottom ? 2 : 0);
    };
    // Each triangle must touch three different corners; a repeated one makes it a line. For the
    // vertices that quad() writes, the first triangle sees corners 0, 2 and 3 and misses bit 2,
    // and the second sees 0, 3 and 1 and misses bit 4. Those are corners 1 and 2, and 1 ^ 2 = 3,
    // so the rectangle is full.
    int missing[2] = {};
    for (int t = 0; t < 2; ++t) {
        int seen = 0;
        for (int k = 0; k < 3; ++k) {
            const int c = corner(v[3 * t + k]);
            if (c < 0 || (seen & (1 << c)))
                return false;
            seen |= 1 << c;
        }
        missing[t] = 0xF & ~seen;
    }
    // Opposite corners differ in both bits: 0 and 3, or 1 and 2.
    const auto index = [](int bit) { return bit == 1 ? 0 : bit == 2 ? 1 : bit == 4 ? 2 : 3; };
    return (index(missing[0]) ^ index(missing[1])) == 3;
}

// Null goes back to the frame's own target, the scene picture or the back surface. The clear is
// sent first because it was meant for the target in use until now. On failure currentTarget_ keeps
// its old value.
bool Renderer::setRenderTarget(Surface* s) {
    flushClear();
    Surface* target = s ? s : frameTarget();
    if (!target)
        return false;
    if (s && (!s->isRenderTarget() || !s->native())) {
        logLine(u"Renderer::setRenderTarget() - invalid arg (surface ptr == 0)");
        return false;
    }
    DeviceResult result = backend_->setRenderTarget(*target);
    if (result != DeviceResult::Ok) {
        logFormat(u"Renderer::setRenderTarget() failed, HRESULT = 0x%x", resultCode(result));
        return false;
    }
    currentTarget_ = target;
    // Changing the target resets the device's view; keep whatever the program set.
    applyView();
    return true;
}

// Narrows the view to the 128 x 120 image of createRenderTargetTexture but leaves the projection
// alone, so the same logical area is squeezed into it unless setProjectionSize follows.
// restoreView undoes both.
void Renderer::setFrameSize() {
    flushClear();
    currentView_ = Viewport{0, 0, kPreviewWidth, kPreviewHeight};
    DeviceResult result = backend_->setView(currentView_, projectionWidth_, projectionHeight_);
    if (result != DeviceResult::Ok)
        logFormat(u"Renderer::setFrameSize() failed, HR = 0x%x", resultCode(result));
}

void Renderer::setProjectionSize(float width, float height) {
    projectionWidth_ = width;
    projectionHeight_ = height;
    applyView();
}

// Resets view and projection for the frame but not the target; after drawing into a texture,
// setRenderTarget(nullptr) is needed as well, and first, since frameView describes the frame's own
// target.
void Renderer::restoreView() {
    currentView_ = frameView();
    projectionWidth_ = kLogicalWidth;
    projectionHeight_ = kLogicalHeight;
    applyView();
}

// Format 0 stands for RGB_x8. The threeD kind is created on the device at once, because
// setRenderTarget refuses a surface without a device object; the plain kind gets none here. Null
// on a bad format, an empty size or a device failure.
std::unique_ptr<Surface> Renderer::createOffscreenPlain(bool threeD, uint32_t w, uint32_t h, uint32_t fmt) {
    const uint32_t format = fmt ? fmt : uint32_t(RGB_x8);
    PixelFormatDesc desc;
    if (fmt && !makePixelFormat(fmt, desc)) {
        logFormat(u"Renderer::createOffscreenPlain() - failed to make pixel format (index: %u)", fmt);
        return nullptr;
    }
    auto s = std::make_unique<Surface>(
        this, threeD ? Surface::Kind::RenderTarget : Surface::Kind::OffscreenPlain, w, h, format);
    s->setImageSize(w, h);
    if (w == 0 || h == 0 || (threeD && backend_->createNative(*s) != DeviceResult::Ok)) {
        logLine(u"Renderer: FAILED(CreateSurface - Offscreen plain)");
        return nullptr;
    }
    return s;
}

// Makes a texture whose pixels are to be filled in later; nothing is uploaded yet. Where powers of
// two are required, a 100 x 50 request gets a 128 x 64 surface while its image size stays 100 x
// 50. Returns null if format or size does not fit.
std::unique_ptr<Surface> Renderer::createBlankTexture(uint32_t w, uint32_t h, uint32_t fmt) {
    uint32_t sw = w, sh = h;
    if (pow2Textures_) {
        sw = nextPow2(w);
        sh = nextPow2(h);
    }
    PixelFormatDesc desc;
    // Format indices are single bits, so the mask test checks membership in the supported set. A
    // mask of 0, like a maximum size of 0 below, means that no limit is known and lets the request
    // through.
    const bool formatOk =
        fmt != 0 && makePixelFormat(fmt, desc) && (supportedFormats_ == 0 || (supportedFormats_ & fmt));
    const bool sizeOk = w > 0 && h > 0 && (caps_.maxTextureWidth == 0 || sw <= caps_.maxTextureWidth) &&
                        (caps_.maxTextureHeight == 0 || sh <= caps_.maxTextureHeight);
    if (!formatOk || !sizeOk) {
        logLine(u" - createBlankTexture() - can't find suitable pixel format or invalid texture params");
        return nullptr;
    }
    auto s = std::make_unique<Surface>(this, Surface::Kind::Texture, sw, sh, fmt);
    s->setImageSize(w, h);
    s->setDirty(true);
    return s;
}

std::unique_ptr<Surface> Renderer::createRenderTargetTexture() {
    // The width of 128 is a power of two already; only the height may grow, from 120 to 128. The
    // image size set below stays 128 x 120, matching setFrameSize.
    const uint32_t sh = pow2Textures_ ? nextPow2(kPreviewHeight) : kPreviewHeight;
    auto s = std::make_unique<Surface>(this, Surface::Kind::RenderTarget, kPreviewWidth, sh, RGB_x8);
    s->setImageSize(kPreviewWidth, kPreviewHeight);
    if (backend_->createNative(*s) != DeviceResult::Ok) {
        logLine(u" - createDynTexture() - failed to create dyn texture");
        return nullptr;
    }
    return s;
}

// The pending clear goes first; sent after the fill, it would wipe it out if s is the current
// target. Render targets are filled by the device, other surfaces pixel by pixel through a lock.
void Renderer::fillSurface(Surface* s, uint32_t argb) {
    flushClear();
    if (!s || s->kind() == Surface::Kind::Primary || s->kind() == Surface::Kind::ZBuffer)
        return;
    if (s->isRenderTarget()) {
        DeviceResult result = backend_->fill(*s, argb);
        if (result != DeviceResult::Ok)
            logFormat(u"Renderer::fillSurface() - colour fill failed - 0x%x", resultCode(result));
        return;
    }
    uint32_t pitch = 0;
    uint8_t* bits = s->lockSurface(pitch);
    if (!bits)
        return;
    const uint32_t bytes = pixelFormatBytes(s->pixelFormat());
    // Rows are stepped by pitch, which may be larger than width times bytes. An unknown format has
    // 0 bytes per pixel, so nothing is written.
    for (uint32_t y = 0; y < s->height(); ++y) {
        uint8_t* row = bits + size_t(y) * pitch;
        for (uint32_t x = 0; x < s->width(); ++x)
            std::memcpy(row + size_t(x) * bytes, &argb, bytes);
    }
    s->unlockSurface();
}

// Tries a plain restore, and re-creates the surface only when the display mode no longer matches
// and recreateOnWrongMode_ allows it. The result separates NotLost from Restored and Recreated
// because after the last two the caller has to paint the contents again. A null surface counts as
// Failed.
SurfaceRestore Renderer::restoreSurface(Surface* s, const char16_t* name) {
    if (!s)
        return SurfaceRestore::Failed;
    if (!backend_->isLost(*s))
        return SurfaceRestore::NotLost;
    const DeviceResult result = backend_->restore(*s);
    if (result == DeviceResult::Ok) {
        logFormat(u"%s restored", name);
        return SurfaceRestore::Restored;
    }
    if (result == DeviceResult::WrongMode && recreateOnWrongMode_) {
        const DeviceResult rc = backend_->recreate(*s);
        if (rc == DeviceResult::Ok) {
            logFormat(u"%s successfully recreated", name);
            return SurfaceRestore::Recreated;
        }
        logFormat(u"%s - Restore() returns DDERR_WRONGMODE, recreate returns 0x%x", name, resultCode(rc));
        return SurfaceRestore::Failed;
    }
    logFormat(u"'%s' - Restore() returns 0x%x", name, resultCode(result));
    return SurfaceRestore::Failed;
}

// Works from the primary surface through the back surface and scene picture to the z-buffer, and
// stops at the first failure. Textures are not handled here; uploadPending sends those.
bool Renderer::restoreSurfaces() {
    pollDeviceEvents();
    if (restoreSurface(primary_.get(), u"PrimarySurface") == SurfaceRestore::Failed)
        return false;
    const SurfaceRestore back = restoreSurface(back_.get(), u"Backsurface");
    if (back == SurfaceRestore::Failed)
        return false;
    // Its contents are undefined after a restore or a re-creation.
    if (back == SurfaceRestore::Restored || back == SurfaceRestore::Recreated) {
        // Binds the surface again only if it was the current target, so that a target set by the
        // program is not replaced. The view follows, since binding a target resets it.
        if (currentTarget_ == back_.get())
            backend_->setRenderTarget(*back_);
        applyView();
        clearSurface(back_.get());
    }
    if (scene_) {
        const SurfaceRestore scene = restoreSurface(scene_.get(), u"Scene picture");
        if (scene == SurfaceRestore::Failed)
            return false;
        if (scene == SurfaceRestore::Restored || scene == SurfaceRestore::Recreated) {
            if (currentTarget_ == scene_.get())
                backend_->setRenderTarget(*scene_);
            applyView();
            clearSurface(scene_.get());
        }
    }
    return restoreSurface(zBuffer_.get(), u"ZBuffer") != SurfaceRestore::Failed;
}

// Sends each texture that is new or changed to the device and logs the totals. Lost textures are
// skipped and not counted. The list stays locked throughout, so a thread that creates or releases
// a surface waits until the uploads are done.
void Renderer::uploadPending() {
    std::lock_guard<std::mutex> lock(surfacesMutex_);
    uint64_t textureBytes = 0, cpuBytes = 0;
    uint32_t textures = 0;
    for (Surface* s : surfaces_) {
        if (s->kind() != Surface::Kind::Texture || s->isLostFlag())
            continue;
        if (!s->native() || s->isDirty())
            backend_->upload(*s);
        ++textures;
        // Widened to 64 bits before the multiplication, so that neither one large texture nor the
        // sum wraps round.
        textureBytes += uint64_t(s->pitch()) * s->height();
        cpuBytes += s->shadowBytes();
    }
    logFormat(u"Renderer: %u textures on the device, %u KiB (%u KiB kept on the CPU)", textures,
              uint32_t(textureBytes >> 10), uint32_t(cpuBytes >> 10));
}

// A narrower pass than uploadPending: it takes only textures that report releasesAfterUpload, and
// logs no totals. Others wait for setTexture or the full pass.
void Renderer::uploadDecoded() {
    std::lock_guard<std::mutex> lock(surfacesMutex_);
    for (Surface* s : surfaces_)
        if (s->kind() == Surface::Kind::Texture && s->releasesAfterUpload() && !s->isLostFlag() &&
            (!s->native() || s->isDirty()))
            backend_->upload(*s);
}

// The list holds plain pointers and owns nothing, so a surface must leave it through forgetSurface
// before it dies. The mutex is not recursive: neither function may be called on a thread that is
// inside one of the loops over the list.
void Renderer::registerSurface(Surface* s) {
    std::lock_guard<std::mutex> lock(surfacesMutex_);
    surfaces_.push_back(s);
}

void Renderer::forgetSurface(Surface* s) {
    std::lock_guard<std::mutex> lock(surfacesMutex_);
    auto it = std::find(surfaces_.begin(), surfaces_.end(), s);
    // The last entry fills the gap, which avoids shifting the rest; the order of the list carries
    // no meaning. A surface that is not listed, as after shutdown has emptied the list, is
    // ignored.
    if (it != surfaces_.end()) {
        *it = surfaces_.back();
        surfaces_.pop_back();
    }
    // Only the main thread draws; a surface released elsewhere cannot be bound mid-frame,
    // and beginScene forgets the binding anyway.
    if (currentTexture_ == s && isMainThread())
        currentTexture_ = nullptr;
}

} // namespace lv
