#pragma once
// Cutting animation images into frame grids, and refilling them after a device loss.
#include <cstdint>

namespace lv {

class ImageArena;
class TextureFactory;
struct FileImage;
struct FrameGrid;

// The grid's frame size and single-texture flag must be set.
bool createAnimation(ImageArena& arena, FileImage& file, FrameGrid& grid, const char16_t* name,
                     TextureFactory& factory);
bool recreateAnimation(ImageArena& arena, FrameGrid& grid, FileImage& file, const char16_t* name);

} // namespace lv
