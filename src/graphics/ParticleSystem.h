#pragma once
// A fixed block of particle quads drawn with one batch: particles either play the
// frames of a grid once and disappear (animated kind) or show one picture until their
// owner removes them (single-picture kind). Emitters attached to the system create
// the particles.
#include "graphics/TextureFrame.h"
#include "graphics/Vertex.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace lv {

struct FrameGrid;
class ParticleEmitter;

struct Particle {
    float time;    // frames played so far (animated kind)
    uint32_t quad; // index of its six vertices; entry i of the list uses quad i
};

class ParticleSystem {
public:
    static constexpr uint32_t kSinglePictureLayer = 12;

    // row -1 plays every frame of the grid, any other row that row's frames. The grid
    // must outlive the system and be single-texture: every particle is drawn with the
    // first frame's texture.
    ParticleSystem(const FrameGrid& grid, float framesPerSecond, int32_t row, uint32_t layerIndex,
                   uint32_t capacity);
    // One picture, at its natural size, in layer 12.
    ParticleSystem(const TextureFrame& frame, uint32_t capacity);
    ~ParticleSystem();
    ParticleSystem(const ParticleSystem&) = delete;
    ParticleSystem& operator=(const ParticleSystem&) = delete;

    // The system owns its emitters and updates them in attachment order.
    ParticleEmitter* attach(std::unique_ptr<ParticleEmitter> emitter);

    // Null when the system is full.
    Particle* emit(float x, float y);
    void update(float dt);
    // Appends the live quads to the system's layer for this frame.
    void draw() const;

    // For owners of the single-picture kind, which move, recolour and remove particles.
    std::vector<Particle>& particles() { return particles_; }
    const std::vector<Particle>& particles() const { return particles_; }
    Vertex* quad(const Particle& p) { return &quads_[size_t(p.quad) * 6]; }
    const Vertex* quad(const Particle& p) const { return &quads_[size_t(p.quad) * 6]; }
    void setParticleColour(Particle& p, uint32_t colour);
    // Constant time: the last particle takes the removed one's place.
    void remove(size_t index);

    uint32_t used() const { return used_; }
    uint32_t capacity() const { return capacity_; }
    uint32_t frameCount() const { return frameCount_; }
    float framesPerSecond() const { return framesPerSecond_; }
    bool animated() const { return animated_; }
    uint32_t layerIndex() const { return layerIndex_; }
    float halfWidth() const { return halfSize_[0]; }
    float halfHeight() const { return halfSize_[1]; }
    const Vertex* vertices() const { return quads_.get(); }
    const std::vector<std::unique_ptr<ParticleEmitter>>& emitters() const { return emitters_; }

private:
    void setUVs(Vertex* v, const TextureFrame& f);
    Surface* texture() const;

    std::unique_ptr<Vertex[]> quads_;
    uint32_t used_ = 0;
    uint32_t capacity_;
    std::vector<Particle> particles_;
    std::vector<std::unique_ptr<ParticleEmitter>> emitters_;
    float halfSize_[2] = {0.0f, 0.0f};
    const TextureFrame* frames_ = nullptr;
    uint32_t frameCount_ = 0;
    TextureFrame frame_;
    float framesPerSecond_ = 0.0f;
    uint32_t layerIndex_;
    bool animated_;
};

} // namespace lv
