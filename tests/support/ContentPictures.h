#pragma once
// What a content folder needs for the registry to load: the game.ini keys the content
// lists read and a picture for every file they name. Shared by the registry tests
// (tiny pictures) and the loading benchmark (pictures of realistic sizes), so that
// both follow the content lists as they change.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace lv {
class ContentList;
}

namespace lv::test {

// Text keys holding a frame size ("w h") that the content lists read in either mode.
const std::vector<const char*>& frameSizeKeys();
// Numeric keys holding the side of a square frame that has no default size.
const std::vector<const char*>& squareSideKeys();
// The "<font image>_params" keys of the four font images.
const std::vector<const char*>& fontParamsKeys();

// The byte at x (pixel), byte (within the pixel) of row y; bytesPerPixel lets a pattern
// work on the row's byte index.
using PixelPattern = uint8_t (*)(uint32_t x, uint32_t y, uint32_t byte, uint32_t bytesPerPixel,
                                 uint32_t seed);
// Some ink in every 16 x 16 font cell, so that glyphs have widths.
uint8_t inkPattern(uint32_t x, uint32_t y, uint32_t byte, uint32_t bytesPerPixel, uint32_t seed);
// Diagonal stripes.
uint8_t stripePattern(uint32_t x, uint32_t y, uint32_t byte, uint32_t bytesPerPixel, uint32_t seed);
// Smooth colour with some grain: compresses about as well as painted art.
uint8_t paintedPattern(uint32_t x, uint32_t y, uint32_t byte, uint32_t bytesPerPixel, uint32_t seed);

// channels 1..4 (grey, grey + alpha, RGB, RGBA), bitDepth 8 or 16. False when the
// file cannot be written.
bool writePng(const std::filesystem::path& path, uint32_t w, uint32_t h, int channels, int bitDepth,
              PixelPattern pattern, uint32_t seed = 0);
// components 1 or 3.
bool writeJpeg(const std::filesystem::path& path, uint32_t w, uint32_t h, int components,
               PixelPattern pattern, uint32_t seed = 0);

// "gfx\elements\coin.png" -> "gfx/elements/coin.png".
std::string relPath(const std::u16string& contentPath);

struct PictureSizes {
    uint32_t fontImage; // side of the square font images
    uint32_t jpegWidth, jpegHeight;
    uint32_t pngWidth, pngHeight;
    uint32_t gridColumns, gridRows; // frames of an animation sheet
    PixelPattern pattern;           // PNG pictures
    PixelPattern jpegPattern;
};
// Writes every picture of the list below root (RGBA PNG, colour JPEG); animations
// whose frame size is unknown are left out. Returns the number of files written.
int writeContentPictures(const std::filesystem::path& root, const ContentList& list,
                         const PictureSizes& sizes);

} // namespace lv::test
