#pragma once
// The moving parts of structures: the galley, the mine door, the mine wheel and the
// caravel with its voyage and its captain.
#include "land/MenuEntity.h"

#include <vector>

namespace lv {

// A structure picture that animates in place.
class Building_Animated : public MenuEntity {
public:
    Building_Animated(LandEntityId id, LandPicture picture, uint32_t index, uint32_t animation, float x,
                      float y, int32_t depth, float period, uint32_t frames);
    void update(float dt, DwellerManager& land) override;

protected:
    LandPicture picture_;
    uint32_t index_;
    uint32_t animation_;
    LandAnimator anim_;
};

class Building_Galera : public Building_Animated {
public:
    Building_Galera(float x, float y, int32_t depth, uint32_t frames);
};

class Building_MineWheel : public Building_Animated {
public:
    Building_MineWheel(float x, float y, int32_t depth, uint32_t frames);
};

// The mine door, three rows of its picture: row 0 opens it, row 1 played backwards
// closes it, and on row 2 the closed door's runes blink through the frames of
// kBlinkList, each blink in a direction of its own.
class Building_Door : public MenuEntity {
public:
    static constexpr const char16_t* kBlinkName = u"Door Blink anim";
    static constexpr const char16_t* kBlinkList = u"11, 12";
    static constexpr float kFramePeriod = 0.1f;
    static constexpr float kBlinkRest = 0.5f; // how long the last frame of a blink stays

    // frames: the frames in each row of the picture.
    Building_Door(float x, float y, int32_t depth, uint32_t frames);
    void update(float dt, DwellerManager& land) override;
    // Only the opening and closing go on while a day is fast-forwarded: no blinks.
    void simulate(float dt, DwellerManager& land) override;
    // The Dwarf goes in: the door opens and closes behind it.
    void open();
    bool opening() const { return phase_ != Blinking; }
    uint32_t row() const;
    uint32_t frame() const;
    const std::vector<uint32_t>& blinkFrames() const { return blink_; }

private:
    enum Phase { Blinking, Opening, Closing };
    void advance(float dt);
    void startBlink();
    Phase phase_ = Blinking;
    uint32_t frames_;
    LandAnimator anim_; // the opening and the closing
    std::vector<uint32_t> blink_;
    uint32_t blinkStep_ = 0;
    bool blinkBackwards_ = false;
    bool directionDrawn_ = false;
    float hold_ = 0.0f; // time left on the current blink frame
};

class Building_Karavella : public MenuEntity {
public:
    enum State { Arriving, InPort, Turning, Leaving, Away };
    // The voyage's positions are the top-left corner of the ship's frame. Where the
    // captain stands, from that corner: at the wheel while the
    // ship comes in, beside it in port.
    static constexpr float kWheelX = 123.0f, kWheelY = 49.0f;
    static constexpr float kPortX = 124.0f, kPortY = 49.0f;
    static constexpr float kFramePeriod = 0.1f;

    explicit Building_Karavella(int32_t depth);
    void update(float dt, DwellerManager& land) override { step(dt, land, true); }
    void simulate(float dt, DwellerManager& land) override { step(dt, land, false); }
    int state() const { return state_; }
    // The captain's picture (a land animation) and top-left corner; false while he is
    // not to be seen.
    bool captain(uint32_t& animation, float& x, float& y) const;
    // The ship's frame; its position is the frame's centre.
    float left() const { return left_; }
    float top() const { return top_; }
    bool contains(float x, float y) const;

private:
    void step(float dt, DwellerManager& land, bool visible);
    void enter(int state, DwellerManager& land, bool audible);
    void draw(DwellerManager& land) const;
    void place(float left, float top);
    int state_ = Arriving;
    float elapsed_ = 0.0f;
    float duration_ = 0.0f;
    float startX_ = 0.0f, startY_ = 0.0f;
    float left_ = 0.0f, top_ = 0.0f;
    // Half the frame of the picture the voyage was laid out for, until the loaded one tells.
    float halfWidth_ = 85.0f, halfHeight_ = 67.5f;
    LandAnimator ship_;
    LandAnimator captain_;
};

// The short show of a structure going up: puffs of dust rise from its foot and drift
// away while the picture fades in behind them, sparkles burst over it, and the building
// sound plays once. It lives kLifetime seconds and then removes itself; a fast-forwarded
// day only lets the time pass.
class ConstructionDust : public MenuEntity {
public:
    static constexpr LandEntityId kId = LandEntityId::None;
    static constexpr float kLifetime = 1.6f;
    static constexpr uint32_t kPuffs = 4;
    static constexpr uint32_t kSparkles = 3;
    // left, top, right, bottom: the structure's rectangle on the land.
    ConstructionDust(float left, float top, float right, float bottom, uint32_t cloudFrames,
                     uint32_t sparkleFrames);
    void update(float dt, DwellerManager& land) override;
    void simulate(float dt, DwellerManager& land) override;
    float age() const { return age_; }

private:
    struct Piece {
        float x, y, delay, scale;
    };
    Piece puffs_[kPuffs];
    Piece sparkles_[kSparkles];
    uint32_t cloudFrames_, sparkleFrames_;
    float age_ = 0.0f;
    bool sounded_ = false;
};

} // namespace lv
