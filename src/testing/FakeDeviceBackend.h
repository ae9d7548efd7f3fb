#pragma once
// A device without hardware: records what it is asked to do and answers with results
// a test chooses, so every path of the renderer can be reached headless.
#include "graphics/DeviceBackend.h"

#include <cstdint>
#include <deque>
#include <set>
#include <vector>

namespace lv {

class FakeDeviceBackend : public DeviceBackend {
public:
    struct Call {
        enum Kind {
            Draw,
            Clear,
            BeginScene,
            EndScene,
            Present,
            Fill,
            SetTarget,
            SetView,
            Upload,
            ReadBack,
            Copy
        };
        Kind kind;
        Surface* surface; // texture of a draw, target, filled surface
        uint32_t count;   // vertices of a draw
    };

    FakeDeviceBackend();

    DeviceResult createDevice(void* window, bool fullscreen, uint32_t& width, uint32_t& height) override;
    void destroyDevice() override {}
    DeviceCaps caps() const override { return caps_; }
    DeviceResult setFullscreen(bool fullscreen, uint32_t& width, uint32_t& height) override;
    DeviceResult createNative(Surface& s) override;
    void destroyNative(Surface& s) override;
    DeviceResult upload(Surface& s) override;
    DeviceResult readBack(Surface& s) override;
    bool isLost(const Surface& s) override;
    DeviceResult restore(Surface& s) override;
    DeviceResult recreate(Surface& s) override;
    DeviceResult fill(Surface& s, uint32_t argb) override;
    DeviceResult setRenderTarget(Surface& target) override;
    DeviceResult setView(const Viewport& viewport, float projectionWidth, float projectionHeight) override;
    DeviceResult clear(uint32_t argb) override;
    DeviceResult beginScene() override;
    DeviceResult endScene() override;
    DeviceResult present(Surface& back) override;
    DeviceResult presentScaled(Surface& picture, const Viewport& into, const Surface& back,
                               bool nearest) override;
    DeviceResult copyPicture(Surface& from, const Viewport& source, Surface& to, const Viewport& destination,
                             bool nearest) override;
    DeviceResult drawTriangles(Surface* texture, const Vertex* vertices, uint32_t count) override;
    uint32_t takeEvents() override;
    void setNearestSampling(bool on) override { nearestSampling = on; }

    // Configuration and fault injection.
    DeviceCaps caps_;
    uint32_t windowedWidth = 800, windowedHeight = 600;
    uint32_t fullscreenWidth = 1920, fullscreenHeight = 1080;
    DeviceResult createDeviceResult = DeviceResult::Ok;
    DeviceResult createNativeResult = DeviceResult::Ok;
    DeviceResult fullscreenResult = DeviceResult::Ok;
    std::deque<DeviceResult> beginSceneResults; // consumed one per call; Ok when empty
    std::deque<DeviceResult> endSceneResults;
    std::deque<DeviceResult> presentResults;
    std::deque<DeviceResult> drawResults;
    DeviceResult restoreResult = DeviceResult::Ok;
    DeviceResult recreateResult = DeviceResult::Ok;
    uint32_t pendingEvents = 0;
    // Record calls (off for timing runs).
    bool recording = true;

    // What happened.
    std::vector<Call> calls;
    std::vector<Vertex> drawnVertices;
    Viewport lastViewport;
    struct WindowRequest {
        bool fullscreen;
        uint32_t width, height; // the windowed size asked for (0 x 0: keep)
    };
    std::vector<WindowRequest> windowRequests;
    // The rectangles and sampling of the last copyPicture or presentScaled.
    Viewport lastCopySource, lastCopyDestination;
    bool lastCopyNearest = false;
    float lastProjection[2] = {0, 0};
    uint32_t lastClearColour = 0;
    int restoreCalls = 0;
    int recreateCalls = 0;
    int nativeCount = 0;
    bool nearestSampling = false;
    int count(Call::Kind k) const;
    void reset() {
        calls.clear();
        drawnVertices.clear();
    }

private:
    DeviceResult take(std::deque<DeviceResult>& q);
    bool inScene_ = false;
    int nextNative_ = 1;
};

} // namespace lv
