#pragma once
// The land's general entities: still pictures, looping and one-shot land animations,
// the ambience (sunflower field, rain, leaves, fish, water rings, sparkles), the floating
// texts of incomes, and the deferred helpers the scene and the tasks use.
#include "land/DelayAdd.h"
#include "land/DisposableEntity.h"
#include "land/DonkeyBrain.h"
#include "land/DwellerIncome.h"
#include "land/DwellerQuestSign.h"
#include "land/EntityEmitter.h"
#include "land/Fish.h"
#include "land/KnightIncome.h"
#include "land/Leaf.h"
#include "land/MenuEntity.h"
#include "land/PersistentEntity.h"
#include "land/PopupText.h"
#include "land/RainCloud.h"
#include "land/ResourcePopupLabel.h"
#include "land/StaticMenuEntity.h"
#include "land/Sunflowers.h"
#include "land/TreasureShine.h"
#include "land/WaterWaves.h"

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
