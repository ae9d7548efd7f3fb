#pragma once
// The land's general entities: still pictures, looping and one-shot land animations,
// the ambience (sunflower field, rain, leaves, fish, water rings, sparkles), the floating
// texts of incomes, and the deferred helpers the scene and the tasks use.
#include "land/MenuEntity.h"

#include <memory>

namespace lv {

class Dweller;
class GameSettings;

// Land animation indices.
enum LandAnimation : uint32_t {
    AnimOcean,
    AnimWaterFall,
    AnimWaterfallLake,
    AnimRiverLake,
    AnimSunflowers,
    AnimCastCloud,
    AnimLeaf,
    AnimFish,
    AnimWaves,
    AnimFlag,
    AnimTreasureShine,
    AnimCastSalute,
    AnimCastPortal,
    AnimSplash,
    AnimKaravellaTurn,
    AnimKaravellaDepart,
    AnimMineWheel,
    AnimNotes,
    AnimCaptainStay,
    AnimCaptainWheel,
    AnimQuestSign,
    AnimSaluteRain,
    AnimSaluteSphereBig,
    AnimSaluteSphereSmall,
};

static_assert(LandEntityId::Sunflowers == LandEntityId::FirstAnimation + AnimSunflowers);
static_assert(LandEntityId::RainCloud == LandEntityId::FirstAnimation + AnimCastCloud);
static_assert(LandEntityId::Leaf == LandEntityId::FirstAnimation + AnimLeaf);
static_assert(LandEntityId::Fish == LandEntityId::FirstAnimation + AnimFish);
static_assert(LandEntityId::MineWheel == LandEntityId::FirstAnimation + AnimMineWheel);
static_assert(LandEntityId::FirstAnimation + AnimSaluteSphereSmall < LandEntityId::FirstTreasureShine);

// A still picture placed by its top-left corner; fades in over half a second.
class StaticMenuEntity : public MenuEntity {
public:
    StaticMenuEntity(LandEntityId id, int32_t depth, LandPicture picture, uint32_t index, float left,
                     float top, float alpha);
    void update(float dt, DwellerManager& land) override;
    LandPicture picture() const { return picture_; }
    uint32_t index() const { return index_; }

protected:
    LandPicture picture_;
    uint32_t index_;
    float alpha_;
};

// A land animation looping in row 0 at 10 frames per second.
class PersistentEntity : public MenuEntity {
public:
    PersistentEntity(uint32_t animation, float x, float y, int32_t depth, uint32_t frames);
    void update(float dt, DwellerManager& land) override;

protected:
    uint32_t animation_;
    LandAnimator anim_;
};

// A land animation that lives a given time, or exactly one play when that time is 0.
class DisposableEntity : public MenuEntity {
public:
    DisposableEntity(uint32_t animation, float x, float y, float lifetime, uint32_t frames);
    void update(float dt, DwellerManager& land) override;
    void simulate(float dt, DwellerManager& land) override;

protected:
    uint32_t animation_;
    LandAnimator anim_;
    float life_;
    float alpha_ = 0.0f;
};

class Sunflowers : public MenuEntity {
public:
    static constexpr LandEntityId kId = LandEntityId::Sunflowers;
    explicit Sunflowers(uint32_t frames);
    void update(float dt, DwellerManager& land) override;
    void simulate(float dt, DwellerManager& land) override;
    // The end of a farm: plant, grow one step or harvest.
    void grow(DwellerManager& land);
    // Rain: plant if needed and grow one frame a second.
    void rain();
    bool shown() const { return shown_; }
    uint32_t position() const { return anim_.index; }
    float period() const { return anim_.period; }

private:
    void advance(float dt);
    LandAnimator anim_;
    bool shown_ = false;
    float alpha_ = 0.0f;
};

class RainCloud : public MenuEntity {
public:
    static constexpr LandEntityId kId = LandEntityId::RainCloud;
    explicit RainCloud(uint32_t frames);
    void update(float dt, DwellerManager& land) override { step(dt, land, true); }
    void simulate(float dt, DwellerManager& land) override { step(dt, land, false); }
    int state() const { return state_; }

private:
    void step(float dt, DwellerManager& land, bool visible);
    uint32_t frames_;
    LandAnimator anim_;
    float timer_;
    int state_ = 0; // 0 appearing, 1 raining, 2 vanishing
};

// Falling leaves and jumping fish appear at random pauses; never while a day is fast-forwarded.
class EntityEmitter : public MenuEntity {
public:
    enum Kind { Leaves, Fishes };
    EntityEmitter(Kind kind, float x, float y);
    void update(float dt, DwellerManager& land) override;
    float countdown() const { return countdown_; }

private:
    float randomPause(bool first) const;
    Kind kind_;
    float countdown_;
};

class Leaf : public MenuEntity {
public:
    Leaf(float x, float y, uint32_t frames);
    void update(float dt, DwellerManager& land) override;

private:
    LandAnimator anim_;
    float life_;
    float alpha_ = 0.0f;
};

class Fish : public MenuEntity {
public:
    Fish(float x, float y, uint32_t frames);
    void update(float dt, DwellerManager& land) override;

private:
    LandAnimator anim_;
    float life_;
    float alpha_ = 0.0f;
};

class WaterWaves : public DisposableEntity {
public:
    WaterWaves(float x, float y, uint32_t frames);
};

class TreasureShine : public MenuEntity {
public:
    TreasureShine(float x, float y, uint32_t kind, uint32_t frames, bool transient = false);
    void update(float dt, DwellerManager& land) override;
    void simulate(float dt, DwellerManager& land) override { update(dt, land); }

private:
    LandAnimator anim_;
    float wait_;
    bool playing_ = false;
    bool transient_; // plays once, then leaves the land
};

// A resource icon and its amount floating up from an income.
class ResourcePopupLabel : public MenuEntity {
public:
    ResourcePopupLabel(float x, float y, uint32_t resource, uint32_t amount);
    void update(float dt, DwellerManager& land) override;
    void simulate(float dt, DwellerManager& land) override;

private:
    uint32_t resource_;
    std::u16string text_;
    float life_ = 3.0f;
};

// A short message ("Lucky_Travel", "Diamond_Mined") floating up, kept on screen by its
// own width and line height.
class PopupText : public MenuEntity {
public:
    // text: already looked up in the text table; canvas: the font that lays it out (none
    // while nothing is drawn).
    PopupText(std::u16string text, float x, float y, LandCanvas* canvas);
    void update(float dt, DwellerManager& land) override;
    void simulate(float dt, DwellerManager& land) override;
    const std::u16string& text() const { return text_; }
    // False when the font could not lay the text out: the popup shows nothing.
    bool laidOut() const { return laidOut_; }

private:
    std::u16string text_;
    float halfHeight_ = 0.0f;
    float life_ = 3.0f;
    bool laidOut_ = false;
};

// Adds its payload when its countdown ends.
class DelayAdd : public MenuEntity {
public:
    DelayAdd(std::unique_ptr<MenuEntity> payload, float delay);
    void update(float dt, DwellerManager& land) override;
    void simulate(float dt, DwellerManager& land) override { update(dt, land); }

private:
    std::unique_ptr<MenuEntity> payload_;
    float delay_;
};

// Pays one income for a character on its first update.
class DwellerIncome : public MenuEntity {
public:
    DwellerIncome(uint32_t income, uint32_t kind);
    void update(float dt, DwellerManager& land) override;
    void simulate(float dt, DwellerManager& land) override { update(dt, land); }

private:
    uint32_t income_;
    uint32_t kind_;
};

// The Knight's timed income, and its step sound while it walks.
class KnightIncome : public MenuEntity {
public:
    KnightIncome(float frequency, const GameSettings& settings);
    void update(float dt, DwellerManager& land) override { step(dt, land, true); }
    void simulate(float dt, DwellerManager& land) override { step(dt, land, false); }
    float countdown() const { return countdown_; }
    void delay(float seconds) { countdown_ += seconds; }

private:
    void step(float dt, DwellerManager& land, bool audible);
    float nextCountdown() const;
    float frequency_;
    float countdown_;
    float soundCountdown_;
};

// Keeps the Donkey near the Merchant: following beyond the far distance, waiting inside the near one.
class DonkeyBrain : public MenuEntity {
public:
    explicit DonkeyBrain(const GameSettings& settings);
    void update(float dt, DwellerManager& land) override { step(dt, land, true); }
    void simulate(float dt, DwellerManager& land) override { step(dt, land, false); }
    bool following() const { return following_; }

private:
    void step(float dt, DwellerManager& land, bool audible);
    bool following_ = false;
    bool started_ = false;
    float brayCountdown_;
};

// The question mark above a character that has news.
class DwellerQuestSign : public MenuEntity {
public:
    DwellerQuestSign(uint32_t kind, uint32_t frames);
    void update(float dt, DwellerManager& land) override;

private:
    uint32_t kind_;
    LandAnimator anim_;
};

// A random wait from a "%f %f" milliseconds setting; 10 s when that gives no positive value.
float randomSoundPause(const GameSettings& settings, const char16_t* key);
// A random whole number of milliseconds from lo to hi (both included), in seconds; a
// reversed pair is swapped.
float randomMilliseconds(int32_t lo, int32_t hi);
// A fade-in step: the alpha rises to 1 in half a second.
void fadeStep(float& alpha, float dt);
// One frame of a land animation, at the entity's place and depth.
void submitAnimation(DwellerManager& land, uint32_t animation, const LandAnimator& a, float x, float y,
                     int32_t depth, float alpha);

} // namespace lv
