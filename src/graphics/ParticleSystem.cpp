/*
 * Keeps a fixed pool of particles and draws them as one batch of quads. Emitters add particles
 * during update, which then advances the animation and removes those that have played their last
 * frame. Live quads always fill the front of the vertex array without gaps, one per particle, so
 * drawing passes on a single run of vertices.
 */
#include "graphics/ParticleSystem.h"

#include "graphics/FrameGrid.h"
#include "graphics/ParticleEmitter.h"
#include "graphics/Sprite2D.h"
#include "graphics/SpriteRenderer.h"
#include "graphics/Surface.h"

#include <cmath>
#include <cstring>

namespace lv {

ParticleSystem::ParticleSystem(const FrameGrid& grid, float framesPerSecond, int32_t row, uint32_t layerIndex,
                               uint32_t capacity)
    : quads_(std::make_unique_for_overwrite<Vertex[]>(size_t(capacity) * 6)), capacity_(capacity),
      framesPerSecond_(framesPerSecond), layerIndex_(layerIndex), animated_(true) {
    // Together with the capacity test in emit this rules out reallocation, so adding particles
    // does not move existing ones.
    particles_.reserve(capacity);
    // A negative row plays the whole grid, otherwise just that row. The frames are not copied, so
    // the grid must outlive the system.
    if (row < 0) {
        frames_ = grid.frames.data();
        frameCount_ = grid.rows * grid.columns;
    } else if (uint32_t(row) < grid.rows) {
        frames_ = grid.row(uint32_t(row));
        frameCount_ = grid.columns;
    }
    if (frames_ && frameCount_ > grid.frames.size())
        frameCount_ = uint32_t(grid.frames.size());
    if (frameCount_ == 0)
        frames_ = nullptr;
    halfSize_[0] = float(grid.frameWidth) * 0.5f;
    halfSize_[1] = float(grid.frameHeight) * 0.5f;
}

ParticleSystem::ParticleSystem(const TextureFrame& frame, uint32_t capacity)
    : quads_(std::make_unique_for_overwrite<Vertex[]>(size_t(capacity) * 6)), capacity_(capacity),
      frame_(frame), layerIndex_(kSinglePictureLayer), animated_(false) {
    particles_.reserve(capacity);
    Sprite2D::naturalHalfSize(frame, halfSize_[0], halfSize_[1]);
}

ParticleSystem::~ParticleSystem() = default;

ParticleEmitter* ParticleSystem::attach(std::unique_ptr<ParticleEmitter> emitter) {
    emitter->setSystem(this);
    emitters_.push_back(std::move(emitter));
    return emitters_.back().get();
}

// The corner order must match emit: top left, bottom left, top right, then top right, bottom left,
// bottom right.
void ParticleSystem::setUVs(Vertex* v, const TextureFrame& f) {
    v[0].u = f.u0, v[0].v = f.v0;
    v[1].u = f.u0, v[1].v = f.v1;
    v[2].u = f.u1, v[2].v = f.v0;
    v[3].u = f.u1, v[3].v = f.v0;
    v[4].u = f.u0, v[4].v = f.v1;
    v[5].u = f.u1, v[5].v = f.v1;
}

// Returns null when the pool is full or there is nothing to play. The pointer should be used at
// once, since a later removal can put another particle in its place.
Particle* ParticleSystem::emit(float x, float y) {
    if (particles_.size() >= capacity_)
        return nullptr;
    if (animated_ && !frames_)
        return nullptr; // a grid without frames has nothing to play
    const uint32_t q = used_++;
    Vertex* v = &quads_[size_t(q) * 6];
    const float hw = halfSize_[0], hh = halfSize_[1];
    const uint32_t white = 0xFFFFFFFFu;
    v[0] = {x - hw, y - hh, 0.5f, white, 0.0f, 0.0f};
    v[1] = {x - hw, y + hh, 0.5f, white, 0.0f, 0.0f};
    v[2] = {x + hw, y - hh, 0.5f, white, 0.0f, 0.0f};
    v[3] = v[2];
    v[4] = v[1];
    v[5] = {x + hw, y + hh, 0.5f, white, 0.0f, 0.0f};
    setUVs(v, animated_ ? frames_[0] : frame_);
    particles_.push_back({0.0f, q});
    return &particles_.back();
}

void ParticleSystem::setParticleColour(Particle& p, uint32_t colour) {
    Vertex* v = quad(p);
    for (int i = 0; i < 6; ++i)
        v[i].colour = colour;
}

// Fills the gap with the last particle: its vertices and time move here, while the quad number of
// this place stays. The order of particles is therefore not kept.
void ParticleSystem::remove(size_t index) {
    if (index >= particles_.size())
        return;
    const uint32_t last = used_ - 1;
    if (particles_[index].quad != last)
        std::memcpy(&quads_[size_t(particles_[index].quad) * 6], &quads_[size_t(last) * 6],
                    6 * sizeof(Vertex));
    --used_;
    particles_[index].time = particles_.back().time;
    particles_.pop_back();
}

void ParticleSystem::update(float dt) {
    // Emitters go first, so a particle born in this call is already advanced by the step below.
    for (auto& e : emitters_)
        e->update(dt);
    if (!animated_)
        return;
    const float step = dt * framesPerSecond_;
    size_t i = 0;
    while (i < particles_.size()) {
        Particle& p = particles_[i];
        const float before = p.time;
        p.time += step;
        // With 8 frames, a time of 7.8 and a step of 0.5 give 8.3, and the particle is removed
        // rather than wrapped to frame 0.
        if (p.time >= float(frameCount_)) {
            remove(i); // the particle moved into this place is examined next
            continue;
        }
        // Texture coordinates are rewritten only when the whole frame number changes, as from 2.7
        // to 3.2.
        if (std::trunc(p.time) != std::trunc(before))
            setUVs(quad(p), frames_[uint32_t(p.time)]);
        ++i;
    }
}

Surface* ParticleSystem::texture() const {
    return animated_ ? (frames_ ? frames_[0].texture : nullptr) : frame_.texture;
}

void ParticleSystem::draw() const {
    SpriteRenderer* sprites = SpriteRenderer::instance();
    if (!sprites || used_ == 0 || layerIndex_ >= SpriteRenderer::kLayerCount)
        return;
    sprites->layer(layerIndex_).addSprites(quads_.get(), texture(), used_);
}

} // namespace lv
