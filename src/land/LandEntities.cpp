#include "land/LandEntities.h"

#include "data/GameSettings.h"
#include "land/Dweller.h"
#include "land/DwellerManager.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Text.h"

#include <cmath>

namespace lv {

// ---- Animator ---------------------------------------------------------------------

uint32_t LandAnimator::frame() const {
    uint32_t n = count();
    uint32_t i = n ? index % n : 0;
    if (order && !order->empty())
        return (*order)[i];
    if (pingPong && frames > 1 && i >= frames)
        i = 2 * frames - 2 - i;
    return reverse ? frames - 1 - (i < frames ? i : frames - 1) : i;
}

bool LandAnimator::advance(float dt) {
    if (holding || period <= 0.0f)
        return false;
    time += dt;
    bool wrapped = false;
    uint32_t n = count();
    while (time >= period) {
        time -= period;
        if (index + 1 >= n) {
            wrapped = true;
            if (loop) {
                index = 0;
            } else {
                time = 0.0f;
                break;
            }
        } else {
            ++index;
        }
    }
    return wrapped;
}

// ---- Helpers ----------------------------------------------------------------------

float randomMilliseconds(int32_t lo, int32_t hi) {
    if (lo > hi)
        std::swap(lo, hi);
    if (lo < 0)
        lo = 0;
    if (hi < 0)
        hi = 0;
    return float(uint32_t(lo) + randomBelow(uint32_t(hi - lo) + 1)) * 0.001f;
}

float randomSoundPause(const GameSettings& settings, const char16_t* key) {
    float range[2] = {0.0f, 0.0f};
    if (const std::u16string* text = settings.getText(key))
        scanFloats(*text, range, 2);
    if (range[0] > range[1])
        std::swap(range[0], range[1]);
    if (range[1] <= 0.0f)
        return 10.0f;
    float f = float(randomFraction());
    return (range[0] + (range[1] - range[0]) * f) * 0.001f;
}

void fadeStep(float& alpha, float dt) {
    alpha += 2.0f * dt;
    if (alpha > 1.0f)
        alpha = 1.0f;
}

void submitAnimation(DwellerManager& land, uint32_t animation, const LandAnimator& a, float x, float y,
                     int32_t depth, float alpha) {
    if (LandCanvas* c = land.canvas()) {
        LandSprite s;
        s.picture = LandPicture::Animation;
        s.index = animation;
        s.frame = a.frame();
        s.x = x;
        s.y = y;
        s.alpha = alpha;
        s.depth = depth;
        c->sprite(s);
    }
}

// ---- Pictures ---------------------------------------------------------------------

StaticMenuEntity::StaticMenuEntity(LandEntityId id, int32_t depth, LandPicture picture, uint32_t index,
                                   float left, float top, float alpha)
    : MenuEntity(id, depth), picture_(picture), index_(index), alpha_(alpha) {
    // The canvas knows the picture's size and centres it from its corner.
    setPosition(left, top);
}

void StaticMenuEntity::update(float dt, DwellerManager& land) {
    fadeStep(alpha_, dt);
    if (LandCanvas* c = land.canvas()) {
        LandSprite s;
        s.picture = picture_;
        s.index = index_;
        s.x = x_;
        s.y = y_;
        s.alpha = alpha_;
        s.depth = depth_;
        s.topLeft = true;
        c->sprite(s);
    }
}

PersistentEntity::PersistentEntity(uint32_t animation, float x, float y, int32_t depth, uint32_t frames)
    : MenuEntity(LandEntityId::FirstAnimation + animation, depth), animation_(animation) {
    setPosition(x, y);
    anim_.frames = frames;
    anim_.period = 0.1f;
}

void PersistentEntity::update(float dt, DwellerManager& land) {
    anim_.advance(dt);
    submitAnimation(land, animation_, anim_, x_, y_, depth_, 1.0f);
}

DisposableEntity::DisposableEntity(uint32_t animation, float x, float y, float lifetime, uint32_t frames)
    : MenuEntity(LandEntityId::FirstAnimation + animation, 800), animation_(animation) {
    setPosition(x, y);
    anim_.frames = frames;
    anim_.period = 0.1f;
    if (lifetime <= 0.0f) {
        anim_.loop = false;
        lifetime = anim_.length();
    }
    life_ = lifetime;
}

void DisposableEntity::update(float dt, DwellerManager& land) {
    anim_.advance(dt);
    fadeStep(alpha_, dt);
    submitAnimation(land, animation_, anim_, x_, y_, depth_, alpha_);
    life_ -= dt;
    if (life_ < 0.0f)
        land.removeEntity(this);
}

void DisposableEntity::simulate(float dt, DwellerManager& land) {
    life_ -= dt;
    if (life_ < 0.0f)
        land.removeEntity(this);
}

WaterWaves::WaterWaves(float x, float y, uint32_t frames)
    : DisposableEntity(AnimWaves, x - 12.0f, y + 5.0f, 0.0f, frames) {
    depth_ = int32_t(y) - 100;
    alpha_ = 1.0f;
    anim_.loop = true;
}

// ---- Sunflowers and rain ------------------------------------------------------------

Sunflowers::Sunflowers(uint32_t frames) : MenuEntity(kId, 535) {
    setPosition(277.0f, 548.0f);
    anim_.frames = frames;
    anim_.period = 10000.0f;
}

void Sunflowers::advance(float dt) {
    if (!shown_)
        return;
    anim_.advance(dt);
    if (anim_.onLast())
        anim_.period = 10000.0f; // the grown field stands still
}

void Sunflowers::update(float dt, DwellerManager& land) {
    if (!shown_)
        return;
    advance(dt);
    fadeStep(alpha_, dt);
    submitAnimation(land, AnimSunflowers, anim_, x_, y_, depth_, alpha_);
}

void Sunflowers::simulate(float dt, DwellerManager&) {
    advance(dt);
}

void Sunflowers::grow(DwellerManager& land) {
    if (!shown_) {
        shown_ = true;
        return;
    }
    anim_.index = anim_.index + 1 >= anim_.count() ? 0 : anim_.index + 1;
    if (anim_.index != 0) {
        depth_ = 560;
        return;
    }
    // The harvest.
    Dweller* merchant = land.findCharacter(KindMerchant);
    if (merchant)
        land.payIncome(IncomeMerchantField, merchant);
    else
        logLine(u"IncomeMerchantField: Merchant was not found!");
    anim_.period = 10000.0f;
    anim_.time = 0.0f;
    depth_ = 535;
    shown_ = false;
}

void Sunflowers::rain() {
    shown_ = true;
    depth_ = 560;
    anim_.period = 1.0f;
}

RainCloud::RainCloud(uint32_t frames) : MenuEntity(kId, 800), frames_(frames) {
    setPosition(279.0f, 502.5f);
    anim_.frames = frames;
    anim_.period = 0.1f;
    anim_.loop = false;
    timer_ = float(frames) * 0.1f;
}

void RainCloud::step(float dt, DwellerManager& land, bool visible) {
    timer_ -= dt;
    if (visible) {
        anim_.advance(dt);
        submitAnimation(land, AnimCastCloud, anim_, x_, y_, depth_, 1.0f);
    }
    if (timer_ >= 0.0f)
        return;
    if (state_ == 0) {
        state_ = 1;
        timer_ = 4.0f;
        anim_.reset();
        anim_.loop = true; // row 1 in the picture: the rain itself
        if (auto* field = static_cast<Sunflowers*>(land.findEntity(Sunflowers::kId)))
            field->rain();
        else
            logLine(u"RainCloud - sunflowers are not found");
        if (LandCanvas* c = land.canvas())
            c->sound(SoundEffect::Rain, true);
    } else if (state_ == 1) {
        state_ = 2;
        if (LandCanvas* c = land.canvas())
            c->stopSound(SoundEffect::Rain);
        timer_ = 0.5f;
        anim_.reset();
        anim_.reverse = true;
        anim_.loop = false;
    } else {
        land.removeEntity(this);
    }
}

// ---- Emitters, leaves, fish, sparkles -------------------------------------------------

EntityEmitter::EntityEmitter(Kind kind, float x, float y) : MenuEntity(LandEntityId::None, 0), kind_(kind) {
    setPosition(x, y);
    countdown_ = randomPause(true);
}

float EntityEmitter::randomPause(bool first) const {
    int32_t lo = kind_ == Leaves ? setting(Setting::MinLeafPause) : setting(Setting::MinFishPause);
    int32_t hi = kind_ == Leaves ? setting(Setting::MaxLeafPause) : setting(Setting::MaxFishPause);
    if (hi <= 0) {
        logLine(kind_ == Leaves ? u"LeafEmitter - invalid LeafPause value"
                                : u"FishEmitter - invalid FishPause value");
        return 1.0f;
    }
    if (first)
        return float(randomBelow(uint32_t(hi))) * 0.001f;
    return randomMilliseconds(lo, hi);
}

void EntityEmitter::update(float dt, DwellerManager& land) {
    countdown_ -= dt;
    if (countdown_ >= 0.0f)
        return;
    if (kind_ == Leaves)
        land.addEntity(std::make_unique<Leaf>(x_, y_, land.landFrames(AnimLeaf)));
    else
        land.addEntity(std::make_unique<Fish>(x_, y_, land.landFrames(AnimFish)));
    countdown_ = randomPause(false);
}

Leaf::Leaf(float x, float y, uint32_t frames) : MenuEntity(LandEntityId::Leaf, int32_t(y)) {
    setPosition(x, y);
    anim_.frames = frames;
    anim_.period = 1.0f / 8.0f;
    anim_.pingPong = true;
    float spread = float(randomU32() % 500) * 0.001f;
    life_ = 3.0f + ((randomU32() & 1) ? spread : -spread);
}

void Leaf::update(float dt, DwellerManager& land) {
    anim_.advance(dt);
    fadeStep(alpha_, dt);
    y_ += 8.0f * dt;
    depth_ = int32_t(y_);
    submitAnimation(land, AnimLeaf, anim_, x_, y_, depth_, alpha_);
    life_ -= dt;
    if (life_ < 0.0f)
        land.removeEntity(this);
}

Fish::Fish(float x, float y, uint32_t frames) : MenuEntity(LandEntityId::Fish, int32_t(y)) {
    setPosition(x, y);
    anim_.frames = frames;
    anim_.period = 0.1f;
    anim_.loop = false;
    life_ = anim_.length();
}

void Fish::update(float dt, DwellerManager& land) {
    anim_.advance(dt);
    fadeStep(alpha_, dt);
    submitAnimation(land, AnimFish, anim_, x_, y_, depth_, alpha_);
    life_ -= dt;
    if (life_ < 0.0f) {
        land.removeEntity(this);
        land.addEntity(std::make_unique<WaterWaves>(x_, y_, land.landFrames(AnimWaves)));
    }
}

TreasureShine::TreasureShine(float x, float y, uint32_t kind, uint32_t frames, bool transient)
    : MenuEntity(LandEntityId::FirstTreasureShine + kind, 800), transient_(transient) {
    setPosition(x, y);
    anim_.frames = frames;
    anim_.period = 1.0f / 15.0f;
    anim_.loop = false;
    int32_t hi = setting(Setting::MaxTreasureShinePause);
    wait_ = hi > 0 ? float(randomBelow(uint32_t(hi))) * 0.001f : 1.0f;
}

void TreasureShine::update(float dt, DwellerManager& land) {
    if (!playing_) {
        wait_ -= dt;
        if (wait_ < 0.0f)
            playing_ = true;
        return;
    }
    anim_.advance(dt);
    submitAnimation(land, AnimTreasureShine, anim_, x_, y_, depth_, 1.0f);
    if (anim_.onLast()) {
        if (transient_) {
            land.removeEntity(this);
            return;
        }
        playing_ = false;
        wait_ = randomMilliseconds(setting(Setting::MinTreasureShinePause),
                                   setting(Setting::MaxTreasureShinePause));
        anim_.reset();
    }
}

// ---- Popups -------------------------------------------------------------------------

ResourcePopupLabel::ResourcePopupLabel(float x, float y, uint32_t resource, uint32_t amount)
    : MenuEntity(LandEntityId::None, 700), resource_(resource), text_(formatU16(u"%u", amount)) {
    setPosition(x, y);
}

void ResourcePopupLabel::update(float dt, DwellerManager& land) {
    if (life_ < 0.0f) {
        land.removeEntity(this);
        return;
    }
    float alpha = life_ < 1.0f ? life_ : 1.0f;
    y_ -= 20.0f * dt;
    if (LandCanvas* c = land.canvas()) {
        LandSprite s;
        s.picture = LandPicture::ResourceIcon;
        s.index = resource_;
        s.x = x_ + 30.0f;
        s.y = y_;
        s.alpha = alpha;
        s.depth = depth_;
        s.layer = 1;
        c->sprite(s);
        c->text(-1, text_, x_ + 21.0f, y_ + 14.0f, alpha, 1);
    }
    life_ -= dt;
}

void ResourcePopupLabel::simulate(float dt, DwellerManager& land) {
    life_ -= dt;
    if (life_ < 0.0f)
        land.removeEntity(this);
}

PopupText::PopupText(std::u16string text, float x, float y, LandCanvas* canvas)
    : MenuEntity(LandEntityId::Popup, 700), text_(std::move(text)) {
    float width = 0.0f, lineHeight = 0.0f;
    if (canvas) {
        laidOut_ = canvas->layoutText(-1, text_, width, lineHeight);
        if (!laidOut_) {
            logFormat(u"PopupText: '%s' failed to generate vertices", text_.c_str());
            width = lineHeight = 0.0f;
        }
    }
    // Kept on screen: the right end 5 pixels inside, the centre low enough below the top.
    const float w = width * 0.5f, h = lineHeight * 0.5f;
    if (x + w + 5.0f > 800.0f)
        x = 795.0f - w;
    else if (x - w - 5.0f < 0.0f)
        x = w + 5.0f;
    if (y + h + 5.0f > 600.0f)
        y = 595.0f - h;
    else if (y - h - 15.0f < 0.0f)
        y = h + 15.0f;
    halfHeight_ = h;
    setPosition(x, y);
}

void PopupText::update(float dt, DwellerManager& land) {
    y_ -= 20.0f * dt;
    float alpha = life_ < 1.0f ? (life_ > 0.0f ? life_ : 0.0f) : 1.0f;
    if (laidOut_)
        if (LandCanvas* c = land.canvas())
            c->text(-1, text_, x_, y_ - halfHeight_, alpha, 1);
    life_ -= dt;
    if (life_ < 0.0f)
        land.removeEntity(this);
}

void PopupText::simulate(float dt, DwellerManager& land) {
    life_ -= dt;
    if (life_ < 0.0f)
        land.removeEntity(this);
}

// ---- Deferred helpers ---------------------------------------------------------------

DelayAdd::DelayAdd(std::unique_ptr<MenuEntity> payload, float delay)
    : MenuEntity(LandEntityId::None, 0), payload_(std::move(payload)), delay_(delay) {}

void DelayAdd::update(float dt, DwellerManager& land) {
    delay_ -= dt;
    if (delay_ >= 0.0f || !payload_)
        return;
    land.addEntity(std::move(payload_));
    land.removeEntity(this);
}

DwellerIncome::DwellerIncome(uint32_t income, uint32_t kind)
    : MenuEntity(LandEntityId::None, 0), income_(income), kind_(kind) {}

void DwellerIncome::update(float, DwellerManager& land) {
    land.payIncome(income_, land.findCharacter(kind_));
    land.removeEntity(this);
}

KnightIncome::KnightIncome(float frequency, const GameSettings& settings)
    : MenuEntity(LandEntityId::None, 0), frequency_(frequency) {
    countdown_ = nextCountdown();
    soundCountdown_ = randomSoundPause(settings, u"KnightSoundPause");
}

float KnightIncome::nextCountdown() const {
    // The frequency plus or minus a random part of up to a fifth of it.
    float part = float(randomFraction()) * frequency_ * 0.2f;
    return frequency_ + ((randomU32() & 1) ? part : -part);
}

void KnightIncome::step(float dt, DwellerManager& land, bool audible) {
    Dweller* knight = land.findCharacter(KindKnight);
    if (!knight)
        return;
    setPosition(knight->x(), knight->y());
    countdown_ -= dt;
    if (countdown_ < 0.0f) {
        land.payIncome(IncomeKnight, knight);
        countdown_ = nextCountdown();
    }
    soundCountdown_ -= dt;
    if (soundCountdown_ < 0.0f) {
        soundCountdown_ = randomSoundPause(land.settings(), u"KnightSoundPause");
        if (audible && knight->currentAnim() == AnimWalk)
            if (LandCanvas* c = land.canvas())
                c->sound(SoundEffect::Knight);
    }
}

DonkeyBrain::DonkeyBrain(const GameSettings& settings) : MenuEntity(LandEntityId::None, 0) {
    brayCountdown_ = randomSoundPause(settings, u"DonkeySoundPause");
}

DwellerQuestSign::DwellerQuestSign(uint32_t kind, uint32_t frames)
    : MenuEntity(LandEntityId::FirstQuestSign + kind, 1000), kind_(kind) {
    anim_.frames = frames;
}

void DwellerQuestSign::update(float dt, DwellerManager& land) {
    Dweller* d = land.findCharacter(kind_);
    if (!d)
        return;
    // Over the drawn head.
    setPosition(d->x(), d->y() + d->drawnShiftY() - d->drawnHalfHeight() - 6.0f);
    anim_.advance(dt);
    submitAnimation(land, AnimQuestSign, anim_, x_, y_, depth_, 1.0f);
}

} // namespace lv
