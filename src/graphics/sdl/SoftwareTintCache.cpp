/*
 * Keeps copies of surface textures with a tint already multiplied in, keyed by surface address and
 * colour. A draw asks find, which counts the frames a pair turns up in and has bake render the
 * copy on the GPU-side API once the count is high enough; until then it returns null. beginFrame
 * advances the counter that both this counting and the expiry rest on. Entries hold bare surface
 * pointers, so forget has to run before a surface dies or its pixels change.
 */
#include "graphics/sdl/SoftwareTintCache.h"

#include "graphics/PixelFormat.h"
#include "graphics/Surface.h"

#include <algorithm>

namespace lv {
namespace {

constexpr size_t kMaxEntries = 64;
// Checked before a bake, so the total can pass it by one copy: 512 * 512 * 4 bytes is 1 MiB.
constexpr size_t kMaxBytes = 16u << 20;
constexpr uint32_t kMaxPixels = 512 * 512;
// A tint seen in this many frames is worth a copy; a fade changes every frame and never is.
constexpr uint32_t kFramesBeforeBaking = 3;
constexpr uint32_t kFramesKept = 60;

} // namespace

void SoftwareTintCache::beginFrame() {
    ++frame_;
    memo_ = SIZE_MAX;
    for (size_t i = 0; i < entries_.size();) {
        // Unsigned subtraction stays right when frame_ wraps. A tint last drawn in frame 100
        // survives frame 160 and goes in 161.
        if (frame_ - entries_[i].lastFrame > kFramesKept) {
            drop(entries_[i]);
            // The last entry fills the gap and i stays put, so the moved entry is tested too.
            // Indices shift, hence the memo_ reset above.
            entries_[i] = entries_.back();
            entries_.pop_back();
        } else {
            ++i;
        }
    }
}

SDL_Texture* SoftwareTintCache::find(Surface& s, SDL_Texture* source, uint32_t argb) {
    // Repeated draws of one pair skip the linear search; SIZE_MAX fails the bounds test and forces
    // it.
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
    // Several draws within one frame count once.
    if (e.lastFrame != frame_) {
        e.lastFrame = frame_;
        ++e.framesSeen;
    }
    // The frames need not be consecutive: draws in frames 10, 11 and 40 bake on 40.
    if (!e.texture && e.framesSeen >= kFramesBeforeBaking && bytes_ < kMaxBytes) {
        e.texture = bake(s, source, argb, e.bytes);
        bytes_ += e.bytes;
    }
    return e.texture;
}

SDL_Texture* SoftwareTintCache::bake(Surface& s, SDL_Texture* source, uint32_t argb, size_t& bytes) {
    const uint32_t format = s.pixelFormat();
    if ((format != ARGB_8 && format != RGB_x8) || !source)
        return nullptr;
    const int w = int(s.width()), h = int(s.height());
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!t)
        return nullptr;
    // An unblended modulated copy is the blitter's own modulation, channel * factor / 255,
    // alpha included: the very pixels a modulated draw blends.
    SDL_RenderFlush(renderer_);
    SDL_SetRenderTarget(renderer_, t);
    SDL_RenderSetScale(renderer_, 1.0f, 1.0f);
    SDL_RenderSetViewport(renderer_, nullptr);
    // Without blending, the copy overwrites whatever the new target held.
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(source, uint8_t(argb >> 16), uint8_t(argb >> 8), uint8_t(argb));
    SDL_SetTextureAlphaMod(source, uint8_t(argb >> 24));
    const SDL_Rect whole{0, 0, w, h};
    const int rc = SDL_RenderCopy(renderer_, source, &whole, &whole);
    SDL_RenderFlush(renderer_);
    // The source's own state as the device last applied it for this surface.
    SDL_SetTextureBlendMode(source, s.appliedBlendMode >= 0 ? SDL_BlendMode(s.appliedBlendMode)
                                                            : SDL_BLENDMODE_BLEND);
    // The surface's record of applied state is not touched here, so the texture must match it
    // again.
    const uint32_t m = s.appliedModulation;
    SDL_SetTextureColorMod(source, uint8_t(m >> 16), uint8_t(m >> 8), uint8_t(m));
    SDL_SetTextureAlphaMod(source, uint8_t(m >> 24));
    // Runs before the rc test, so the caller's target returns on failure too.
    if (rebind_)
        rebind_();
    if (rc != 0) {
        SDL_DestroyTexture(t);
        return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    bytes = size_t(w) * size_t(h) * 4;
    return t;
}

void SoftwareTintCache::drop(Entry& e) {
    if (e.texture)
        SDL_DestroyTexture(e.texture);
    // Unbaked entries carry 0 bytes. Removing the entry is left to the caller.
    bytes_ -= e.bytes;
    e.texture = nullptr;
    e.bytes = 0;
}

// Scans to the end because one surface can have an entry per colour.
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

// The destructor comes here too, so the renderer must outlive the cache.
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
