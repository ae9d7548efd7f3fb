#pragma once
// What the renderer needs from a drawing device. Operations answer with a
// DeviceResult; the renderer writes a failure's code to the log in hexadecimal, so
// the codes keep their numbers. Only the main thread calls a backend.
#include "graphics/Vertex.h"

#include <cstdint>
#include <string>

namespace lv {

class Surface;

enum class DeviceResult : uint32_t {
    Ok = 0,
    SurfaceLost = 0x887601C2u,  // the surface's contents are gone; restore brings it back
    WrongMode = 0x8876024Bu,    // the display mode changed under the surface: re-create it
    SceneInScene = 0x88760B86u, // a scene was begun while one was open
    Failed = 0x80004005u,
    OutOfMemory = 0x8007000Eu,
    InvalidCall = 0x8876086Cu,
};

// The number written to the log for a result.
constexpr uint32_t resultCode(DeviceResult r) {
    return uint32_t(r);
}

struct DeviceCaps {
    std::string driverName;
    bool software = false;        // the software rasteriser: prefers plain copies to geometry
    bool pow2Textures = false;    // texture sizes must be powers of two
    uint32_t maxTextureWidth = 0; // 0 = no limit
    uint32_t maxTextureHeight = 0;
    uint32_t supportedFormats = 0; // PixelFormat bits
};

struct Viewport {
    uint32_t x = 0;
    uint32_t y = 0;
    uint32_t width = 0;
    uint32_t height = 0;
};

// Device events collected since the last poll.
enum DeviceEvent : uint32_t {
    DeviceEventTargetsReset = 1, // render-target contents are gone
    DeviceEventDeviceReset = 2,  // every texture is gone
};

class DeviceBackend {
public:
    virtual ~DeviceBackend() = default;

    // Creates the device on the window; width x height is the back surface's size.
    virtual DeviceResult createDevice(void* window, bool fullscreen, uint32_t& width, uint32_t& height) = 0;
    virtual void destroyDevice() = 0;
    virtual DeviceCaps caps() const = 0;
    // Puts the window into desktop fullscreen, or back into a window of width x height
    // (0 x 0: the size it has); reports the new back surface size.
    virtual DeviceResult setFullscreen(bool fullscreen, uint32_t& width, uint32_t& height) = 0;

    // The device object behind a surface (a texture, or a render target for the
    // target kinds). Textures may also be created lazily by upload.
    virtual DeviceResult createNative(Surface& s) = 0;
    virtual void destroyNative(Surface& s) = 0;
    // Copies a texture's shadow to the device.
    virtual DeviceResult upload(Surface& s) = 0;
    // Copies a render target's pixels into its shadow (bytes B, G, R, A).
    virtual DeviceResult readBack(Surface& s) = 0;
    // True when the surface lost its contents (SurfaceLost).
    virtual bool isLost(const Surface& s) = 0;
    // Brings a lost surface back (contents undefined): Ok, WrongMode or a failure.
    virtual DeviceResult restore(Surface& s) = 0;
    // Re-creates a surface from its description after WrongMode.
    virtual DeviceResult recreate(Surface& s) = 0;
    // Fills the whole surface in surface pixels, ignoring viewport and projection.
    virtual DeviceResult fill(Surface& s, uint32_t argb) = 0;

    virtual DeviceResult setRenderTarget(Surface& target) = 0;
    // Target pixels; the projection maps projectionWidth x projectionHeight onto it.
    virtual DeviceResult setView(const Viewport& viewport, float projectionWidth, float projectionHeight) = 0;
    // Fills the current viewport (not the whole target), without blending.
    virtual DeviceResult clear(uint32_t argb) = 0;
    virtual DeviceResult beginScene() = 0;
    virtual DeviceResult endScene() = 0;
    // Stretches a rectangle of one render target into a rectangle of another (target
    // pixels, no blending): the scene picture into the back surface, the last picture
    // into a resized back surface. nearest: sampled nearest, else linearly.
    virtual DeviceResult copyPicture(Surface& from, const Viewport& source, Surface& to,
                                     const Viewport& destination, bool nearest) = 0;
    // Copies the whole back surface into the window and shows it.
    virtual DeviceResult present(Surface& back) = 0;
    // Shows a picture scaled into the rectangle `into` of a window of the back surface's
    // size, the rest of the window black; the back surface itself is not touched.
    // nearest: sampled nearest, else linearly.
    virtual DeviceResult presentScaled(Surface& picture, const Viewport& into, const Surface& back,
                                       bool nearest) = 0;
    // A triangle list; texture null draws untextured.
    virtual DeviceResult drawTriangles(Surface* texture, const Vertex* vertices, uint32_t count) = 0;
    // On: textures drawn into the back surface are sampled nearest (a whole-number scale
    // keeps every texel a sharp square); off: linear. Other targets always sample linearly.
    virtual void setNearestSampling(bool on) = 0;

    // DeviceEvent bits that arrived since the last call.
    virtual uint32_t takeEvents() = 0;
};

} // namespace lv
