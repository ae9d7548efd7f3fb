#pragma once
// The profiler panel: the stages of the previous profiled frame, drawn over the picture
// while EnableProfiler is set. The snapshot keeps its capacity, so idle frames do not
// allocate for it.
#include "content/ResourceIds.h"
#include "contexts/ProfilerStage.h"

#include <vector>

namespace lv {

class GameContentProvider;
class Profiler;
class Renderer;

class ProfilerOverlay {
public:
    static constexpr ResourceId kFontId = ResourceId::InGameFontBig;

    // After a profiled frame has ended.
    void capture(const Profiler& profiler);
    void clear() { snapshot_.clear(); }
    const std::vector<ProfilerStage>& snapshot() const { return snapshot_; }

    // Inside the scene; frameTime is the last frame's clamped duration in seconds.
    void draw(Renderer& renderer, const GameContentProvider* provider, float frameTime) const;

private:
    std::vector<ProfilerStage> snapshot_;
};

} // namespace lv
