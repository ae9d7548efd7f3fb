#pragma once
// Base of everything on the adventure land. The scene sorts its entities by depth every
// frame, advances each once (simulate while a day is fast-forwarded, update otherwise)
// and applies the additions and removals the entities queued.
#include "land/LandCanvas.h"
#include "land/LandEntityId.h"
#include "land/LandTypes.h"

#include <cstdint>
#include <string>
#include <vector>

namespace lv {

class DwellerManager;

// A row of frames played at a fixed period: forward, looping or once, or from a list.
struct LandAnimator {
    uint32_t frames = 1;
    float period = 0.1f;
    float time = 0.0f;
    uint32_t index = 0;
    bool loop = true;
    bool reverse = false;
    bool pingPong = false;
    const std::vector<uint32_t>* order = nullptr; // a frame list kept by its owner; null: 0..frames-1
    bool holding = false;                         // an idle pause keeps the frame

    uint32_t count() const {
        if (order && !order->empty())
            return uint32_t(order->size());
        return pingPong && frames > 1 ? 2 * frames - 2 : frames;
    }
    uint32_t frame() const;
    bool onLast() const { return index + 1 >= count(); }
    float length() const { return float(count()) * period; }
    void reset() {
        index = 0;
        time = 0.0f;
    }
    // True when the sequence came back to its start (or stopped at its end) in this step.
    bool advance(float dt);
};

class MenuEntity {
public:
    MenuEntity(LandEntityId id, int32_t depth) : id_(id), depth_(depth) {}
    virtual ~MenuEntity() = default;
    MenuEntity(const MenuEntity&) = delete;
    MenuEntity& operator=(const MenuEntity&) = delete;

    // Advances without drawing and without sound.
    virtual void simulate(float dt, DwellerManager& land) { (void)dt, (void)land; }
    // Advances and submits the frame's sprites.
    virtual void update(float dt, DwellerManager& land) = 0;
    virtual std::u16string debugText() const { return {}; }
    virtual bool isDweller() const { return false; }

    LandEntityId id() const { return id_; }
    int32_t depth() const { return depth_; }
    void setDepth(int32_t d) { depth_ = d; }
    float x() const { return x_; }
    float y() const { return y_; }
    void setPosition(float x, float y) {
        x_ = x;
        y_ = y;
    }

protected:
    LandEntityId id_;
    int32_t depth_;
    float x_ = 0.0f;
    float y_ = 0.0f;
};

} // namespace lv
