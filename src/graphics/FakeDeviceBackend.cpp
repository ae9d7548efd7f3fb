/*
 * Plays the part of a drawing device without any hardware: operations log themselves in a call
 * list and answer with results preset in public fields. A single preset result repeats until it is
 * changed, while a queued one is used up by one call. Device state such as the native pointer and
 * the dirty and lost flags lives on the surface itself. Switching recording off stops only the
 * logging; results, flags and counters work as before.
 */
#include "graphics/FakeDeviceBackend.h"

#include "graphics/PixelFormat.h"
#include "graphics/Surface.h"

#include <algorithm>
#include <cstring>

namespace lv {

FakeDeviceBackend::FakeDeviceBackend() {
    caps_.driverName = "fake";
    caps_.supportedFormats = ARGB_8 | RGB_x8 | RGB_565;
}

// With Failed then Ok queued, the first call fails and the second succeeds; later calls find the
// queue empty and succeed too.
uint32_t FakeDeviceBackend::take(std::deque<uint32_t>& q) {
    if (q.empty())
        return DeviceResult::Ok;
    uint32_t r = q.front();
    q.pop_front();
    return r;
}

int FakeDeviceBackend::count(Call::Kind k) const {
    return int(std::count_if(calls.begin(), calls.end(), [k](const Call& c) { return c.kind == k; }));
}

uint32_t FakeDeviceBackend::createDevice(void*, bool fullscreen, uint32_t& width, uint32_t& height) {
    // The sizes are written even when the preset result is a failure, and the incoming values are
    // ignored.
    width = fullscreen ? fullscreenWidth : windowedWidth;
    height = fullscreen ? fullscreenHeight : windowedHeight;
    return createDeviceResult;
}

uint32_t FakeDeviceBackend::setFullscreen(bool fullscreen, uint32_t& width, uint32_t& height) {
    width = fullscreen ? fullscreenWidth : windowedWidth;
    height = fullscreen ? fullscreenHeight : windowedHeight;
    return fullscreenResult;
}

uint32_t FakeDeviceBackend::createNative(Surface& s) {
    if (createNativeResult != DeviceResult::Ok)
        return createNativeResult;
    // Any non-null value marks the surface as existing on the device.
    s.setNative(reinterpret_cast<void*>(intptr_t(nextNative_++)));
    ++nativeCount;
    return DeviceResult::Ok;
}

void FakeDeviceBackend::destroyNative(Surface& s) {
    // Checking for a native first lets a repeated destroy leave the count alone.
    if (s.native())
        --nativeCount;
    s.setNative(nullptr);
}

uint32_t FakeDeviceBackend::upload(Surface& s) {
    // A failed creation returns before the dirty flag is cleared or the call logged, so the
    // surface still counts as needing its upload.
    if (!s.native()) {
        uint32_t hr = createNative(s);
        if (hr != DeviceResult::Ok)
            return hr;
    }
    s.setDirty(false);
    if (recording)
        calls.push_back({Call::Upload, &s, 0});
    return DeviceResult::Ok;
}

uint32_t FakeDeviceBackend::readBack(Surface& s) {
    if (recording)
        calls.push_back({Call::ReadBack, &s, 0});
    return DeviceResult::Ok;
}

uint32_t FakeDeviceBackend::isLost(const Surface& s) {
    return s.isLostFlag() ? DeviceResult::SurfaceLost : DeviceResult::Ok;
}

uint32_t FakeDeviceBackend::restore(Surface& s) {
    // Failed attempts count too; they leave the lost flag set, so isLost keeps reporting the
    // surface.
    ++restoreCalls;
    if (restoreResult == DeviceResult::Ok)
        s.setLostFlag(false);
    return restoreResult;
}

uint32_t FakeDeviceBackend::recreate(Surface& s) {
    ++recreateCalls;
    if (recreateResult == DeviceResult::Ok)
        s.setLostFlag(false);
    return recreateResult;
}

uint32_t FakeDeviceBackend::fill(Surface& s, uint32_t) {
    if (recording)
        calls.push_back({Call::Fill, &s, 0});
    return DeviceResult::Ok;
}

uint32_t FakeDeviceBackend::setRenderTarget(Surface& target) {
    if (recording)
        calls.push_back({Call::SetTarget, &target, 0});
    return DeviceResult::Ok;
}

uint32_t FakeDeviceBackend::setView(const Viewport& viewport, float pw, float ph) {
    lastViewport = viewport;
    lastProjection[0] = pw;
    lastProjection[1] = ph;
    if (recording)
        calls.push_back({Call::SetView, nullptr, 0});
    return DeviceResult::Ok;
}

uint32_t FakeDeviceBackend::clear(uint32_t argb) {
    lastClearColour = argb;
    if (recording)
        calls.push_back({Call::Clear, nullptr, 0});
    return DeviceResult::Ok;
}

uint32_t FakeDeviceBackend::beginScene() {
    if (recording)
        calls.push_back({Call::BeginScene, nullptr, 0});
    uint32_t r = take(beginSceneResults);
    // A queued failure wins over the open-scene check and leaves the scene state as it was.
    if (r == DeviceResult::Ok && inScene_)
        r = DeviceResult::SceneInScene;
    if (r == DeviceResult::Ok)
        inScene_ = true;
    return r;
}

uint32_t FakeDeviceBackend::endScene() {
    if (recording)
        calls.push_back({Call::EndScene, nullptr, 0});
    uint32_t r = take(endSceneResults);
    // After a failed end the scene stays open, so the next otherwise successful begin answers
    // SceneInScene.
    if (r == DeviceResult::Ok)
        inScene_ = false;
    return r;
}

uint32_t FakeDeviceBackend::present(Surface& back) {
    if (recording)
        calls.push_back({Call::Present, &back, 0});
    return take(presentResults);
}

uint32_t FakeDeviceBackend::drawTriangles(Surface* texture, const Vertex* vertices, uint32_t n) {
    if (recording) {
        calls.push_back({Call::Draw, texture, n});
        // Vertices of successive draws share one list: after draws of 6 and 3, the next one's
        // start at index 9.
        drawnVertices.insert(drawnVertices.end(), vertices, vertices + n);
    }
    return take(drawResults);
}

uint32_t FakeDeviceBackend::takeEvents() {
    uint32_t e = pendingEvents;
    // Clearing the bits reports each event just once.
    pendingEvents = 0;
    return e;
}

} // namespace lv
