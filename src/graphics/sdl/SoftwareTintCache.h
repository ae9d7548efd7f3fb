#pragma once
// The software rasteriser blends a colour-modulated copy several times slower than a
// plain one. Pictures drawn with the same tint frame after frame (sphere colours,
// shadows, font colours) get a copy with the tint baked in, so they blit on the fast
// path with the same pixels. The copy is made by the device from its own texture (the
// picture's CPU copy may be gone). Main thread only.
#include <SDL.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace lv {

class Surface;

class SoftwareTintCache {
public:
    // rebind sets the caller's render target, viewport and scale again after a bake.
    SoftwareTintCache(SDL_Renderer* renderer, std::function<void()> rebind)
        : renderer_(renderer), rebind_(std::move(rebind)) {}
    ~SoftwareTintCache() { clear(); }
    SoftwareTintCache(const SoftwareTintCache&) = delete;
    SoftwareTintCache& operator=(const SoftwareTintCache&) = delete;

    // Once per frame: forgets tints that have not been drawn for a while.
    void beginFrame();
    // The surface (whose device texture is source) with the tint baked in, or null: then
    // draw with modulation.
    SDL_Texture* find(Surface& s, SDL_Texture* source, uint32_t argb);
    // The surface's pixels changed or it is going away.
    void forget(const Surface& s);
    void clear();
    size_t bakedCount() const;

private:
    struct Entry {
        const Surface* surface;
        uint32_t colour;
        SDL_Texture* texture; // null until baked
        uint32_t lastFrame;
        uint32_t framesSeen;
        size_t bytes;
    };
    SDL_Texture* bake(Surface& s, SDL_Texture* source, uint32_t argb, size_t& bytes);
    void drop(Entry& e);

    SDL_Renderer* renderer_;
    std::function<void()> rebind_;
    std::vector<Entry> entries_;
    uint32_t frame_ = 0;
    size_t bytes_ = 0;
    size_t memo_ = SIZE_MAX;
};

} // namespace lv
