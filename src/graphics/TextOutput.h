#pragma once
// Drawing strings with a bitmap font: one quad per character, either straight to the
// device or batched into a sprite layer, and prepared vertex arrays for text that
// does not change every frame.
#include "graphics/Vertex.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace lv {

class Font;
class SpriteLayer;

// count 0 = the whole string. layer null draws at once.
void drawText(const Font& font, SpriteLayer* layer, float x, float y, std::u16string_view text,
              uint32_t count = 0);
// printf rules of formatU16, through one shared buffer of 4096 characters.
void drawTextFormat(const Font& font, SpriteLayer* layer, float x, float y, const char16_t* format, ...);
void drawTextScaled(uint32_t colour, const Font& font, SpriteLayer* layer, float scale, float x, float y,
                    const char16_t* format, ...);

// Quads centred on (0, 0); width = the extent of the glyph cells.
void buildTextMesh(const Font& font, float scale, std::u16string_view text, uint32_t count,
                   std::vector<Vertex>& vertices, float& width);
void buildTextMeshFormat(const Font& font, float scale, std::vector<Vertex>& vertices, float& width,
                         const char16_t* format, ...);
// Centred text into a fixed buffer of capacity vertices; false (nothing written) when
// 6 x count do not fit. width = the sum of advances.
bool buildTextInto(uint32_t capacity, const Font& font, Vertex* destination, std::u16string_view text,
                   uint32_t count, uint32_t& usedVertices, float& width);

} // namespace lv
