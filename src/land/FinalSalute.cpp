/*
 * Plays a fireworks show cast by a character. The cast task cycles through its animation and
 * launches a rocket entity at a random target once per cycle. The rocket flies there, then
 * replaces itself with a burst of a random kind, which draws its own animation and removes itself
 * when finished. Rockets and bursts belong to the land, so they carry on after the task has ended.
 * In all of these entities removeEntity(this) is the last thing an update does with the object.
 */
#include "land/FinalSalute.h"

#include "data/GameSettings.h"
#include "land/Dweller.h"
#include "land/DwellerManager.h"
#include "land/LandEntities.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Text.h"

#include <cmath>

namespace lv {

namespace {

LandPoint pairOf(const GameSettings& s, const char16_t* key) {
    auto p = s.getFloatPair(key);
    return {p.first, p.second};
}

// Accepts the bounds in either order, so settings may list the larger value first.
float randomRange(float lo, float hi) {
    if (lo > hi)
        std::swap(lo, hi);
    return lo + (hi - lo) * float(randomFraction());
}

} // namespace

FinalSaluteSettings FinalSaluteSettings::read(const GameSettings& s) {
    FinalSaluteSettings f;
    f.rainShift = pairOf(s, u"Final_Salute_Rain_Shift");
    f.sphereBigShift = pairOf(s, u"Final_Salute_SphereBig_Shift");
    f.sphereSmallShift = pairOf(s, u"Final_Salute_SphereSmall_Shift");
    LandPoint rocket = pairOf(s, u"Final_Salute_Rocket");
    // The rocket scales are percentages: 50 becomes 0.5.
    f.rocketScaleStart = rocket.x * 0.01f;
    f.rocketScaleEnd = rocket.y * 0.01f;
    LandPoint period = pairOf(s, u"Final_Salute_Cascade_Period");
    f.cascadePeriodMin = int32_t(period.x);
    f.cascadePeriodMax = int32_t(period.y);
    if (const std::u16string* count = s.getText(u"Final_Salute_Cascade_Count")) {
        int32_t v[2] = {10, 15};
        scanInts(*count, v, 2);
        f.cascadeCountMin = v[0];
        f.cascadeCountMax = v[1];
    }
    for (uint32_t i = 0; i < 10; ++i) {
        // A colour without a setting stays opaque white. Components are clamped to 0..255 and
        // packed as alpha, red, green, blue: 300, 128, -5 becomes 0xFFFF8000.
        f.colours[i] = 0xFFFFFFFFu;
        const std::u16string* c = s.getText(formatU16(u"Final_Salute_Color%02u", i));
        if (!c)
            continue;
        int32_t rgb[3] = {255, 255, 255};
        scanInts(*c, rgb, 3);
        auto clamp = [](int32_t v) { return uint32_t(v < 0 ? 0 : (v > 255 ? 255 : v)); };
        f.colours[i] = 0xFF000000u | clamp(rgb[0]) << 16 | clamp(rgb[1]) << 8 | clamp(rgb[2]);
    }
    // These values come from the global setting() table, not from the settings object passed in.
    f.rainFps = float(setting(Setting::Final_Salute_Rain_FPS));
    f.sphereFps = float(setting(Setting::Final_Salute_Sphere_FPS));
    f.cascadeFps = float(setting(Setting::Final_Salute_Cascade_FPS));
    f.cascadeRadius = float(setting(Setting::Final_Salute_Cascade_Radius));
    return f;
}

// ---- Rocket -------------------------------------------------------------------------

FinalSaluteRocket::FinalSaluteRocket(LandPoint target, const FinalSaluteSettings& settings, LandPoint launch)
    : MenuEntity(LandEntityId::Salute, 0), target_(target), settings_(settings) {
    setPosition(launch.x, launch.y);
    float dx = target.x - launch.x, dy = target.y - launch.y;
    float d = std::sqrt(dx * dx + dy * dy);
    // The speed is 80 units a second and 0.0125 is its reciprocal, so a target 400 units away
    // takes 5 seconds. The zero-distance case avoids dividing by zero here and in the scale rate.
    velocity_ = d > 0.0f ? LandPoint{dx / d * 80.0f, dy / d * 80.0f} : LandPoint{};
    flight_ = d * 0.0125f;
    remaining_ = flight_;
    scale_ = settings.rocketScaleStart;
    scaleRate_ = flight_ > 0.0f ? (settings.rocketScaleEnd - settings.rocketScaleStart) / flight_ : 0.0f;
}

// Draws first and then ages, so the first sprite has the starting scale. Without a canvas nothing
// is drawn or sounded, but the flight and the burst still take place.
void FinalSaluteRocket::update(float dt, DwellerManager& land) {
    if (remaining_ < 0.0f) {
        land.removeEntity(this);
        return;
    }
    x_ += velocity_.x * dt;
    y_ += velocity_.y * dt;
    // Fades out over the last second: with 0.4 seconds left, alpha is 0.4.
    alpha_ = remaining_ < 1.0f ? std::max(remaining_, 0.0f) : 1.0f;
    if (LandCanvas* c = land.canvas()) {
        LandSprite s;
        s.picture = LandPicture::Rocket;
        s.x = x_;
        s.y = y_;
        s.alpha = alpha_;
        s.scale = scale_;
        s.depth = depth_;
        c->sprite(s);
    }
    scale_ += scaleRate_ * dt;
    remaining_ -= dt;
    if (remaining_ < 0.0f) {
        if (LandCanvas* c = land.canvas())
            c->sound(SoundEffect::Salute);
        auto kind = SaluteBurst::Kind(randomU32() % 3);
        // The burst uses the exact target rather than the rocket's position, which may have
        // overshot it within the last step.
        land.addEntity(std::make_unique<SaluteBurst>(kind, target_, settings_, land));
        land.removeEntity(this);
    }
}

// ---- Bursts -------------------------------------------------------------------------

SaluteBurst::SaluteBurst(Kind kind, LandPoint at, const FinalSaluteSettings& settings, DwellerManager& land)
    : MenuEntity(LandEntityId::Salute, 0), kind_(kind), at_(at), settings_(settings) {
    colour1_ = settings.colours[randomU32() % 10];
    // Redraws until the two colours differ. The comparison of the first two entries lets the loop
    // end when all ten colours are equal; if those two differ, a distinct second colour is sure to
    // turn up.
    do
        colour2_ = settings.colours[randomU32() % 10];
    while (colour2_ == colour1_ && settings.colours[0] != settings.colours[1]);
    if (kind == Rain) {
        first_.frames = land.landFrames(AnimSaluteRain);
        first_.period = settings.rainFps > 0.0f ? 1.0f / settings.rainFps : 0.05f;
        first_.loop = false;
    } else if (kind == Sphere) {
        first_.frames = land.landFrames(AnimSaluteSphereBig);
        second_.frames = land.landFrames(AnimSaluteSphereSmall);
        first_.period = second_.period = settings.sphereFps > 0.0f ? 1.0f / settings.sphereFps : 0.05f;
        first_.loop = second_.loop = false;
    } else {
        // The count includes both ends: 10 and 15 give 10 plus 0 to 5 sparks.
        sparksLeft_ =
            uint32_t(std::max(0, settings.cascadeCountMin)) +
            randomBelow(uint32_t(std::abs(settings.cascadeCountMax - settings.cascadeCountMin)) + 1);
        sparkFrames_ = land.landFrames(AnimSaluteSphereSmall);
        sparkCountdown_ = 0.0f; // the first spark comes at once
    }
}

void SaluteBurst::update(float dt, DwellerManager& land) {
    LandCanvas* c = land.canvas();
    auto submit = [&](uint32_t animation, const LandAnimator& a, LandPoint p, uint32_t colour) {
        if (!c)
            return;
        LandSprite s;
        s.index = animation;
        s.frame = a.frame();
        s.x = p.x;
        s.y = p.y;
        s.colour = colour;
        c->sprite(s);
    };
    if (kind_ == Rain) {
        first_.advance(dt);
        submit(AnimSaluteRain, first_, {at_.x - settings_.rainShift.x, at_.y - settings_.rainShift.y},
               colour1_);
        // The last frame has been submitted just above, so it is still shown in the update that
        // removes the burst.
        if (first_.onLast())
            land.removeEntity(this);
        return;
    }
    if (kind_ == Sphere) {
        first_.advance(dt);
        second_.advance(dt);
        // Being on the last frame is not enough: 80% of that frame's period must also have passed.
        // The two layers end separately, and the burst stays until both are done.
        auto finished = [](const LandAnimator& a) { return a.onLast() && a.time > 0.8f * a.period; };
        bool bigDone = finished(first_), smallDone = finished(second_);
        if (!smallDone)
            submit(AnimSaluteSphereSmall, second_,
                   {at_.x - settings_.sphereSmallShift.x, at_.y - settings_.sphereSmallShift.y}, colour2_);
        if (!bigDone)
            submit(AnimSaluteSphereBig, first_,
                   {at_.x - settings_.sphereBigShift.x, at_.y - settings_.sphereBigShift.y}, colour1_);
        if (bigDone && smallDone)
            land.removeEntity(this);
        return;
    }
    // A cascade is over when no spark is due and none is alive; testing either alone would cut it
    // short.
    if (sparksLeft_ == 0 && alive_ == 0) {
        land.removeEntity(this);
        return;
    }
    if (sparksLeft_ > 0) {
        sparkCountdown_ -= dt;
        if (sparkCountdown_ < 0.0f) {
            // At most 25 sparks live at once. One that falls due while the array is full is
            // skipped but still counted off, so the burst comes to an end.
            if (alive_ < 25) {
                // The factor is about 1 / 2^32 and maps the random number to 0..1. Scaling the
                // radius linearly makes sparks denser towards the centre than an even spread over
                // the disc.
                float s = float(randomU32()) * 2.3283064e-10f;
                float a = float(randomU32()) * 2.3283064e-10f * 6.2831853f;
                sparks_[alive_++] = {{at_.x + s * settings_.cascadeRadius * std::cos(a),
                                      at_.y + s * settings_.cascadeRadius * std::sin(a)},
                                     settings_.colours[randomU32() % 10],
                                     0.0f};
            }
            --sparksLeft_;
            sparkCountdown_ = randomMilliseconds(settings_.cascadePeriodMin, settings_.cascadePeriodMax);
        }
    }
    for (uint32_t i = 0; i < alive_;) {
        Spark& sp = sparks_[i];
        // Time is counted in frames: at 20 frames a second, 0.05 seconds adds 1, and the whole
        // part is the frame index.
        sp.time += dt * settings_.cascadeFps;
        if (sp.time >= float(sparkFrames_)) {
            // The last spark fills the gap, and i is not advanced so that the moved one is handled
            // in this pass too.
            sp = sparks_[--alive_];
            continue;
        }
        if (c) {
            LandSprite s;
            s.index = AnimSaluteSphereSmall;
            s.frame = uint32_t(sp.time);
            s.x = sp.at.x;
            s.y = sp.at.y;
            s.colour = sp.colour;
            c->sprite(s);
        }
        ++i;
    }
}

// ---- The Mage's salute ----------------------------------------------------------------

DwellerAITask_CastFinalSalute::DwellerAITask_CastFinalSalute(Dweller* owner)
    : DwellerAITask(owner),
      settings_(std::make_unique<FinalSaluteSettings>(FinalSaluteSettings::read(owner->land().settings()))) {}

// Refuses before touching busy if the cast animation is missing. Once it succeeds, the matching
// decrement comes in update() when the time is up.
bool DwellerAITask_CastFinalSalute::start() {
    if (!owner_ || !owner_->hasAnim(AnimCast))
        return false;
    remaining_ = float(setting(Setting::Final_Salute_Time)) * 0.001f;
    ++owner_->busy;
    owner_->face(5);
    owner_->play(AnimCast, 1, 0, false);
    // Set after play(), so that the cast begins on frame 8 of the animation.
    owner_->animator().index = 8;
    owner_->animator().holding = true;
    phase_ = 0;
    phaseLeft_ = 4.0f * owner_->anim(AnimCast).period;
    owner_->animator().holding = false;
    return true;
}

bool DwellerAITask_CastFinalSalute::update(float dt) {
    remaining_ -= dt;
    // The total time ends the task in whatever phase it is, without finishing the cycle.
    if (remaining_ <= 0.0f) {
        --owner_->busy;
        return false;
    }
    LandAnimator& a = owner_->animator();
    float period = owner_->anim(AnimCast).period;
    phaseLeft_ -= dt;
    // Frames 8 to 11, the launch, 11 back to 8, then a pause.
    if (phase_ == 0) {
        // Four periods for four frames: with a period of 0.1 and 0.15 left, 0.25 has passed,
        // giving 8 + 2 = 10. The lower bound keeps a negative value out of the unsigned
        // conversion, and the cap covers a late update.
        a.index = std::min<uint32_t>(11, 8 + uint32_t(std::max(0.0f, 4.0f * period - phaseLeft_) / period));
        if (phaseLeft_ <= 0.0f) {
            DwellerManager& land = owner_->land();
            // While the land is simulating no rocket is launched, but the phases keep running.
            if (!land.simulating()) {
                int32_t area[4] = {100, 100, 700, 500};
                if (const std::u16string* t = land.settings().getText(u"Final_Salute_Area"))
                    scanInts(*t, area, 4);
                LandPoint target{randomRange(float(area[0]), float(area[2])),
                                 randomRange(float(area[1]), float(area[3]))};
                land.addEntity(std::make_unique<FinalSaluteRocket>(
                    target, *settings_, LandPoint{owner_->x() + 4.5f, owner_->y() - 3.0f}));
                ++rockets_;
            }
            phase_ = 1;
            phaseLeft_ = 4.0f * period;
        }
    } else if (phase_ == 1) {
        // The same calculation backwards: 0.25 passed at a period of 0.1 gives 11 - 2 = 9.
        a.index = std::max<int32_t>(8, 11 - int32_t(std::max(0.0f, 4.0f * period - phaseLeft_) / period));
        if (phaseLeft_ <= 0.0f) {
            phase_ = 2;
            // The pause is set in milliseconds. Without the setting it is zero, and the next
            // update starts a new cycle.
            float range[2] = {0.0f, 0.0f};
            if (const std::u16string* t = owner_->land().settings().getText(u"Final_Salute_CastPeriod"))
                scanFloats(*t, range, 2);
            phaseLeft_ = randomRange(range[0], range[1]) * 0.001f;
        }
    } else if (phaseLeft_ <= 0.0f) {
        phase_ = 0;
        phaseLeft_ = 4.0f * period;
    }
    a.holding = true; // the task drives the frames itself
    return true;
}

} // namespace lv
