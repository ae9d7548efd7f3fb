#pragma once
// The one owner of the drawing device: the back surface every frame is drawn into,
// the fixed 800 x 600 logical screen letterboxed into it, frames, presents, surface
// creation, lost-surface recovery and mode switches. Device-independent: the device
// itself is a DeviceBackend.
#include "graphics/DeviceBackend.h"
#include "graphics/PixelFormat.h"
#include "graphics/TextureFactory.h"
#include "graphics/TextureFrame.h"
#include "graphics/Vertex.h"
#include "platform/Singleton.h"

#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace lv {

class Surface;

// What restoreSurface did; the values 0 to 3 name the outcomes in this order
// (DeviceRenderer.RestoreResults).
enum class SurfaceRestore : int {
    Failed = 0,
    Restored = 1,  // brought back, contents undefined
    Recreated = 2, // made anew after a display-mode change, contents undefined
    NotLost = 3,
};

class Renderer : public Singleton<Renderer>, public TextureFactory {
public:
    struct Statistics {
        int32_t drawCalls = 0;
        int32_t textureChanges = 0;
        int32_t triangles = 0;
    };

    // forcePow2 makes textures power-of-two sized whatever the device says.
    explicit Renderer(std::unique_ptr<DeviceBackend> backend, bool forcePow2 = false);
    ~Renderer() override;

    // window: the native window handle. False after one log line when the device
    // cannot be built.
    bool init(void* window, bool fullscreen);
    void shutdown();
    bool switchToFullscreen(void* window);
    // Back to the window at the size it had before fullscreen.
    bool switchToWindowed(void* window);
    // The window's client area changed: the back surface follows it (so the present is
    // a 1:1 copy) and the picture is letterboxed into it again. Keeps the old surface
    // and returns false when the new one cannot be made.
    bool resizeBackSurface(uint32_t w, uint32_t h);
    bool isFullscreen() const { return fullscreen_; }
    void updateWindowRect();

    const Viewport& viewport() const { return viewport_; }
    // x, y, x + width, y + height of the viewport.
    void viewportRect(int32_t rect[4]) const;
    // The letterboxed 4:3 viewport for a back surface of w x h. wholeScale: the largest
    // whole multiple of 800 x 600 that fits, centred; a surface smaller than 800 x 600
    // gets the plain fit.
    static Viewport letterbox(uint32_t w, uint32_t h, bool wholeScale = false);
    // A viewport that is a whole multiple of 800 x 600.
    static bool wholeScale(const Viewport& viewport);
    // Sharp pixels: the logical screen at a whole-number scale, sampled nearest. Takes
    // effect at once (the bars are cleared) and survives mode switches and resizes.
    void setSharpPixels(bool on);
    bool sharpPixels() const { return sharpPixels_; }

    // False: nothing is drawn this frame.
    bool beginScene(bool clearTarget);
    DeviceResult endScene(bool present);
    // Shows the last finished frame again.
    DeviceResult present();

    void setTexture(Surface* s);
    void drawTriangles(const Vertex* vertices, uint32_t count);
    // Immediate quads: a frame at its texel size centred on (cx, cy); a whole image at (0, 0).
    void drawFrame(const TextureFrame& frame, float cx, float cy, float scale = 1.0f);
    void drawSurface(Surface* s);

    // Null selects the frame's own target again: the back surface, or the scene picture
    // while the window is scaled.
    bool setRenderTarget(Surface* s);
    // The 128 x 120 viewport of a level preview.
    void setFrameSize();
    void setProjectionSize(float width, float height);
    // The stored viewport and the 800 x 600 projection again (after rendering a preview).
    void restoreView();

    // pixelFormat 0 = the display format.
    std::unique_ptr<Surface> createOffscreenPlain(bool threeD, uint32_t w, uint32_t h, uint32_t pixelFormat);
    // Allocates the CPU copy only; safe on any thread.
    std::unique_ptr<Surface> createBlankTexture(uint32_t w, uint32_t h, uint32_t pixelFormat) override;
    uint32_t maxTextureWidth() const override { return caps_.maxTextureWidth; }
    uint32_t maxTextureHeight() const override { return caps_.maxTextureHeight; }
    // A 128 x 120 image texture that can be drawn into.
    std::unique_ptr<Surface> createRenderTargetTexture();
    // Colour fill of a whole surface (surface pixels, no viewport).
    void clearSurface(Surface* s) { fillSurface(s, 0); }
    void fillSurface(Surface* s, uint32_t argb);

