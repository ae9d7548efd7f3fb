#pragma once
// A picture the device can draw or draw into. Textures are filled through a CPU copy of
// their pixels (the shadow) from any thread and uploaded by the main thread before they
// are drawn; render targets keep their pixels on the device and are read back into the
// shadow when locked. A picture decoded from a file drops its shadow once the device
// holds it: it is decoded again from the file when the device loses it.
#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

namespace lv {

class Renderer;

class Surface {
public:
    enum class Kind {
        Texture,        // shadow filled by the program, uploaded lazily
        OffscreenPlain, // CPU-only picture, never drawn directly
        RenderTarget,   // device pixels, read back on lock
        Back,           // the back surface every frame is drawn into
        Primary,        // stands for the window; only its lost flag matters
        ZBuffer,        // kept for the restore order; holds no pixels
    };

    // width x height is the allocated size; the image size starts equal to it.
    Surface(Renderer* owner, Kind kind, uint32_t width, uint32_t height, uint32_t pixelFormat);
    virtual ~Surface();
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    Kind kind() const { return kind_; }
    bool isRenderTarget() const { return kind_ == Kind::RenderTarget || kind_ == Kind::Back; }
    uint32_t width() const { return width_; }
    uint32_t height() const { return height_; }
    uint32_t pitch() const { return pitch_; }
    uint32_t pixelFormat() const { return pixelFormat_; }
    uint32_t imageWidth() const { return imageWidth_; }
    uint32_t imageHeight() const { return imageHeight_; }
    float uMax() const { return uMax_; }
    float vMax() const { return vMax_; }

    // Stores the image size and recomputes uMax and vMax from the allocated size.
    void setImageSize(uint32_t w, uint32_t h);

    // The whole surface's bits and pitch, or null. Textures lock on any thread; render
    // targets are read back first, which only the main thread may do. A read-only lock
    // does not mark the surface for upload.
    uint8_t* lockSurface(uint32_t& pitch, bool readOnly = false);
    void unlockSurface();
    // Colour fill 0 of the whole surface, in surface pixels.
    void clearSurface();

    // Tests give shadows a pitch wider than the row to catch code that ignores it.
    void setPitchForTesting(uint32_t pitch);

    // Device-side state, for the renderer and its backend only.
    void* native() const { return native_; }
    void setNative(void* n) { native_ = n; }
    bool isDirty() const { return dirty_.load(std::memory_order_acquire); }
    void setDirty(bool d) { dirty_.store(d, std::memory_order_release); }
    bool isLostFlag() const { return lost_.load(std::memory_order_acquire); }
    void setLostFlag(bool l) { lost_.store(l, std::memory_order_release); }
    uint8_t* shadow() { return shadow_.data(); }
    const uint8_t* shadow() const { return shadow_.data(); }
    size_t shadowBytes() const { return shadow_.size(); }
    Renderer* owner() const { return owner_; }
    void detachOwner() { owner_ = nullptr; }
    // The main thread copies the pixels to the device only while nobody has them locked.
    bool tryLockPixels() { return pixelsMutex_.try_lock(); }
    void unlockPixels() { pixelsMutex_.unlock(); }
    // Render targets get their CPU copy only when first read back.
    void ensureShadow();
    // The shadow goes once the device has the pixels; a later write lock makes a cleared
    // one to refill, a read-only lock finds none.
    // Set once the picture is complete: the main thread may upload it while the loader
    // goes on with the next.
    void setReleaseAfterUpload(bool release) {
        releaseAfterUpload_.store(release, std::memory_order_release);
    }
    bool releasesAfterUpload() const { return releaseAfterUpload_.load(std::memory_order_acquire); }
    // Drops the shadow of a released picture the device holds; false when it stays (still
    // to upload, or locked by someone). Main thread, after the upload.
    bool releaseShadow();
    // Every texel of the allocated surface has full alpha: known for decoded pictures,
    // forgotten by any later write lock.
    bool opaque() const { return opaque_.load(std::memory_order_acquire); }
    void setOpaque(bool opaque) { opaque_.store(opaque, std::memory_order_release); }
    // Last colour modulation the device applied to this texture (its fast copy path).
    uint32_t appliedModulation = 0xFFFFFFFFu;
    // Last blend mode the device applied (-1: none yet).
    int appliedBlendMode = -1;

private:
    Renderer* owner_;
    Kind kind_;
    uint32_t width_;
    uint32_t height_;
    uint32_t pitch_;
    uint32_t pixelFormat_;
    uint32_t imageWidth_;
    uint32_t imageHeight_;
    float uMax_ = 1.0f;
    float vMax_ = 1.0f;
    std::vector<uint8_t> shadow_;
    void* native_ = nullptr;
    std::atomic<bool> dirty_{false};
    std::atomic<bool> lost_{false};
    std::mutex pixelsMutex_;
    bool locked_ = false;
    bool lockReadOnly_ = false;
    std::atomic<bool> releaseAfterUpload_{false};
    std::atomic<bool> opaque_{false};
};

} // namespace lv
