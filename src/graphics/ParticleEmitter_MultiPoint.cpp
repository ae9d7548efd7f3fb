/*
 * On expiry, picks a point by reducing a random number modulo the list size. An empty list is
 * tested first because a modulo by zero is undefined; it emits nothing but still draws the next
 * interval.
 */
#include "graphics/ParticleEmitter_MultiPoint.h"

#include "graphics/ParticleSystem.h"
#include "platform/Random.h"

namespace lv {

ParticleEmitter_MultiPoint::ParticleEmitter_MultiPoint(std::vector<Point> points, uint32_t minMs,
                                                       uint32_t maxMs)
    : ParticleEmitter(minMs, maxMs), points_(std::move(points)) {}

void ParticleEmitter_MultiPoint::update(float dt) {
    if (!countdownExpired(dt))
        return;
    if (!points_.empty()) {
        const Point& p = points_[randomU32() % points_.size()];
        if (system_)
            system_->emit(p.x, p.y);
    }
    drawCountdown();
}

} // namespace lv