    SurfaceRestore restoreSurface(Surface* s, const char16_t* name);
    // Primary, back surface and z-buffer; false as soon as one fails.
    bool restoreSurfaces();
    // Uploads every texture whose CPU copy changed (main thread), so that the first
    // frame after a bulk load does not stall.
    void uploadPending();
    // Uploads the pictures decoded from files so far (main thread, while the loader runs),
    // so that their CPU copies go before the next ones are made.
    void uploadDecoded();

    Surface* backSurface() const { return back_.get(); }
    // While the picture is not shown 1:1 (a window larger or smaller than 800 x 600), the
    // frame is drawn into this 800 x 600 picture and scaled into the window once, at the
    // present, instead of every sprite being scaled: the cost of a frame then hardly
    // grows with the window. Null at 1:1, and when the device cannot make it (every sprite
    // is then drawn at the window's scale into the back surface).
    Surface* sceneSurface() const { return scene_.get(); }
    // The back surface holding the last frame as the window shows it (the scene picture
    // scaled into it first, when there is one): what a screenshot saves.
    Surface* finishedPicture();
    Surface* primarySurface() const { return primary_.get(); }
    Surface* zBuffer() const { return zBuffer_.get(); }
    Surface* currentTexture() const { return currentTexture_; }
    bool pow2Textures() const { return pow2Textures_; }
    uint32_t supportedFormats() const { return supportedFormats_; }
    const DeviceCaps& caps() const { return caps_; }
    uint32_t clearColour() const { return clearColour_; }
    void setClearColour(uint32_t argb) { clearColour_ = argb; }
    bool deviceLost() const { return deviceLost_; }
    void setDeviceLost(bool lost) { deviceLost_ = lost; }
    bool inScene() const { return inScene_; }
    void setRecreateOnWrongMode(bool allow) { recreateOnWrongMode_ = allow; }
    Statistics& statistics() { return stats_; }
    DeviceBackend& backend() { return *backend_; }
    bool isMainThread() const { return std::this_thread::get_id() == mainThread_; }

    // Bookkeeping of every live surface (device events mark them lost).
    void registerSurface(Surface* s);
    void forgetSurface(Surface* s);
    // Makes a texture's device copy current before drawing with it (main thread).
    void prepareTexture(Surface* s);
    // The clear asked for by beginScene is done at the first draw, and left out when that
    // draw hides the whole view; anything else that touches the target does it first.
    void flushClear();

private:
    bool buildBackSurface(uint32_t w, uint32_t h);
    // Both directions of a display-mode switch.
    bool switchDisplayMode(void* window, bool fullscreen);
    void applyView();
    // A quad of opaque texels that covers the whole view: nothing drawn before it shows.
    bool hidesView(const Surface* texture, const Vertex* vertices, uint32_t count) const;
    void pollDeviceEvents();
    void setTransformsAndState();
    // Makes or drops the scene picture for the current viewport and keeps the frame's
    // target on the right one.
    void updateScene();
    Surface* frameTarget() const { return scene_ ? scene_.get() : back_.get(); }
    // The picture is not shown 1:1, so the frame wants the scene picture.
    bool sceneWanted() const { return back_ && (viewport_.width != 800 || viewport_.height != 600); }
    // What the frame's target shows of the 800 x 600 screen.
    Viewport frameView() const;
    // The back surface shown, or the scene picture scaled straight into the window.
    DeviceResult showFrame();

    std::unique_ptr<DeviceBackend> backend_;
    DeviceCaps caps_;
    bool forcePow2_;
    Viewport viewport_;
    Viewport currentView_;
    float projectionWidth_ = 800.0f;
    float projectionHeight_ = 600.0f;
    int32_t presentRect_[4] = {0, 0, 0, 0};
    void* window_ = nullptr;
    std::unique_ptr<Surface> primary_;
    std::unique_ptr<Surface> back_;
    std::unique_ptr<Surface> scene_;
    bool sceneRefused_ = false;
    std::unique_ptr<Surface> zBuffer_;
    Surface* currentTexture_ = nullptr;
    Surface* currentTarget_ = nullptr;
    bool pow2Textures_ = false;
    uint32_t supportedFormats_ = 0;
    uint32_t clearColour_ = 0x002121DCu;
    bool recreateOnWrongMode_ = true;
    bool deviceLost_ = false;
    bool inScene_ = false;
    bool clearPending_ = false;
    bool initialised_ = false;
    bool fullscreen_ = false;
    bool sharpPixels_ = false;
    // The client size to return to from fullscreen; 0 x 0 keeps the window's own.
    uint32_t windowedWidth_ = 0;
    uint32_t windowedHeight_ = 0;
    Statistics stats_;
    std::thread::id mainThread_;
    std::mutex surfacesMutex_;
    std::vector<Surface*> surfaces_;
};

} // namespace lv
