/*
 * Animates and draws the moving parts of structures, handing the canvas one sprite per visible
 * frame when the land has one. The fixed parts share a single advance-and-draw step and differ
 * mainly in their constructor arguments, while the door also decides when its animation restarts.
 * The caravel instead loops through five states, and its step moves it, draws it and only then
 * enters the next state. Its income is paid on entering the port state, so simulated time that
 * draws nothing earns it too.
 */
#include "land/BuildingPieces.h"

#include "land/DwellerManager.h"

#include <cmath>

namespace lv {

namespace {
constexpr float kArriveLength = 170.317f; // |(-168, -28)|
constexpr float kLeaveLength = 139.904f;  // |(138, 23)|
constexpr float kVoyageSpeed = 15.0f;     // the mean of 0 and 30 pixels per second
} // namespace

Building_Animated::Building_Animated(uint32_t id, LandPicture picture, uint32_t index, uint32_t animation,
                                     float x, float y, int32_t depth, float period, uint32_t frames)
    : MenuEntity(id, depth), picture_(picture), index_(index), animation_(animation) {
    setPosition(x, y);
    // A count of zero becomes one, which leaves a still picture.
    anim_.frames = frames ? frames : 1;
    anim_.period = period;
}

void Building_Animated::update(float dt, DwellerManager& land) {
    anim_.advance(dt);
    if (LandCanvas* c = land.canvas()) {
        LandSprite s;
        s.picture = picture_;
        s.index = index_;
        s.anim = animation_;
        s.frame = anim_.frame();
        s.x = x_;
        s.y = y_;
        s.depth = depth_;
        s.topLeft = true;
        c->sprite(s);
    }
}

Building_Galera::Building_Galera(float x, float y, int32_t depth, uint32_t frames)
    : Building_Animated(18, LandPicture::Structure, 4, 0, x, y, depth, 1.0f / 6.0f, frames) {}

Building_MineWheel::Building_MineWheel(float x, float y, int32_t depth, uint32_t frames)
    : Building_Animated(66, LandPicture::Animation, 16, 16, x, y, depth, 0.1f, frames) {}

Building_Door::Building_Door(float x, float y, int32_t depth, uint32_t frames)
    : Building_Animated(30, LandPicture::Upgrade, 6, 0, x, y, depth, 0.1f, frames) {
    anim_.loop = false;
}

// While the door is not opening, the pause runs down from half a second and then restarts the
// animation, which plays once because looping is off. During an opening the pause stands still, so
// no restart cuts it short.
void Building_Door::update(float dt, DwellerManager& land) {
    if (!opening_) {
        pause_ -= dt;
        if (pause_ <= 0.0f) {
            pause_ = 0.5f;
            anim_.reset();
        }
    } else if (anim_.onLast()) {
        opening_ = false;
    }
    Building_Animated::update(dt, land);
}

// Sets up state 0 with the same values as case 0 of enter(), which needs a land; keep the two
// alike. The arrival lasts 170.317 / 15, about 11.35 seconds.
Building_Karavella::Building_Karavella(int32_t depth) : MenuEntity(28, depth) {
    startX_ = 803.0f;
    startY_ = 286.0f;
    setPosition(startX_, startY_);
    duration_ = kArriveLength / kVoyageSpeed;
}

void Building_Karavella::enter(int state, DwellerManager& land, bool audible) {
    state_ = state;
    elapsed_ = 0.0f;
    switch (state) {
    case 0:
        startX_ = 803.0f;
        startY_ = 286.0f;
        setPosition(startX_, startY_);
        duration_ = kArriveLength / kVoyageSpeed;
        break;
    case 1:
        if (audible)
            if (LandCanvas* c = land.canvas())
                c->sound(SoundEffect::Karavel);
        land.payIncome(IncomeCaptain, nullptr);
        duration_ = float(land.globals().karavellaPortStayTime);
        break;
    case 2:
        setPosition(637.0f, 255.0f);
        duration_ = float(land.landFrames(14)) * 0.1f;
        break;
    case 3:
        if (audible)
            if (LandCanvas* c = land.canvas())
                c->sound(SoundEffect::Karavel);
        startX_ = 667.0f;
        startY_ = 258.0f;
        setPosition(startX_, startY_);
        duration_ = kLeaveLength / kVoyageSpeed;
        break;
    default:
        duration_ = float(land.globals().karavellaVoyageTime);
        break;
    }
}

// One call changes state at most once, and time past the end of a state is dropped because enter()
// zeroes elapsed_. A duration of zero counts as complete at once.
void Building_Karavella::step(float dt, DwellerManager& land, bool visible) {
    elapsed_ += dt;
    float t = duration_ > 0.0f ? std::min(elapsed_ / duration_, 1.0f) : 1.0f;
    if (state_ == 0) {
        // Slowing evenly from 30 to 0: the covered share of the way is 2t - t².
        float s = 2.0f * t - t * t;
        // Halfway through the time, t = 0.5 gives s = 0.75, so x = 803 - 126 = 677; the way ends
        // at (635, 258).
        setPosition(startX_ - 168.0f * s, startY_ - 28.0f * s);
    } else if (state_ == 3) {
        float s = t * t; // speeding up evenly from rest
        setPosition(startX_ + 138.0f * s, startY_ + 23.0f * s);
    }
    if (visible && state_ != 4)
        if (LandCanvas* c = land.canvas()) {
            LandSprite s;
            s.picture = LandPicture::Upgrade;
            s.index = 4;
            s.row = state_ == 2 ? 1 : (state_ == 3 ? 2 : 0);
            s.x = x_;
            s.y = y_;
            s.depth = depth_;
            s.topLeft = true;
            c->sprite(s);
        }
    if (elapsed_ >= duration_)
        enter((state_ + 1) % 5, land, visible);
}

} // namespace lv
