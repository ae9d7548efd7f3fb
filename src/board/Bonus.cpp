/*
 * Creates bonuses and runs the part of their life that the kinds share: an appear animation, a
 * one-off light, warning pulses near the end, a final fade and expiry. createBonus builds a bonus
 * from a stored tag; generateRandomBonus draws a kind by weight, packs it into such a tag and
 * takes the same path. The constructor plans the pulses backwards from the lifetime, update counts
 * both down until it returns false, and fire shows the name at the last known position.
 */
#include "board/Bonus.h"

#include "board/Ball.h"
#include "board/BoardArt.h"
#include "board/BoardCanvas.h"
#include "board/BonusPulseSprite.h"
#include "board/Bonus_Boost.h"
#include "board/Bonus_ColorSpread.h"
#include "board/Bonus_Explosion.h"
#include "board/Bonus_MagicSphere.h"
#include "board/Bonus_Time.h"
#include "board/Bonus_Unfreeze.h"
#include "board/GameEntityManager.h"
#include "board/SceneManager.h"
#include "data/GameSettings.h"
#include "data/Titles.h"
#include "platform/Random.h"

#include <algorithm>

namespace lv {

namespace {

// True only when the text exists and yields two numbers; callers keep their defaults otherwise.
bool floatPair(const GameSettings& settings, const char16_t* key, float out[2]) {
    const std::u16string* t = settings.getText(key);
    return t && scanFloats(*t, out, 2) == 2;
}

float disappearSeconds() {
    // At least one millisecond, because update divides by this value.
    return float(std::max(1, setting(Setting::Bonuses_Disappear_Time))) / 1000.0f;
}

} // namespace

Bonus::Bonus(Ball& sphere, float lifetime)
    : board_(sphere.owner()), sphere_(&sphere), x_(sphere.x()), y_(sphere.y()), lifetime_(lifetime) {
    sprite_.x = x_;
    sprite_.y = y_;
    sprite_.layer = LayerBonus;
    // Copied after position and layer are set, so the appear picture starts out matching the main
    // sprite.
    appear_ = sprite_;
    appear_.resource = art::kBonusesAppear + int32_t(sphere.size());
    appearLeft_ = float(setting(Setting::Bonuses_Appear_Time)) / 1000.0f;
    light_ = sprite_;
    light_.resource = art::kBonusesLight + int32_t(sphere.size());
    light_.layer = LayerEffects;
    lightClock_ = FrameClock::atFps(float(setting(Setting::Bonuses_Light_FPS)),
                                    board_.environment().art.bonusLightFrames[sphere.size()], false);
    float period[2] = {0.0f, 0.0f};
    if (floatPair(board_.settings(), u"Bonuses_Pulse_Period", period)) {
        pulseA_ = period[0] / 1000.0f;
        pulseB_ = period[1] / 1000.0f;
    }
    float size[2];
    if (floatPair(board_.settings(), u"Bonuses_Pulse_Size", size)) {
        pulseFrom_ = size[0] / 100.0f;
        pulseTo_ = size[1] / 100.0f;
    }
    const uint32_t count = uint32_t(std::max(0, setting(Setting::Bonuses_Pulse_Count)));
    if (lifetime_ >= kForever) {
        // An unlimited bonus never warns.
        pulsesDone_ = count;
        return;
    }
    const float cycle = pulseA_ + pulseB_;
    // The last pulse cycle ends just as the fade begins. With a lifetime of 10 s, three cycles of
    // 0.5 s and a fade of 0.5 s, the first pulse is due after 10 - 1.5 - 0.5 = 8 s.
    nextPulse_ = lifetime_ - cycle * float(count) - disappearSeconds();
    if (cycle <= 0.0f) {
        pulsesDone_ = count;
        return;
    }
    // A short life drops the pulses that no longer fit. With the same settings and 1.2 s to live,
    // the start is -0.8; two skipped cycles bring it to 0.2 and leave one pulse.
    while (nextPulse_ < 0.0f && pulsesDone_ < count) {
        nextPulse_ += cycle;
        ++pulsesDone_;
    }
}

uint16_t Bonus::lifetimeTag() const {
    if (lifetime_ >= kForever || lifetime_ > 655.35f)
        return 0;
    float hundredths = lifetime_ * 100.0f;
    // Never rounds down to 0, since a stored 0 means unlimited; 12.5 s becomes 1250.
    return uint16_t(hundredths < 1.0f ? 1.0f : hundredths);
}

void Bonus::fire(uint32_t) {
    if (setting(Setting::ShowBonusName) == 0)
        return;
    float scale = float(setting(Setting::BonusFontScale)) / 100.0f;
    std::u16string name = board_.text(kBonusNames[kind()]);
    // Keep the name inside the game area; the label is centred on x.
    float half = float(name.size()) * 6.0f * scale;
    // Assumes 12 pixels per character at scale 1: ten characters give a half width of 60, so x
    // stays within 65 and 585.
    float x = std::clamp(x_, 5.0f + half, 645.0f - half);
    float y = std::clamp(y_, 20.0f, 595.0f);
    board_.effects().popupText(name, x, y, scale);
}

bool Bonus::update(float dt) {
    // A pause lasts one update and has to be requested again each frame. It holds the lifetime,
    // the pulses and the fade, while the animations below go on.
    const bool paused = paused_;
    paused_ = false;
    if (!paused) {
        if (lifetime_ < kForever)
            lifetime_ -= dt;
        if (lifetime_ < 0.0f)
            return false;
        const uint32_t count = uint32_t(std::max(0, setting(Setting::Bonuses_Pulse_Count)));
        if (pulsesDone_ < count) {
            nextPulse_ -= dt;
            if (nextPulse_ < 0.0f) {
                ++pulsesDone_;
                // Adding the cycle to the negative remainder keeps the overshoot, so uneven frame
                // times don't make the pulses drift.
                nextPulse_ += pulseA_ + pulseB_;
                board_.playSound(SoundEffect::BonusPulse);
                board_.effects().add(
                    std::make_unique<BonusPulseSprite>(sprite_, pulseFrom_, pulseTo_, pulseA_));
            }
        }
        float fade = disappearSeconds();
        // Alpha follows the remaining share of the fade: 0.25 s left of 0.5 s gives 0.5.
        if (lifetime_ < fade)
            sprite_.alpha = std::max(0.0f, lifetime_ / fade);
    }
    spriteTime_ += dt;
    uint32_t frames = board_.environment().art.bonusFrames;
    float fps = float(std::max(1, setting(Setting::Bonuses_FPS)));
    // Each kind has its own run of frames in the sheet: kind 2 with 8 frames, at animation step
    // 15, shows 2 * 8 + 15 % 8 = 23. The test for zero frames also guards the modulo.
    if (kind() != BonusMagicSphere && frames)
        sprite_.frame = uint32_t(kind()) * frames + uint32_t(spriteTime_ * fps) % frames;
    if (!lightClock_.finished) {
        lightClock_.advance(dt);
        light_.frame = lightClock_.index;
    }
    if (appearLeft_ > 0.0f) {
        appearLeft_ -= dt;
        float total = float(std::max(1, setting(Setting::Bonuses_Appear_Time))) / 1000.0f;
        uint32_t af = board_.environment().art.bonusAppearFrames[sphere_ ? sphere_->size() : 0];
        // Halfway through, 10 frames give frame 5. The last step can take appearLeft_ below zero,
        // which would run past the end without the min.
        appear_.frame = std::min(af ? af - 1 : 0, uint32_t((1.0f - appearLeft_ / total) * float(af)));
    }
    return true;
}

void Bonus::draw(BoardCanvas& canvas) const {
    canvas.sprite(sprite_);
    if (appearLeft_ > 0.0f)
        canvas.sprite(appear_);
    if (!lightClock_.finished)
        canvas.sprite(light_);
}

void Bonus::detachFromSphere() {
    // The position must be copied while the sphere pointer is still set; fire places the name
    // there later.
    if (sphere_) {
        x_ = sphere_->x();
        y_ = sphere_->y();
    }
    sphere_ = nullptr;
}

// The position and the three sprites move together; a sprite left out would stay behind, as update
// doesn't place them again.
void Bonus::moveBy(float dx, float dy) {
    x_ += dx;
    y_ += dy;
    sprite_.moveBy(dx, dy);
    appear_.moveBy(dx, dy);
    light_.moveBy(dx, dy);
}

std::unique_ptr<Bonus> createBonus(Ball& sphere, const BallBonusTag& tag) {
    float lifetime = tag.lifetime ? float(tag.lifetime) / 100.0f : kForever;
    switch (tag.kind) {
    case BonusColorSpread:
        return std::make_unique<Bonus_ColorSpread>(sphere, lifetime);
    case BonusExplosion:
        return std::make_unique<Bonus_Explosion>(sphere, lifetime);
    case BonusTime:
        return std::make_unique<Bonus_Time>(sphere, lifetime);
    case BonusBoost:
        return std::make_unique<Bonus_Boost>(sphere, lifetime);
    case BonusUnfreeze:
        return std::make_unique<Bonus_Unfreeze>(sphere, lifetime);
    case BonusMagicSphere:
        return std::make_unique<Bonus_MagicSphere>(sphere, lifetime);
    default:
        return nullptr;
    }
}

std::unique_ptr<Bonus> generateRandomBonus(Ball& sphere, SceneManager& board,
                                           const bool enabled[BonusKindCount]) {
    bool on[BonusKindCount];
    uint32_t total = 0;
    for (uint32_t k = 0; k < BonusKindCount; ++k) {
        // Unfreeze is left out of the draw while nothing is frozen. The loop below must use this
        // same filter, or r could run past the summed weights.
        on[k] = enabled[k] && !(k == BonusUnfreeze && board.frozenCount() == 0);
        if (on[k])
            total += board.bonusWeights()[k];
    }
    if (total == 0)
        return nullptr;
    uint32_t r = randomU32() % total;
    uint32_t kind = 0;
    for (uint32_t k = 0; k < BonusKindCount; ++k) {
        if (!on[k])
            continue;
        // With weights 10, 30 and 60, r = 35 passes the first kind, becomes 25 and lands in the
        // second.
        if (r < board.bonusWeights()[k]) {
            kind = k;
            break;
        }
        r -= board.bonusWeights()[k];
    }
    float lifetime = float(setting(Setting::BonusDisappear));
    if (board.environment().has(DwellerKnight))
        lifetime = lifetime * float(100 + setting(Setting::LongStayBonus)) / 100.0f;
    BallBonusTag tag;
    tag.kind = uint16_t(kind);
    // Lifetimes that don't fit 16 bits of hundredths, and those of zero or less, become 0, which
    // createBonus turns into an unlimited bonus.
    tag.lifetime = lifetime > 655.35f || lifetime <= 0.0f ? 0 : uint16_t(lifetime * 100.0f);
    return createBonus(sphere, tag);
}

uint32_t randomInRange(uint32_t lo, uint32_t hi) {
    if (lo > hi)
        std::swap(lo, hi);
    // Both ends are included: 3 and 5 give a span of 3 and results from 3 to 5.
    const uint32_t span = hi - lo + 1; // 0 only for the full 32-bit range
    return span ? lo + randomU32() % span : randomU32();
}

} // namespace lv
