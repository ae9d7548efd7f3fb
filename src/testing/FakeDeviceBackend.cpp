/*
 * Plays the part of a graphics device without drawing a pixel: operations note their arguments in
 * public fields, add a Call to a log while recording is on, and return a result. Results come from
 * a queue for scenes, draws and presents, from a fixed field for creation, fullscreen, restore and
 * recreate, and are otherwise mostly Ok. The little behaviour it does model is the open scene, the
 * native handles of surfaces, and their dirty and lost flags.
 */
#include "testing/FakeDeviceBackend.h"

#include "graphics/PixelFormat.h"
#include "graphics/Surface.h"

#include <algorithm>
#include <cstring>

namespace lv {

FakeDeviceBackend::FakeDeviceBackend() {
    caps_.driverName = "fake";
    caps_.supportedFormats = ARGB_8 | RGB_x8 | RGB_565;
}

// Takes the next scripted result off the queue, or Ok once it is empty. A queue holding a single
// Failed thus fails the first call and lets the second succeed.
DeviceResult FakeDeviceBackend::take(std::deque<DeviceResult>& q) {
    if (q.empty())
        return DeviceResult::Ok;
    DeviceResult r = q.front();
    q.pop_front();
    return r;
}

// Sees only calls logged since the last reset, and none made while recording was off.
int FakeDeviceBackend::count(Call::Kind k) const {
    return int(std::count_if(calls.begin(), calls.end(), [k](const Call& c) { return c.kind == k; }));
}

DeviceResult FakeDeviceBackend::createDevice(void*, bool fullscreen, uint32_t& width, uint32_t& height) {
    // The incoming size is ignored and overwritten, even when createDeviceResult is a failure.
    width = fullscreen ? fullscreenWidth : windowedWidth;
    height = fullscreen ? fullscreenHeight : windowedHeight;
    return createDeviceResult;
}

DeviceResult FakeDeviceBackend::setFullscreen(bool fullscreen, uint32_t& width, uint32_t& height) {
    // A requested size counts only for a window and only when both sides are given: 1024 x 0 falls
    // back to the windowed default of 800 x 600.
    const bool sizeGiven = !fullscreen && width != 0 && height != 0;
    // Logged before width and height are overwritten, so the entry keeps what the caller asked for
    // and not what it got. This log does not depend on recording.
    windowRequests.push_back({fullscreen, width, height});
    width = fullscreen ? fullscreenWidth : sizeGiven ? width : windowedWidth;
    height = fullscreen ? fullscreenHeight : sizeGiven ? height : windowedHeight;
    return fullscreenResult;
}

DeviceResult FakeDeviceBackend::createNative(Surface& s) {
    if (createNativeResult != DeviceResult::Ok)
        return createNativeResult;
    // Any non-null value marks the surface as existing on the device.
    s.setNative(reinterpret_cast<void*>(intptr_t(nextNative_++)));
    // Counts handles in existence, so a test that destroys every surface's handle can expect to
    // find 0 again.
    ++nativeCount;
    return DeviceResult::Ok;
}

void FakeDeviceBackend::destroyNative(Surface& s) {
    // A surface without a handle is not counted down, so destroying it twice lowers the count
    // once.
    if (s.native())
        --nativeCount;
    s.setNative(nullptr);
}

DeviceResult FakeDeviceBackend::upload(Surface& s) {
    // A surface gets its handle on first upload. If that fails, the surface stays dirty and no
    // Upload is logged.
    if (!s.native()) {
        DeviceResult result = createNative(s);
        if (result != DeviceResult::Ok)
            return result;
    }
    s.setDirty(false);
    if (recording)
        calls.push_back({Call::Upload, &s, 0});
    return DeviceResult::Ok;
}

DeviceResult FakeDeviceBackend::readBack(Surface& s) {
    if (recording)
        calls.push_back({Call::ReadBack, &s, 0});
    return DeviceResult::Ok;
}

// The flag lives on the surface, where a test can set it; a successful restore or recreate clears
// it.
bool FakeDeviceBackend::isLost(const Surface& s) {
    return s.isLostFlag();
}

DeviceResult FakeDeviceBackend::restore(Surface& s) {
    // Counts attempts, failed ones included. With a failing restoreResult the flag stays set, so
    // the surface goes on reporting itself lost.
    ++restoreCalls;
    if (restoreResult == DeviceResult::Ok)
        s.setLostFlag(false);
    return restoreResult;
}

DeviceResult FakeDeviceBackend::recreate(Surface& s) {
    ++recreateCalls;
    if (recreateResult == DeviceResult::Ok)
        s.setLostFlag(false);
    return recreateResult;
}

DeviceResult FakeDeviceBackend::fill(Surface& s, uint32_t) {
    if (recording)
        calls.push_back({Call::Fill, &s, 0});
    return DeviceResult::Ok;
}

DeviceResult FakeDeviceBackend::setRenderTarget(Surface& target) {
    if (recording)
        calls.push_back({Call::SetTarget, &target, 0});
    return DeviceResult::Ok;
}

DeviceResult FakeDeviceBackend::setView(const Viewport& viewport, float pw, float ph) {
    // The last viewport and projection are kept even with recording off.
    lastViewport = viewport;
    lastProjection[0] = pw;
    lastProjection[1] = ph;
    if (recording)
        calls.push_back({Call::SetView, nullptr, 0});
    return DeviceResult::Ok;
}

DeviceResult FakeDeviceBackend::clear(uint32_t argb) {
    lastClearColour = argb;
    if (recording)
        calls.push_back({Call::Clear, nullptr, 0});
    return DeviceResult::Ok;
}

DeviceResult FakeDeviceBackend::beginScene() {
    if (recording)
        calls.push_back({Call::BeginScene, nullptr, 0});
    DeviceResult r = take(beginSceneResults);
    // A scripted failure wins over the nesting check, and its queue entry is used up either way.
    // Only a result of Ok opens the scene.
    if (r == DeviceResult::Ok && inScene_)
        r = DeviceResult::SceneInScene;
    if (r == DeviceResult::Ok)
        inScene_ = true;
    return r;
}

DeviceResult FakeDeviceBackend::endScene() {
    if (recording)
        calls.push_back({Call::EndScene, nullptr, 0});
    DeviceResult r = take(endSceneResults);
    // A scripted failure leaves the scene open, so the next beginScene without a scripted failure
    // answers SceneInScene.
    if (r == DeviceResult::Ok)
        inScene_ = false;
    return r;
}

DeviceResult FakeDeviceBackend::copyPicture(Surface& from, const Viewport& source, Surface& to,
                                            const Viewport& destination, bool nearest) {
    if (recording)
        calls.push_back({Call::Copy, &to, 0});
    lastCopySource = source;
    lastCopyDestination = destination;
    lastCopyNearest = nearest;
    // Both surfaces need a native handle, given by createNative or upload. The log and the
    // rectangles above are filled in even when the copy is refused.
    return from.native() && to.native() ? DeviceResult::Ok : DeviceResult::InvalidCall;
}

DeviceResult FakeDeviceBackend::presentScaled(Surface& picture, const Viewport& into, const Surface&,
                                              bool nearest) {
    if (recording)
        calls.push_back({Call::Present, &picture, 0});
    // The source is the whole picture. The call is logged as Present and draws on the same result
    // queue as present, so a test scripts both alike.
    lastCopySource = Viewport{0, 0, picture.width(), picture.height()};
    lastCopyDestination = into;
    lastCopyNearest = nearest;
    return take(presentResults);
}

DeviceResult FakeDeviceBackend::present(Surface& back) {
    if (recording)
        calls.push_back({Call::Present, &back, 0});
    return take(presentResults);
}

DeviceResult FakeDeviceBackend::drawTriangles(Surface* texture, const Vertex* vertices, uint32_t n) {
    if (recording) {
        calls.push_back({Call::Draw, texture, n});
        // Vertices of all draws lie end to end, and the counts in calls divide them: after draws
        // of 6 and 3 vertices, the second starts at index 6.
        drawnVertices.insert(drawnVertices.end(), vertices, vertices + n);
    }
    // As the real device: a texture is sampled only inside its own bounds; a repeat has to
    // be made of several pieces.
    if (texture)
        for (uint32_t i = 0; i < n; ++i)
            if (!(vertices[i].u >= 0.0f && vertices[i].u <= 1.0f && vertices[i].v >= 0.0f &&
                  vertices[i].v <= 1.0f))
                return DeviceResult::Failed;
    // A draw refused for its texture coordinates does not get here, so it leaves the queue
    // untouched though it was logged. The test above is written as a negated "inside", which makes
    // NaN coordinates fail as well.
    return take(drawResults);
}

// Hands the pending bits over once; a second call gives 0 until a test sets more.
uint32_t FakeDeviceBackend::takeEvents() {
    uint32_t e = pendingEvents;
    pendingEvents = 0;
    return e;
}

} // namespace lv
