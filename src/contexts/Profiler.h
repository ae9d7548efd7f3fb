#pragma once
// Per-frame timing of nested stages, drawn over the picture when EnableProfiler is set.
// Stage calls outside an open frame return at once, so the frame loop may always make them.
#include "contexts/ProfilerStage.h"

#include <cstddef>
#include <vector>

namespace lv {

class Clock;

class Profiler {
public:
    static constexpr size_t kReservedStages = 64;

    explicit Profiler(Clock& clock);

    // Clears the last frame's stages and opens the root stage "Frame".
    void beginFrame();
    void beginStage(const char16_t* name);
    void endStage();
    void endFrame();

    bool isFrameOpen() const { return frameOpen_; }
    const std::vector<ProfilerStage>& stages() const { return stages_; }

private:
    Clock& clock_;
    double frequency_;
    std::vector<ProfilerStage> stages_;
    int open_ = -1;
    int depth_ = 0;
    bool frameOpen_ = false;
};

} // namespace lv
