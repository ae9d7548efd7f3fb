/*
 * Keeps six ready vertices in step with a sprite's centre, half size, colour and texture frame, so
 * that submitting or drawing needs no further geometry work. Moving, scaling and rotating edit the
 * vertices in place, while setPosition and setHalfSize rebuild an upright rectangle from the
 * stored centre and half size, which drops a rotation or a free quad. Textured lines are cut into
 * quads here too and handed one by one to a callback.
 */
#include "graphics/Sprite2D.h"

#include "graphics/Renderer.h"
#include "graphics/SpriteRenderer.h"
#include "graphics/Surface.h"

#include <algorithm>
#include <cmath>

namespace lv {
namespace {

// Null when no SpriteRenderer is registered or the index is 18 or more; submit then does nothing.
// The lookup is not repeated, so a sprite made before the renderer has no layer until setLayer.
SpriteLayer* layerOf(uint32_t index) {
    SpriteRenderer* sr = SpriteRenderer::instance();
    if (!sr || index >= SpriteRenderer::kLayerCount)
        return nullptr;
    return &sr->layer(index);
}

} // namespace

// A 256 x 128 surface with u from 0 to 0.5 and v from 0 to 1 gives 64 by 64.
void Sprite2D::naturalHalfSize(const TextureFrame& f, float& hw, float& hh) {
    if (!f.texture) {
        hw = hh = 0.0f;
        return;
    }
    hw = (f.u1 - f.u0) * float(f.texture->width()) * 0.5f;
    hh = (f.v1 - f.v0) * float(f.texture->height()) * 0.5f;
}

Sprite2D::Sprite2D(const TextureFrame& frame, uint32_t layerIndex, float x, float y)
    : frame_(frame), layer_(layerOf(layerIndex)) {
    position_[0] = x;
    position_[1] = y;
    naturalHalfSize(frame_, halfSize_[0], halfSize_[1]);
    rebuildVertices();
}

// All six corners sit at the origin and the half size is zero, so the quad has no area until its
// geometry is set.
Sprite2D::Sprite2D(const TextureFrame& frame) : frame_(frame), layer_(layerOf(2)) {
    for (Vertex& v : vertices_)
        v = Vertex{0.0f, 0.0f, 0.5f, colour_, 0.0f, 0.0f};
}

Sprite2D::Sprite2D(const TextureFrame& frame, uint32_t layerIndex, const SpriteQuad& quad)
    : Sprite2D(frame, layerIndex, 0.0f, 0.0f) {
    setQuad(quad);
}

// The triangles are top-left, bottom-left, top-right and top-right, bottom-left, bottom-right,
// wound the same way. rebuildPositions, updateUVs and setQuad depend on this vertex order.
void Sprite2D::rebuildVertices() {
    const float l = position_[0] - halfSize_[0], r = position_[0] + halfSize_[0];
    const float t = position_[1] - halfSize_[1], b = position_[1] + halfSize_[1];
    const TextureFrame& f = frame_;
    vertices_[0] = {l, t, 0.5f, colour_, f.u0, f.v0};
    vertices_[1] = {l, b, 0.5f, colour_, f.u0, f.v1};
    vertices_[2] = {r, t, 0.5f, colour_, f.u1, f.v0};
    vertices_[3] = {r, t, 0.5f, colour_, f.u1, f.v0};
    vertices_[4] = {l, b, 0.5f, colour_, f.u0, f.v1};
    vertices_[5] = {r, b, 0.5f, colour_, f.u1, f.v1};
}

void Sprite2D::rebuildPositions() {
    const float l = position_[0] - halfSize_[0], r = position_[0] + halfSize_[0];
    const float t = position_[1] - halfSize_[1], b = position_[1] + halfSize_[1];
    const float xs[6] = {l, l, r, r, l, r};
    const float ys[6] = {t, b, t, t, b, b};
    for (int i = 0; i < 6; ++i) {
        vertices_[i].x = xs[i];
        vertices_[i].y = ys[i];
        vertices_[i].z = 0.5f;
    }
}

void Sprite2D::updateUVs() {
    const TextureFrame& f = frame_;
    const float us[6] = {f.u0, f.u0, f.u1, f.u1, f.u0, f.u1};
    const float vs[6] = {f.v0, f.v1, f.v0, f.v0, f.v1, f.v1};
    for (int i = 0; i < 6; ++i) {
        vertices_[i].u = us[i];
        vertices_[i].v = vs[i];
    }
}

void Sprite2D::setColour(uint32_t argb) {
    colour_ = argb;
    for (Vertex& v : vertices_)
        v.colour = argb;
}

void Sprite2D::move(float dx, float dy) {
    position_[0] += dx;
    position_[1] += dy;
    for (Vertex& v : vertices_) {
        v.x += dx;
        v.y += dy;
    }
}

// The half size is scaled along with the vertices, so a later setPosition keeps the new size.
void Sprite2D::scale(float s) {
    halfSize_[0] *= s;
    halfSize_[1] *= s;
    for (Vertex& v : vertices_) {
        v.x = position_[0] + s * (v.x - position_[0]);
        v.y = position_[1] + s * (v.y - position_[1]);
    }
}

// Turns the current vertices about the centre, so calls add up; with y downwards a positive angle
// is clockwise on screen. No angle is stored.
void Sprite2D::rotate(float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    const float cx = position_[0], cy = position_[1];
    for (Vertex& v : vertices_) {
        const float dx = v.x - cx, dy = v.y - cy;
        v.x = cx + c * dx - s * dy;
        v.y = cy + s * dx + c * dy;
    }
}

void Sprite2D::setFrame(const TextureFrame& f) {
    if (!f.texture) {
        frame_ = f;
        return;
    }
    const Surface* old = frame_.texture;
    frame_ = f;
    // Between pictures of equal image size only the UVs change, so scale and rotation are kept;
    // otherwise the sprite takes the new frame's natural size, upright.
    if (!old || old->imageWidth() != f.texture->imageWidth() ||
        old->imageHeight() != f.texture->imageHeight()) {
        naturalHalfSize(frame_, halfSize_[0], halfSize_[1]);
        rebuildPositions();
    }
    updateUVs();
}

void Sprite2D::setQuad(const SpriteQuad& q) {
    auto put = [&](int vi, int ci) {
        vertices_[vi] = {q.corner[ci][0], q.corner[ci][1], 0.5f, colour_, q.corner[ci][2], q.corner[ci][3]};
    };
    put(0, 0);
    put(1, 1);
    put(4, 1);
    put(2, 2);
    put(3, 2);
    put(5, 3);
    // The centre becomes the mean of the corners, so that scale and rotate work about the middle
    // of the quad; halfSize_ stays as it was.
    position_[0] = (q.corner[0][0] + q.corner[1][0] + q.corner[2][0] + q.corner[3][0]) * 0.25f;
    position_[1] = (q.corner[0][1] + q.corner[1][1] + q.corner[2][1] + q.corner[3][1]) * 0.25f;
}

void Sprite2D::setPosition(float x, float y) {
    position_[0] = x;
    position_[1] = y;
    rebuildPositions();
}

void Sprite2D::setHalfSize(float hw, float hh) {
    halfSize_[0] = hw;
    halfSize_[1] = hh;
    rebuildPositions();
}

void Sprite2D::setLayer(uint32_t layerIndex) {
    layer_ = layerOf(layerIndex);
}

bool Sprite2D::fade(float dt) {
    // Negative for a fade in: dt 0.1 at speed 1 gives -25, and alpha 100 becomes 125.
    const int32_t step = int32_t(double(dt) * double(fadeSpeed_) * -255.0);
    uint32_t alpha = colour_ >> 24;
    if (fadeSpeed_ > 0.03f) {
        // Reaching 255 ends the fade: 240 + 25 is held at 255 and the speed goes to zero.
        if (uint32_t(int32_t(alpha) - step) < 255u) {
            alpha = uint32_t(int32_t(alpha) - step);
        } else {
            alpha = 255;
            fadeSpeed_ = 0.0f;
        }
    } else if (fadeSpeed_ < -0.03f) {
        if (int32_t(alpha) > step) {
            alpha = uint32_t(int32_t(alpha) - step);
        } else {
            alpha = 0;
            fadeSpeed_ = 0.0f;
        }
    } else {
        fadeSpeed_ = 0.0f;
        return false;
    }
    setColour((colour_ & 0x00FFFFFFu) | (alpha << 24));
    return true;
}

void Sprite2D::update(float dt) {
    fade(dt);
}

void Sprite2D::submit() const {
    if (layer_)
        layer_->addSprite(*this);
}

void Sprite2D::drawImmediate() const {
    Renderer* r = Renderer::instance();
    if (!r)
        return;
    r->setTexture(frame_.texture);
    r->drawTriangles(vertices_, 6);
}

void forEachLinePiece(const TextureFrame& f, float x0, float y0, float x1, float y1,
                      void (*sink)(void* context, const SpriteQuad& quad), void* context) {
    if (!f.texture || !sink)
        return;
    const float length = std::hypot(x1 - x0, y1 - y0);
    // Written as a negation so that a NaN length is turned away too.
    if (!(length > 0.0f))
        return;
    const float half = float(f.texture->height()) * (f.v1 - f.v0) * 0.5f;
    const float dx = (x1 - x0) / length, dy = (y1 - y0) / length;
    const float nx = dy * half, ny = -dx * half;
    // At least one pixel, so that the loop advances even for a frame of no width.
    const float piece = std::max(1.0f, float(f.texture->width()) * (f.u1 - f.u0));
    for (float from = 0.0f; from < length; from += piece) {
        const float to = std::min(length, from + piece);
        const float end = to < length ? std::min(length, to + kLinePieceOverlap) : to;
        const float ax = x0 + dx * from, ay = y0 + dy * from;
        const float bx = x0 + dx * end, by = y0 + dy * end;
        // Taken from the length without the overlap. A line of 250 with pieces of 100 gives quads
        // 0-101, 100-201 and 200-250, the last showing half the picture.
        const float u1 = f.u0 + (f.u1 - f.u0) * ((to - from) / piece);
        const SpriteQuad q{{{ax + nx, ay + ny, f.u0, f.v0},
                            {ax - nx, ay - ny, f.u0, f.v1},
                            {bx + nx, by + ny, u1, f.v0},
                            {bx - nx, by - ny, u1, f.v1}}};
        sink(context, q);
    }
}

} // namespace lv
