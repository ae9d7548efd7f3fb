#include "graphics/Surface.h"

#include "graphics/PixelFormat.h"
#include "graphics/Renderer.h"
#include "platform/Log.h"

#include <cstring>

namespace lv {

Surface::Surface(Renderer* owner, Kind kind, uint32_t width, uint32_t height, uint32_t pixelFormat)
    : owner_(owner), kind_(kind), width_(width), height_(height),
      pitch_(width * pixelFormatBytes(pixelFormat)), pixelFormat_(pixelFormat), imageWidth_(width),
      imageHeight_(height) {
    // Targets keep their pixels on the device; pseudo surfaces have none.
    if (kind == Kind::Texture || kind == Kind::OffscreenPlain)
        shadow_.assign(size_t(pitch_) * height_, 0);
    if (owner_)
        owner_->registerSurface(this);
}

Surface::~Surface() {
    if (owner_) {
        // Out of the list first: the main thread may be uploading the listed surfaces while
        // a loader releases this one.
        owner_->forgetSurface(this);
        if (native_)
            owner_->backend().destroyNative(*this);
    }
}

void Surface::setImageSize(uint32_t w, uint32_t h) {
    imageWidth_ = w;
    imageHeight_ = h;
    // An image 100 wide in a surface 128 wide gives uMax 0.78125; a zero-sized surface falls back
    // to 1.
    uMax_ = width_ ? float(w) / float(width_) : 1.0f;
    vMax_ = height_ ? float(h) / float(height_) : 1.0f;
}

void Surface::ensureShadow() {
    // A shadow that is already large enough keeps its pixels.
    if (shadow_.size() < size_t(pitch_) * height_)
        shadow_.assign(size_t(pitch_) * height_, 0);
}

bool Surface::releaseShadow() {
    if (!releasesAfterUpload() || kind_ != Kind::Texture || !native_ || shadow_.empty() || isDirty())
        return false;
    if (!pixelsMutex_.try_lock())
        return false;
    const bool release = !isDirty();
    if (release)
        std::vector<uint8_t>().swap(shadow_);
    pixelsMutex_.unlock();
    return release;
}

void Surface::setPitchForTesting(uint32_t pitch) {
    if (pitch < width_ * pixelFormatBytes(pixelFormat_))
        return;
    pitch_ = pitch;
    shadow_.assign(size_t(pitch_) * height_, 0);
}

uint8_t* Surface::lockSurface(uint32_t& pitch, bool readOnly) {
    pitch = 0;
    if (kind_ == Kind::Primary || kind_ == Kind::ZBuffer || pitch_ == 0)
        return nullptr;
    pixelsMutex_.lock();
    if (!readOnly)
        setOpaque(false);
    if (isRenderTarget()) {
        // The device holds a target's pixels, and only the main thread may talk to it.
        if (!owner_ || !native_ || !owner_->isMainThread()) {
            pixelsMutex_.unlock();
            return nullptr;
        }
        ensureShadow();
        // A clear still waiting for the frame's first draw belongs in what is read.
        owner_->flushClear();
        if (owner_->backend().readBack(*this) != DeviceResult::Ok) {
            pixelsMutex_.unlock();
            return nullptr;
        }
    } else if (shadow_.empty()) {
        // Released after its upload: only a refill may have it back.
        if (readOnly) {
            pixelsMutex_.unlock();
            return nullptr;
        }
        ensureShadow();
    }
    locked_ = true;
    lockReadOnly_ = readOnly;
    pitch = pitch_;
    return shadow_.data();
}

void Surface::unlockSurface() {
    if (!locked_)
        return;
    locked_ = false;
    const bool written = !lockReadOnly_;
    // Marked while the mutex is still held, so whoever takes the pixels next already sees the
    // flag.
    if (written)
        setDirty(true);
    pixelsMutex_.unlock();
    // A target's pixels live on the device: what was written goes back at once (the
    // lock already required the main thread).
    if (written && isRenderTarget() && owner_ && native_)
        owner_->backend().upload(*this);
}

void Surface::clearSurface() {
    if (owner_) {
        owner_->clearSurface(this);
        return;
    }
    // The mutex is not recursive: the calling thread must not hold this surface locked here.
    std::lock_guard<std::mutex> lock(pixelsMutex_);
    std::memset(shadow_.data(), 0, shadow_.size());
    setDirty(true);
}

} // namespace lv
