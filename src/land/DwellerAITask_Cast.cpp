/*
 * Plays one cast animation and, when seven frame periods are left, releases either a rain cloud or
 * three salute bursts and pays the mage income. start sets the countdown from the animation's
 * length; update runs it down and uses effectDone_ to fire the effect once per start. The script's
 * row picks the animation row, the facing and the burst offsets.
 */
#include "land/DwellerAITask_Cast.h"

#include "land/Dweller.h"
#include "land/DwellerManager.h"
#include "land/LandEntities.h"
#include "platform/Log.h"

namespace lv {

bool DwellerAITask_Cast::setArguments(const std::vector<uint32_t>& a, const char16_t* kind) {
    if (a.empty()) {
        logFormat(u"%s waypoints: 'Cast' requires 1 param, but no params found", kind);
        return false;
    }
    if (a.size() > 1)
        logFormat(u"Warning! %s waypoints - 'Cast' more than 1 argument found", kind);
    row = a[0];
    // Anything above 1 becomes 1, because row later indexes the two-entry kOffsets table.
    if (row > 1) {
        logFormat(u"%s waypoints - 'Cast' invalid animation row index", kind);
        row = 1;
    }
    return true;
}

float DwellerAITask_Cast::timeEstimate() const {
    if (resume_)
        return remaining_;
    return owner_ ? owner_->anim(AnimCast).playLength() : 0.0f;
}

bool DwellerAITask_Cast::start() {
    if (!owner_)
        return false;
    beginCountdown(owner_->anim(AnimCast).playLength());
    effectDone_ = false;
    // Needs beginCountdown first: the timer gets the length left, negated.
    owner_->land().setActivityTimer(rain_ ? LastRain : LastFirework, -remaining_);
    owner_->face(startDirection());
    // An animation with too few rows plays row 0, while row itself still decides the facing and
    // the offsets.
    owner_->play(AnimCast, row < owner_->anim(AnimCast).rows ? row : 0, 0, false);
    return true;
}

bool DwellerAITask_Cast::update(float dt) {
    remaining_ -= dt;
    const DwellerAnimDef& a = owner_->anim(AnimCast);
    // With a period of 0.1 s the effect comes once 0.7 s or less is left.
    if (!effectDone_ && remaining_ <= 7.0f * a.period) {
        effectDone_ = true;
        DwellerManager& land = owner_->land();
        if (LandCanvas* c = land.canvas()) {
            if (!rain_) {
                c->sound(SoundEffect::Salute);
                static const float kOffsets[2][3][2] = {{{120, -119}, {154, -81}, {83, -67}},
                                                        {{-53, -133}, {-19, -95}, {-90, -81}}};
                float pause = float(land.globals().salutePause) * 0.001f;
                for (int i = 0; i < 3; ++i) {
                    auto burst = std::make_unique<DisposableEntity>(
                        AnimCastSalute, owner_->x() + kOffsets[row][i][0], owner_->y() + kOffsets[row][i][1],
                        0.0f, land.landFrames(AnimCastSalute));
                    // The first burst appears at once and the others wait their turn: a
                    // salutePause of 300 delays them by 0.3 s and 0.6 s.
                    if (i == 0)
                        land.addEntity(std::move(burst));
                    else
                        land.addEntity(std::make_unique<DelayAdd>(std::move(burst), pause * float(i)));
                }
            }
        }
        if (rain_)
            land.addEntity(std::make_unique<RainCloud>(land.landFrames(AnimCastCloud)));
        // Paid outside the canvas check, so the income comes even when there is nothing to draw
        // on.
        land.payIncome(IncomeMage, owner_);
    }
    return remaining_ > 0.0f;
}

} // namespace lv
