/*
 * Counts the frames in which each pair of surface and tint is asked for, and bakes a texture once
 * a pair has been seen in three. beginFrame must run once per frame, since its counter tells a
 * second draw in one frame from a draw in a new one. find looks up or adds the entry and bakes
 * when due; the entries own their textures, and drop gives back both texture and byte count.
 * Surfaces are known by address only, so forget has to be called when one changes or dies.
 */
#include "graphics/sdl/SoftwareTintCache.h"

#include "graphics/PixelFormat.h"
#include "graphics/Surface.h"

#include <algorithm>

namespace lv {
namespace {

constexpr size_t kMaxEntries = 64;
constexpr size_t kMaxBytes = 16u << 20;
constexpr uint32_t kMaxPixels = 512 * 512;
// A tint seen in this many frames is worth a copy; a fade changes every frame and never is.
constexpr uint32_t kFramesBeforeBaking = 3;
constexpr uint32_t kFramesKept = 60;

} // namespace

void SoftwareTintCache::beginFrame() {
    ++frame_;
    // Removal below moves the last entry into the gap, so a remembered index could point at
    // another pair.
    memo_ = SIZE_MAX;
    for (size_t i = 0; i < entries_.size();) {
        // Unsigned subtraction stays right when the counter wraps. A pair last drawn in frame 100
        // survives frame 160 and goes in frame 161.
        if (frame_ - entries_[i].lastFrame > kFramesKept) {
            drop(entries_[i]);
            entries_[i] = entries_.back();
            entries_.pop_back();
        } else {
            ++i;
        }
    }
}

SDL_Texture* SoftwareTintCache::find(Surface& s, uint32_t argb) {
    size_t i = memo_;
    if (i >= entries_.size() || entries_[i].surface != &s || entries_[i].colour != argb) {
        i = 0;
        while (i < entries_.size() && (entries_[i].surface != &s || entries_[i].colour != argb))
            ++i;
    }
    if (i == entries_.size()) {
        if (entries_.size() >= kMaxEntries || s.width() * s.height() > kMaxPixels)
            return nullptr;
        entries_.push_back(Entry{&s, argb, nullptr, frame_, 1, 0});
        memo_ = i;
        return nullptr;
    }
    memo_ = i;
    Entry& e = entries_[i];
    if (e.lastFrame != frame_) {
        e.lastFrame = frame_;
        ++e.framesSeen;
    }
    // Seen in frames 10, 11 and 12, a pair is baked in frame 12; the frames need not be
    // consecutive. The total is tested before baking, so it can pass 16 MiB by less than the 1 MiB
    // of the largest copy.
    if (!e.texture && e.framesSeen >= kFramesBeforeBaking && bytes_ < kMaxBytes) {
        e.texture = bake(s, argb, e.bytes);
        bytes_ += e.bytes;
    }
    return e.texture;
}

SDL_Texture* SoftwareTintCache::bake(Surface& s, uint32_t argb, size_t& bytes) {
    const uint32_t format = s.pixelFormat();
    if ((format != ARGB_8 && format != RGB_x8) || s.shadowBytes() < size_t(s.pitch()) * s.height())
        return nullptr;
    if (!s.tryLockPixels())
        return nullptr;
    const uint32_t w = s.width(), h = s.height();
    scratch_.resize(size_t(w) * h);
    const uint32_t ma = argb >> 24, mr = (argb >> 16) & 0xFF, mg = (argb >> 8) & 0xFF, mb = argb & 0xFF;
    const bool alpha = format == ARGB_8;
    for (uint32_t y = 0; y < h; ++y) {
        const uint8_t* src = s.shadow() + size_t(y) * s.pitch();
        uint32_t* dst = scratch_.data() + size_t(y) * w;
        for (uint32_t x = 0; x < w; ++x, src += 4) {
            // The blitter's own modulation: channel * factor / 255.
            const uint32_t a = (alpha ? src[3] : 255u) * ma / 255u;
            // The source bytes lie as blue, green, red, alpha. Red 200 under factor 128 gives
            // 25600 / 255 = 100, rounded down.
            const uint32_t r = src[2] * mr / 255u, g = src[1] * mg / 255u, b = src[0] * mb / 255u;
            dst[x] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    }
    s.unlockPixels();
    SDL_Texture* t =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, int(w), int(h));
    if (!t)
        return nullptr;
    SDL_UpdateTexture(t, nullptr, scratch_.data(), int(w * 4));
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    bytes = size_t(w) * h * 4;
    return t;
}

void SoftwareTintCache::drop(Entry& e) {
    if (e.texture)
        SDL_DestroyTexture(e.texture);
    bytes_ -= e.bytes;
    e.texture = nullptr;
    e.bytes = 0;
}

void SoftwareTintCache::forget(const Surface& s) {
    memo_ = SIZE_MAX;
    for (size_t i = 0; i < entries_.size();) {
        if (entries_[i].surface == &s) {
            drop(entries_[i]);
            entries_[i] = entries_.back();
            entries_.pop_back();
        } else {
            ++i;
        }
    }
}

// The destructor runs this too, so the renderer must still exist then: SDL frees a renderer's
// textures along with it.
void SoftwareTintCache::clear() {
    for (Entry& e : entries_)
        drop(e);
    entries_.clear();
    memo_ = SIZE_MAX;
}

size_t SoftwareTintCache::bakedCount() const {
    return size_t(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.texture; }));
}

} // namespace lv
