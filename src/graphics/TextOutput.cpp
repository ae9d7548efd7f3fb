/*
 * Lays out strings as one textured quad per character, then sends them to a layer, draws them
 * directly or leaves them in the caller's vertices. The layout loops work alike: the character
 * selects a glyph, the pen less the glyph's left value places the quad's centre, and nextPen
 * advances the pen. Direct drawing shares one scratch array and the format functions share one
 * string, so these calls must not overlap on different threads.
 */
#include "graphics/TextOutput.h"

#include "graphics/CodePageTable.h"
#include "graphics/Font.h"
#include "graphics/Renderer.h"
#include "graphics/SpriteRenderer.h"
#include "graphics/Surface.h"
#include "platform/Text.h"

#include <cmath>
#include <cstdarg>
#include <string>

namespace lv {
namespace {

// Main thread only: the scratch arrays grow to the longest string once and are reused.
std::vector<Vertex>& scratchVertices() {
    static std::vector<Vertex> v;
    return v;
}
std::u16string& sharedText() {
    static std::u16string text;
    return text;
}

// For a text of 5 characters, a count of 0 or 9 gives 5 and a count of 3 gives 3.
size_t charCount(std::u16string_view text, uint32_t count) {
    return count == 0 || count > text.size() ? text.size() : count;
}

// Size of one glyph cell in texture coordinates; it stays zero without a texture.
struct CellUV {
    float w = 0.0f, h = 0.0f;
};
CellUV cellUV(const Font& font) {
    CellUV c;
    if (const Surface* t = font.texture()) {
        // Measured against the allocated width, not the image width: a 16-pixel cell in a
        // 256-pixel texture gives 0.0625.
        c.w = t->width() ? float(font.cellWidth()) / float(t->width()) : 0.0f;
        c.h = t->height() ? float(font.cellHeight()) / float(t->height()) : 0.0f;
    }
    return c;
}

// Six vertices (left, top), (left, bottom), (right, bottom), (left, top), (right, bottom), (right, top).
void writeQuad(Vertex* v, float left, float top, float right, float bottom, uint8_t glyph, const CellUV& uv,
               uint32_t colour) {
    // The texture is a grid of 16 cells per row, with the low four bits as column and the high
    // four as row. Glyph 65 is column 1, row 4; with cells of 0.0625 it starts at u 0.0625, v
    // 0.25.
    const float u0 = float(glyph & 15) * uv.w, v0 = float(glyph >> 4) * uv.h;
    const float u1 = u0 + uv.w, v1 = v0 + uv.h;
    v[0] = {left, top, 0.0f, colour, u0, v0};
    v[1] = {left, bottom, 0.0f, colour, u0, v1};
    v[2] = {right, bottom, 0.0f, colour, u1, v1};
    v[3] = v[0];
    v[4] = v[2];
    v[5] = {right, top, 0.0f, colour, u1, v0};
}

// Works in unscaled font pixels; callers apply the scale when they place the quad. Pen 10, left 2,
// cell width 16, spacing 1 and right 3 give 10 - 2 + 16 + 1 - 3 = 22.
float nextPen(const Font& font, float pen, const Glyph& g) {
    return (pen - float(g.left)) + float(font.cellWidth()) + float(font.spacing()) - float(g.right);
}

// A layer copies the vertices, so the scratch array can be refilled as soon as this returns.
void submit(const Font& font, SpriteLayer* layer, const Vertex* vertices, uint32_t vertexCount) {
    if (vertexCount == 0)
        return;
    if (layer) {
        layer->addSprites(vertices, font.texture(), vertexCount / 6);
        return;
    }
    if (Renderer* r = Renderer::instance()) {
        r->setTexture(font.texture());
        r->drawTriangles(vertices, vertexCount);
    }
}

void drawScaled(uint32_t colour, const Font& font, SpriteLayer* layer, float scale, float x, float y,
                std::u16string_view text) {
    const size_t n = text.size();
    std::vector<Vertex>& v = scratchVertices();
    // The array never shrinks, so it may hold vertices of a longer earlier string; the submit
    // below must pass n * 6, not its size.
    if (v.size() < n * 6)
        v.resize(n * 6);
    const CodePageTable& table = codePageTable();
    const CellUV uv = cellUV(font);
    // Puts the edges of odd cells on whole pixels at scale 1: width 15 around centre 20 would span
    // 12.5 to 27.5, and the added half makes it 13 to 28.
    const float odd = (font.cellWidth() & 1) ? 0.5f : 0.0f;
    const float halfW = scale * float(font.cellWidth()) * 0.5f;
    const float top = std::floor(y), bottom = top + scale * float(font.cellHeight());
    float pen = 0.0f;
    for (size_t i = 0; i < n; ++i) {
        const uint8_t g = table.glyphOf(text[i]);
        const Glyph& glyph = font.glyph(g);
        // The pen starts at 0 and is scaled before x is added, so x itself and the quarter-cell
        // offset stay unscaled. With scale 2, pen 10, left 0, x 100 and cell width 16 the centre
        // is 20 + 100 + 4 = 124.
        const float cx = std::floor(scale * (pen - float(glyph.left)) + x + float(font.cellWidth() >> 2));
        writeQuad(&v[i * 6], cx - halfW + odd, top, cx + halfW + odd, bottom, g, uv, colour);
        pen = nextPen(font, pen, glyph);
    }
    submit(font, layer, v.data(), uint32_t(n * 6));
}

} // namespace

void drawText(const Font& font, SpriteLayer* layer, float x, float y, std::u16string_view text,
              uint32_t count) {
    const size_t n = charCount(text, count);
    std::vector<Vertex>& v = scratchVertices();
    if (v.size() < n * 6)
        v.resize(n * 6);
    const CodePageTable& table = codePageTable();
    const CellUV uv = cellUV(font);
    const float odd = (font.cellWidth() & 1) ? 0.5f : 0.0f;
    const float halfW = float(font.cellWidth()) * 0.5f;
    const float bottom = y + float(font.cellHeight());
    // The pen marks quad centres, so the first cell is centred about a quarter cell right of x,
    // not started at x. The shift drops fractions: width 15 adds 3. Unlike drawScaled, y is used
    // here without rounding.
    float pen = x + float(font.cellWidth() >> 2);
    for (size_t i = 0; i < n; ++i) {
        const uint8_t g = table.glyphOf(text[i]);
        const Glyph& glyph = font.glyph(g);
        const float cx = std::floor(pen - float(glyph.left)) + odd;
        writeQuad(&v[i * 6], cx - halfW, y, cx + halfW, bottom, g, uv, font.colour());
        pen = nextPen(font, pen, glyph);
    }
    submit(font, layer, v.data(), uint32_t(n * 6));
}

void drawTextFormat(const Font& font, SpriteLayer* layer, float x, float y, const char16_t* format, ...) {
    va_list args;
    va_start(args, format);
    sharedText() = formatU16V(format, args, 4096);
    va_end(args);
    drawText(font, layer, x, y, sharedText(), 0);
}

void drawTextScaled(uint32_t colour, const Font& font, SpriteLayer* layer, float scale, float x, float y,
                    const char16_t* format, ...) {
    va_list args;
    va_start(args, format);
    sharedText() = formatU16V(format, args, 4096);
    va_end(args);
    drawScaled(colour, font, layer, scale, x, y, sharedText());
}

// Lays the text out from the left first, then measures it and shifts it so that it is centred on x
// = 0. The vector is resized to exactly six vertices per character, and an empty text leaves it
// empty with width 0.
void buildTextMesh(const Font& font, float scale, std::u16string_view text, uint32_t count,
                   std::vector<Vertex>& vertices, float& width) {
    const size_t n = charCount(text, count);
    vertices.resize(n * 6);
    width = 0.0f;
    if (n == 0)
        return;
    const CodePageTable& table = codePageTable();
    const CellUV uv = cellUV(font);
    const float halfW = scale * float(font.cellWidth()) * 0.5f;
    // Half the height is halved as an integer before scaling: height 15 at scale 1 spans -7 to 8,
    // and height 16 at scale 2 spans -16 to 16.
    const float top = std::floor(-float(font.cellHeight() >> 1) * scale);
    const float bottom = top + scale * float(font.cellHeight());
    // Half a cell in, so with an even width and a left value of 0 the first quad's left edge lies
    // at 0.
    float pen = float(font.cellWidth() / 2);
    for (size_t i = 0; i < n; ++i) {
        const uint8_t g = table.glyphOf(text[i]);
        const Glyph& glyph = font.glyph(g);
        const float cx = std::floor(scale * (pen - float(glyph.left)));
        writeQuad(&vertices[i * 6], cx - halfW, top, cx + halfW, bottom, g, uv, font.colour());
        pen = nextPen(font, pen, glyph);
    }
    // The extent of the glyph cells: right edge of the last quad minus left edge of the first.
    width = std::floor(vertices[n * 6 - 1].x - vertices[0].x);
    // Rounded down so that the shift is a whole number: width 101 moves the text by 50.
    const float shift = std::floor(width / 2.0f);
    for (Vertex& v : vertices)
        v.x -= shift;
}

void buildTextMeshFormat(const Font& font, float scale, std::vector<Vertex>& vertices, float& width,
                         const char16_t* format, ...) {
    va_list args;
    va_start(args, format);
    sharedText() = formatU16V(format, args, 4096);
    va_end(args);
    buildTextMesh(font, scale, sharedText(), 0, vertices, width);
}

// Writes into a fixed buffer of the caller. The capacity counts vertices, so 5 characters need 30;
// if they do not fit, it returns false before touching the buffer, usedVertices or width.
bool buildTextInto(uint32_t capacity, const Font& font, Vertex* destination, std::u16string_view text,
                   uint32_t count, uint32_t& usedVertices, float& width) {
    const size_t n = charCount(text, count);
    if (size_t(capacity) < 6 * n)
        return false;
    usedVertices = uint32_t(6 * n);
    const CodePageTable& table = codePageTable();
    const CellUV uv = cellUV(font);
    const float odd = (font.cellWidth() & 1) ? 0.5f : 0.0f;
    const float halfW = float(font.cellWidth()) * 0.5f;
    const float top = std::floor(-float(font.cellHeight() >> 1));
    const float bottom = top + float(font.cellHeight());
    float pen = 0.0f;
    for (size_t i = 0; i < n; ++i) {
        const uint8_t g = table.glyphOf(text[i]);
        const Glyph& glyph = font.glyph(g);
        const float cx = std::floor(pen - float(glyph.left)) + odd;
        writeQuad(&destination[i * 6], cx - halfW, top, cx + halfW, bottom, g, uv, font.colour());
        pen = nextPen(font, pen, glyph);
    }
    // This width is the pen's total advance, not the extent of the quads that buildTextMesh
    // reports, so the two can differ for the same text. With no characters it is 0 and the call
    // still succeeds.
    width = std::floor(pen);
    const float shift = std::floor(width / 2.0f);
    // Only the vertices written here are moved; the rest of a larger buffer keeps its contents.
    for (size_t i = 0; i < 6 * n; ++i)
        destination[i].x -= shift;
    return true;
}

} // namespace lv
