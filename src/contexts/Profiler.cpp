/*
 * Times the nested stages of a frame in one flat list, in the order they were opened, with open_
 * and depth_ marking the innermost stage still running. Opening a stage appends it and descends;
 * ending one times it, gives its direct children their share and climbs back to the parent. The
 * root stage needs its own endStage before endFrame, which only stops further recording.
 */
#include "contexts/Profiler.h"

#include "platform/Clock.h"

namespace lv {

Profiler::Profiler(Clock& clock) : clock_(clock), frequency_(double(clock.perfFrequency())) {
    stages_.reserve(kReservedStages);
}

void Profiler::beginFrame() {
    stages_.clear();
    depth_ = 0;
    open_ = -1;
    frameOpen_ = true;
    beginStage(u"Frame");
}

void Profiler::beginStage(const char16_t* name) {
    if (!frameOpen_)
        return;
    ProfilerStage& stage = stages_.emplace_back();
    int n = 0;
    for (; name && name[n] && n < ProfilerStage::kMaxName; ++n)
        stage.name[n] = name[n];
    stage.name[n] = 0;
    stage.depth = depth_;
    stage.parent = open_;
    stage.start = clock_.perfCounter();
    ++depth_;
    open_ = int(stages_.size()) - 1;
}

void Profiler::endStage() {
    if (!frameOpen_ || open_ < 0)
        return;
    --depth_;
    ProfilerStage& stage = stages_[size_t(open_)];
    stage.seconds = frequency_ > 0.0 ? float(double(clock_.perfCounter() - stage.start) / frequency_) : 0.0f;
    // Shares wait until the parent's own time is known: 2 ms within 8 ms gives 25.
    for (size_t i = size_t(open_) + 1; i < stages_.size(); ++i) {
        ProfilerStage& child = stages_[i];
        if (child.depth <= stage.depth)
            break;
        if (child.parent != open_)
            continue;
        // A stage too short for the counter would divide by zero and draw garbage.
        child.percentOfParent = stage.seconds > 0.0f ? child.seconds / stage.seconds * 100.0f : 0.0f;
    }
    open_ = stage.parent;
}

void Profiler::endFrame() {
    frameOpen_ = false;
}

} // namespace lv
