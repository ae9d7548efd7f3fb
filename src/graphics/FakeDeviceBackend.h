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
        enum Kind { Draw, Clear, BeginScene, EndScene, Present, Fill, SetTarget, SetView, Upload, ReadBack };
        Kind kind;
        Surface* surface; // texture of a draw, target, filled surface
        uint32_t count;   // vertices of a draw
    };

    FakeDeviceBackend();

    uint32_t createDevice(void* window, bool fullscreen, uint32_t& width, uint32_t& height) override;
    void destroyDevice() override {}
    DeviceCaps caps() const override { return caps_; }
    uint32_t setFullscreen(bool fullscreen, uint32_t& width, uint32_t& height) override;
    uint32_t createNative(Surface& s) override;
    void destroyNative(Surface& s) override;
    uint32_t upload(Surface& s) override;
    uint32_t readBack(Surface& s) override;
    uint32_t isLost(const Surface& s) override;
    uint32_t restore(Surface& s) override;
    uint32_t recreate(Surface& s) override;
    uint32_t fill(Surface& s, uint32_t argb) override;
    uint32_t setRenderTarget(Surface& target) override;
    uint32_t setView(const Viewport& viewport, float projectionWidth, float projectionHeight) override;
    uint32_t clear(uint32_t argb) override;
    uint32_t beginScene() override;
    uint32_t endScene() override;
    uint32_t present(Surface& back) override;
    uint32_t drawTriangles(Surface* texture, const Vertex* vertices, uint32_t count) override;
    uint32_t takeEvents() override;

    // Configuration and fault injection.
    DeviceCaps caps_;
    uint32_t windowedWidth = 800, windowedHeight = 600;
    uint32_t fullscreenWidth = 1920, fullscreenHeight = 1080;
    uint32_t createDeviceResult = DeviceResult::Ok;
    uint32_t createNativeResult = DeviceResult::Ok;
    uint32_t fullscreenResult = DeviceResult::Ok;
    std::deque<uint32_t> beginSceneResults; // consumed one per call; Ok when empty
    std::deque<uint32_t> endSceneResults;
    std::deque<uint32_t> presentResults;
    std::deque<uint32_t> drawResults;
    uint32_t restoreResult = DeviceResult::Ok;
    uint32_t recreateResult = DeviceResult::Ok;
    uint32_t pendingEvents = 0;
    // Record calls (off for timing runs).
    bool recording = true;

    // What happened.
    std::vector<Call> calls;
    std::vector<Vertex> drawnVertices;
    Viewport lastViewport;
    float lastProjection[2] = {0, 0};
    uint32_t lastClearColour = 0;
    int restoreCalls = 0;
    int recreateCalls = 0;
    int nativeCount = 0;
    int count(Call::Kind k) const;
    void reset() {
        calls.clear();
        drawnVertices.clear();
    }

private:
    uint32_t take(std::deque<uint32_t>& q);
    bool inScene_ = false;
    int nextNative_ = 1;
};

} // namespace lv
