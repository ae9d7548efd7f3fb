#pragma once
// A small demonstration of chain building for the help dialog: a drawn cursor links a
// few spheres, the chain explodes and comes back in the next colour, and the next round
// shows the other way of linking (dragging through the spheres, or clicking each).
#include "graphics/AnimatedSprite2D.h"
#include "graphics/Sprite2D.h"
#include "ui/mGUIWidget.h"

#include <memory>
#include <vector>

namespace lv {

// Told when the demonstration cursor has reached the point it was sent to.
class VirtualCursorCallback {
public:
    virtual ~VirtualCursorCallback() = default;
    virtual void onCursorArrived() = 0;
};

class SampleChainBuilder : public mGUIWidget, public VirtualCursorCallback {
public:
    static constexpr float kBoxMargin = 22.5f;
    static constexpr float kCursorSpeed = 150.0f; // px per second
    static constexpr float kRimTargetX = 600.0f, kRimTargetY = 80.0f;

    // points: count (x, y) pairs; every x is moved by xShift.
    SampleChainBuilder(GUIWindow* window, const float* points, uint32_t count, float xShift, bool dragMode,
                       bool withRims, uint32_t colour);
    ~SampleChainBuilder() override;

    bool isValid() const override { return !spheres_.empty(); }
    void draw(float dt) override;
    void onCursorArrived() override;

    uint32_t colour() const { return colour_; }
    bool dragMode() const { return drag_; }
    uint32_t chained() const { return chained_; }
    bool spheresHidden() const { return hidden_; }

private:
    static constexpr float kNone = -1.0f;
    struct Flight {
        Sprite2D sprite;
        float vx = 0.0f, vy = 0.0f;
    };

    void makeSpheres();
    void startExplosion();
    void sendCursor(uint32_t point);
    void setCursorFrame(uint32_t frame);
    void stepCursor(float dt);
    void drawAt(Sprite2D& sprite, uint32_t point);
    // The steps of a frame, in drawing order.
    void drawChain(uint32_t count);
    void drawSpheres();
    void flyRims(float dt);
    void playExplosion(float dt, uint32_t count);
    void playAppearance(float dt, uint32_t count);
    void stepChain(float dt, uint32_t count);
    void stepPhase(float dt, uint32_t count);
    void drawCursor(float dt);
    // Advances a one-shot animation; true when it has shown its last frame.
    static bool playOnce(AnimatedSprite2D& animation, float dt, bool& lastShown);

    std::vector<float> xy_;
    uint32_t colour_;
    bool drag_;
    bool rims_;
    uint32_t chained_ = 0;
    float stepCountdown_ = kNone;
    float phaseCountdown_ = kNone;
    std::vector<Sprite2D> spheres_;
    std::vector<Sprite2D> rimSprites_;
    std::vector<Flight> flights_;
    // The pieces of every link, link i ending before linkEnds_[i].
    std::vector<Sprite2D> linkPieces_;
    std::vector<uint32_t> linkEnds_;
    std::unique_ptr<Sprite2D> mark_;
    std::unique_ptr<AnimatedSprite2D> explosion_;
    std::unique_ptr<AnimatedSprite2D> appearance_;
    bool explosionLast_ = false, appearanceLast_ = false;
    bool hidden_ = false;
    // The cursor: its top-left corner and where it is going.
    std::unique_ptr<Sprite2D> cursor_;
    std::unique_ptr<Sprite2D> cursorShadow_;
    float cursorX_ = 0.0f, cursorY_ = 0.0f, targetX_ = 0.0f, targetY_ = 0.0f;
    bool cursorMoving_ = false;
    uint32_t disappearFrame_, appearFrame_, recolourFrame_;
};

} // namespace lv
