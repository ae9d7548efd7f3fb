#pragma once
// A timed walk through frames of a grid: forward, reverse, ping-pong or a list.
#include "graphics/TextureFrame.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace lv {

struct FrameGrid;

enum class SequenceOrder { Forward = 0, Reverse = 1, PingPong = 2 };

struct FrameSequence {
    float time = 0.0f;   // seconds since the last frame change
    float period = 0.0f; // seconds per frame
    uint32_t index = 0;  // position in the sequence
    const TextureFrame* frames = nullptr;
    std::vector<int32_t> order; // frame numbers in play order; empty = 0, 1, 2, ...
    uint32_t count = 0;
    bool loop = true;
    bool updateTextureCoordinates = true;

    bool hasFrames() const { return frames != nullptr; }
    // The frame at a position (clamped to the sequence).
    const TextureFrame& frameAt(uint32_t position) const;
};

// row -1: every frame of the grid in storage order.
void initSequence(const FrameGrid& grid, int32_t row, FrameSequence& seq, float fps, SequenceOrder order);
// "0-3, 2-0" style lists; numbers past the frames left from the row are reported and
// skipped, and a list with nothing usable plays the row in natural order.
void initSequenceFromList(const FrameGrid& grid, const char16_t* name, FrameSequence& seq, int32_t row,
                          float fps, const char16_t* list);
// Advances by dt seconds; the new frame, or null when the position did not change.
const TextureFrame* advance(FrameSequence& seq, float dt);

} // namespace lv
