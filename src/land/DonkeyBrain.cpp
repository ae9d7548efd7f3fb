#include "land/DonkeyBrain.h"

#include "data/GameSettings.h"
#include "land/Dweller.h"
#include "land/DwellerAITask_Follow.h"
#include "land/DwellerAITask_StayTillCalled.h"
#include "land/DwellerManager.h"
#include "land/LandEntities.h"

#include <cmath>

namespace lv {

DonkeyBrain::DonkeyBrain(const GameSettings& settings) : MenuEntity(LandEntityId::None, 0) {
    brayCountdown_ = randomSoundPause(settings, u"DonkeySoundPause");
}

void DonkeyBrain::step(float dt, DwellerManager& land, bool audible) {
    Dweller* donkey = land.findCharacter(KindDonkey);
    Dweller* merchant = land.findCharacter(KindMerchant);
    if (!donkey || !merchant)
        return;
    const DwellerGlobals& g = land.globals();
    if (!started_) {
        started_ = true;
        donkey->setPosition(merchant->x() - 4.0f, merchant->y() + 4.0f);
        donkey->clearTasks();
        donkey->pushTask(std::make_unique<DwellerAITask_StayTillCalled>(donkey, merchant->facing()));
        donkey->restart();
    }
    float dx = merchant->x() - donkey->x(), dy = merchant->y() - donkey->y();
    float dist = std::sqrt(dx * dx + dy * dy);
    if (!following_ && dist > float(g.donkeyMaxDistance)) {
        following_ = true;
        donkey->clearTasks();
        donkey->pushTask(std::make_unique<DwellerAITask_Follow>(donkey, merchant));
        donkey->restart();
    } else if (following_ && dist < float(g.donkeyMinDistance)) {
        following_ = false;
        donkey->clearTasks();
        donkey->pushTask(std::make_unique<DwellerAITask_StayTillCalled>(donkey, donkey->facing()));
        donkey->restart();
    }
    brayCountdown_ -= dt;
    if (brayCountdown_ < 0.0f) {
        brayCountdown_ = randomSoundPause(land.settings(), u"DonkeySoundPause");
        if (audible)
            if (LandCanvas* c = land.canvas())
                c->sound(SoundEffect::Donkey);
    }
}

} // namespace lv
