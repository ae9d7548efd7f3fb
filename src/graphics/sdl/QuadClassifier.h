#pragma once
// Which way the software rasteriser draws one quad (six vertices, two triangles) of a
// batch. It copies rectangles many times faster than it fills triangles, so quads that
// show an upright rectangle of the texture become copies (mirrored or rotated where
// the corners say so) and only the rest is drawn as geometry. A pure function of the
// vertices and the texture's size, so that its cases are tested without a device.
#include "graphics/Vertex.h"

#include <cstdint>
#include <vector>

namespace lv {

enum class QuadPath {
    Copy,        // an axis-aligned copy of whole texels, possibly mirrored
    Fill,        // an axis-aligned quad without texture: a filled rectangle
    RotatedCopy, // an unmirrored copy turned about its centre
    LineQuads,   // a long thin turned quad, drawn as geometry cut into short pieces
    Geometry,    // anything else: two triangles
};

// A quad of one colour whose corners carry the four corners of a rectangle of the
// texture: corner c has u = c & 1 ? uHi : uLo and v = c & 2 ? vHi : vLo.
struct QuadCorners {
    float px[4], py[4];
    float uLo, uHi, vLo, vHi;
    uint32_t colour;
};

struct QuadClass {
    QuadPath path = QuadPath::Geometry;
    uint32_t colour = 0;
    // Copy, Fill and RotatedCopy: where it lands (top-left, size) and, for the copies,
    // the texels it shows.
    float dstX = 0.0f, dstY = 0.0f, dstW = 0.0f, dstH = 0.0f;
    int srcX = 0, srcY = 0, srcW = 0, srcH = 0;
    bool flipHorizontal = false;
    bool flipVertical = false;
    double angleDegrees = 0.0; // RotatedCopy, clockwise on the screen
    QuadCorners corners{};     // LineQuads
};

// textured false: the quad has no texture (width and height are then ignored).
QuadClass classifyQuad(const Vertex* six, bool textured, uint32_t textureWidth, uint32_t textureHeight);

// Appends the pieces of a LineQuads quad as triangles; texture coordinates are linear
// along the quad, so the pieces show the same texels.
void appendLineQuads(const QuadCorners& quad, std::vector<Vertex>& out);

} // namespace lv
