/*
 * Takes a cloud through appearing, raining and vanishing, each phase ended by the same countdown.
 * Drawn and undrawn updates share step, so the timer runs and the sunflowers get their rain even
 * when nothing is shown.
 */
#include "land/RainCloud.h"

#include "land/Dweller.h"
#include "land/DwellerManager.h"
#include "land/LandEntities.h"
#include "platform/Log.h"

namespace lv {

RainCloud::RainCloud(uint32_t frames) : MenuEntity(kId, 800), frames_(frames) {
    setPosition(279.0f, 502.5f);
    anim_.frames = frames;
    anim_.period = 0.1f;
    anim_.loop = false;
    // Appearing lasts one pass of the animation: 20 frames take 2 seconds.
    timer_ = float(frames) * 0.1f;
}

void RainCloud::step(float dt, DwellerManager& land, bool visible) {
    timer_ -= dt;
    if (visible) {
        anim_.advance(dt);
        submitAnimation(land, AnimCastCloud, anim_, x_, y_, depth_, 1.0f);
    }
    // At most one phase change happens per call, and the new phase starts with its full time.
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

} // namespace lv
