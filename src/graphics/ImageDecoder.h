#pragma once
// PNG and JPEG files in memory into textures and raw images. The format is chosen by
// content: the PNG signature, otherwise JPEG. Decoding touches only CPU copies, so it
// runs on any thread. Failures log one line and return null or false.
#include "graphics/FileImage.h"

#include <cstdint>
#include <memory>
#include <string>

namespace lv {

class ImageArena;
class Surface;
class TextureFactory;

std::unique_ptr<Surface> decodeToTexture(FileImage& file, ImageArena& arena, TextureFactory& factory);
// Refills an existing texture (after a device loss); its size and format must match.
bool decodeIntoTexture(FileImage& file, ImageArena& arena, Surface& texture);
// PNG only; the rows come from the arena.
bool decodeToRawImage(FileImage& file, ImageArena& arena, RawImage& image);
std::unique_ptr<Surface> createTextureFromSubimage(const RawImage& image, uint32_t x, uint32_t y, uint32_t w,
                                                   uint32_t h, const char16_t* name, TextureFactory& factory);
bool refillFromSubimage(const RawImage& image, uint32_t x, uint32_t y, uint32_t w, uint32_t h,
                        Surface& texture);

// Reads a whole image file ("gfx\menu\back.jpg" or an absolute path) and decodes it.
std::unique_ptr<Surface> loadTexture(const std::u16string& path, ImageArena& arena, TextureFactory& factory);

bool isPngSignature(const uint8_t* bytes, uint32_t size);

} // namespace lv
