/*
 * Finds and repairs sphere fields outside their ranges, with one bit per field.
 */
#include "board/LevelRecord.h"

namespace lv {

uint32_t ballRecordFaults(const BallRecord& ball) {
    return (ball.size > BallBig ? BallFaultSize : 0u) | (ball.colour > kRandomColour ? BallFaultColour : 0u) |
           (ball.rim > RimNone ? BallFaultRim : 0u);
}

// Faults are collected before anything changes, so the result describes the record as it came in;
// valid fields stay untouched.
uint32_t clampBallRecord(BallRecord& ball) {
    const uint32_t faults = ballRecordFaults(ball);
    if (faults & BallFaultSize)
        ball.size = BallBig;
    if (faults & BallFaultColour)
        ball.colour = kRandomColour;
    if (faults & BallFaultRim)
        ball.rim = RimNone;
    return faults;
}

} // namespace lv
