#include "graphics/sdl/QuadClassifier.h"

#include <algorithm>
#include <cmath>

namespace lv {
namespace {

inline bool nearInteger(float f, int& out) {
    const float r = std::round(f);
    if (std::fabs(f - r) > 0.01f)
        return false;
    out = int(r);
    return true;
}

// An upright rectangle of the screen with the texture coordinates at its edges.
struct PlainQuad {
    float x, y, w, h;
    float u0, v0, u1, v1; // at the left/top and right/bottom edges
    uint32_t colour;
};

bool asPlainQuad(const Vertex* v, PlainQuad& q) {
    const uint32_t colour = v[0].colour;
    float x0 = v[0].x, x1 = v[0].x, y0 = v[0].y, y1 = v[0].y;
    for (int i = 1; i < 6; ++i) {
        if (v[i].colour != colour)
            return false;
        x0 = std::fmin(x0, v[i].x);
        x1 = std::fmax(x1, v[i].x);
        y0 = std::fmin(y0, v[i].y);
        y1 = std::fmax(y1, v[i].y);
    }
    if (!(x0 < x1 && y0 < y1))
        return false;
    bool seenL = false, seenR = false, seenT = false, seenB = false;
    float uL = 0, uR = 0, vT = 0, vB = 0;
    int corner[6];
    for (int i = 0; i < 6; ++i) {
        const bool right = v[i].x == x1, bottom = v[i].y == y1;
        if ((!right && v[i].x != x0) || (!bottom && v[i].y != y0))
            return false;
        // Texture coordinates must follow the axes: u depends on x only, v on y only.
        float& u = right ? uR : uL;
        bool& su = right ? seenR : seenL;
        if (su && u != v[i].u)
            return false;
        u = v[i].u;
        su = true;
        float& vv = bottom ? vB : vT;
        bool& sv = bottom ? seenB : seenT;
        if (sv && vv != v[i].v)
            return false;
        vv = v[i].v;
        sv = true;
        corner[i] = int(right) + 2 * int(bottom);
    }
    // Each triangle needs three distinct corners, and the two must leave out opposite
    // corners so that together they cover the rectangle once.
    auto missing = [&](int a) {
        const int c0 = corner[a], c1 = corner[a + 1], c2 = corner[a + 2];
        if (c0 == c1 || c1 == c2 || c0 == c2)
            return -1;
        return 6 - c0 - c1 - c2;
    };
    const int ma = missing(0), mb = missing(3);
    if (ma < 0 || mb < 0 || ma + mb != 3)
        return false;
    q.x = x0;
    q.y = y0;
    q.w = x1 - x0;
    q.h = y1 - y0;
    q.u0 = uL;
    q.u1 = uR;
    q.v0 = vT;
    q.v1 = vB;
    q.colour = colour;
    return true;
}

bool asTexturedRect(const Vertex* v, QuadCorners& r) {
    r.colour = v[0].colour;
    r.uLo = r.uHi = v[0].u;
    r.vLo = r.vHi = v[0].v;
    for (int i = 1; i < 6; ++i) {
        if (v[i].colour != r.colour)
            return false;
        r.uLo = std::fmin(r.uLo, v[i].u);
        r.uHi = std::fmax(r.uHi, v[i].u);
        r.vLo = std::fmin(r.vLo, v[i].v);
        r.vHi = std::fmax(r.vHi, v[i].v);
    }
    if (!(r.uLo < r.uHi && r.vLo < r.vHi))
        return false;
    bool seen[4] = {false, false, false, false};
    int corner[6];
    for (int i = 0; i < 6; ++i) {
        const bool hiU = v[i].u == r.uHi, hiV = v[i].v == r.vHi;
        if ((!hiU && v[i].u != r.uLo) || (!hiV && v[i].v != r.vLo))
            return false;
        const int c = int(hiU) + 2 * int(hiV);
        if (seen[c] && (r.px[c] != v[i].x || r.py[c] != v[i].y))
            return false;
        r.px[c] = v[i].x;
        r.py[c] = v[i].y;
        seen[c] = true;
        corner[i] = c;
    }
    auto missing = [&](int a) {
        const int c0 = corner[a], c1 = corner[a + 1], c2 = corner[a + 2];
        if (c0 == c1 || c1 == c2 || c0 == c2)
            return -1;
        return 6 - c0 - c1 - c2;
    };
    const int ma = missing(0), mb = missing(3);
    return ma >= 0 && mb >= 0 && ma + mb == 3;
}

// A rotated rectangle showing an upright rectangle of the texture, which the software
// rasteriser can copy rotated instead of filling two triangles.
bool asRotatedQuad(const QuadCorners& r, PlainQuad& q, double& angleDegrees) {
    const float ex = r.px[1] - r.px[0], ey = r.py[1] - r.py[0];
    const float fx = r.px[2] - r.px[0], fy = r.py[2] - r.py[0];
    const float w = std::sqrt(ex * ex + ey * ey), h = std::sqrt(fx * fx + fy * fy);
    if (w <= 0.0f || h <= 0.0f)
        return false;
    // A true rectangle, not mirrored (the texture's v axis is 90 degrees clockwise of u).
    const float tolerance = 0.01f * std::fmax(1.0f, std::fmax(w, h));
    if (std::fabs(r.px[3] - (r.px[1] + fx)) > tolerance || std::fabs(r.py[3] - (r.py[1] + fy)) > tolerance)
        return false;
    if (std::fabs(ex * fx + ey * fy) > 1e-3f * w * h || ex * fy - ey * fx <= 0.0f)
        return false;
    const float cx = (r.px[0] + r.px[3]) * 0.5f, cy = (r.py[0] + r.py[3]) * 0.5f;
    q.x = cx - w * 0.5f;
    q.y = cy - h * 0.5f;
    q.w = w;
    q.h = h;
    q.u0 = r.uLo;
    q.u1 = r.uHi;
    q.v0 = r.vLo;
    q.v1 = r.vHi;
    q.colour = r.colour;
    angleDegrees = std::atan2(double(ey), double(ex)) * 57.29577951308232;
    return true;
}

// Both software paths for a turned quad cost its bounding box, which for a long thin
// quad (a chain line) is many times its area.
bool isThin(const QuadCorners& r) {
    const float minX = std::fmin(std::fmin(r.px[0], r.px[1]), std::fmin(r.px[2], r.px[3]));
    const float maxX = std::fmax(std::fmax(r.px[0], r.px[1]), std::fmax(r.px[2], r.px[3]));
    const float minY = std::fmin(std::fmin(r.py[0], r.py[1]), std::fmin(r.py[2], r.py[3]));
    const float maxY = std::fmax(std::fmax(r.py[0], r.py[1]), std::fmax(r.py[2], r.py[3]));
    const float area =
        std::fabs((r.px[1] - r.px[0]) * (r.py[2] - r.py[0]) - (r.py[1] - r.py[0]) * (r.px[2] - r.px[0]));
    return (maxX - minX) * (maxY - minY) > 4.0f * std::fmax(area, 1.0f);
}

// The whole texels a copy shows, mirrored where the coordinates run backwards; false
// when the edges fall between texels or outside the texture.
bool sourceRect(const PlainQuad& q, uint32_t width, uint32_t height, QuadClass& c) {
    const float w = float(width), h = float(height);
    int a, b, d0, d1;
    if (!nearInteger(q.u0 * w, a) || !nearInteger(q.u1 * w, b) || !nearInteger(q.v0 * h, d0) ||
        !nearInteger(q.v1 * h, d1) || a == b || d0 == d1)
        return false;
    c.flipHorizontal = b < a;
    c.flipVertical = d1 < d0;
    if (b < a)
        std::swap(a, b);
    if (d1 < d0)
        std::swap(d0, d1);
    if (a < 0 || d0 < 0 || b > int(width) || d1 > int(height))
        return false;
    c.srcX = a;
    c.srcY = d0;
    c.srcW = b - a;
    c.srcH = d1 - d0;
    return true;
}

void place(const PlainQuad& q, QuadClass& c) {
    c.dstX = q.x;
    c.dstY = q.y;
    c.dstW = q.w;
    c.dstH = q.h;
    c.colour = q.colour;
}

} // namespace

QuadClass classifyQuad(const Vertex* v, bool textured, uint32_t textureWidth, uint32_t textureHeight) {
    QuadClass c;
    PlainQuad q;
    if (asPlainQuad(v, q)) {
        if (!textured) {
            c.path = QuadPath::Fill;
            place(q, c);
            return c;
        }
        if (sourceRect(q, textureWidth, textureHeight, c)) {
            c.path = QuadPath::Copy;
            place(q, c);
            return c;
        }
    }
    QuadCorners rect;
    const bool isRect = asTexturedRect(v, rect);
    if (isRect && isThin(rect)) {
        c.path = QuadPath::LineQuads;
        c.corners = rect;
        c.colour = rect.colour;
        return c;
    }
    double angle = 0.0;
    QuadClass copy;
    if (textured && isRect && asRotatedQuad(rect, q, angle) &&
        sourceRect(q, textureWidth, textureHeight, copy) && !copy.flipHorizontal && !copy.flipVertical) {
        copy.path = QuadPath::RotatedCopy;
        copy.angleDegrees = angle;
        place(q, copy);
        return copy;
    }
    c = QuadClass{};
    c.colour = v[0].colour;
    return c;
}

// Cuts the quad across its long side into pieces of about its width.
void appendLineQuads(const QuadCorners& r, std::vector<Vertex>& out) {
    const float lu = std::hypot(r.px[1] - r.px[0], r.py[1] - r.py[0]);
    const float lv = std::hypot(r.px[2] - r.px[0], r.py[2] - r.py[0]);
    const bool alongU = lu >= lv;
    const float ratio = alongU ? lu / std::fmax(lv, 1.0f) : lv / std::fmax(lu, 1.0f);
    const int pieces = std::max(1, std::min(64, int(std::ceil(ratio))));
    // Corners of the start edge (a0, b0) and the end edge (a1, b1) along the long side.
    const int a0 = 0, b0 = alongU ? 2 : 1, a1 = alongU ? 1 : 2, b1 = 3;
    auto lerp = [](float x, float y, float t) { return x + (y - x) * t; };
    for (int i = 0; i < pieces; ++i) {
        const float t0 = float(i) / float(pieces), t1 = float(i + 1) / float(pieces);
        Vertex q[4];
        const float ts[2] = {t0, t1};
        for (int e = 0; e < 2; ++e) {
            const float t = ts[e];
            for (int side = 0; side < 2; ++side) {
                const int from = side ? b0 : a0, to = side ? b1 : a1;
                Vertex& v = q[e * 2 + side];
                v.x = lerp(r.px[from], r.px[to], t);
                v.y = lerp(r.py[from], r.py[to], t);
                v.z = 0.5f;
                v.colour = r.colour;
                const float uFrom = (from & 1) ? r.uHi : r.uLo, uTo = (to & 1) ? r.uHi : r.uLo;
                const float vFrom = (from & 2) ? r.vHi : r.vLo, vTo = (to & 2) ? r.vHi : r.vLo;
                v.u = lerp(uFrom, uTo, t);
                v.v = lerp(vFrom, vTo, t);
            }
        }
        // q[0], q[1]: start edge; q[2], q[3]: end edge.
        out.insert(out.end(), {q[0], q[1], q[2], q[2], q[1], q[3]});
    }
}

} // namespace lv
