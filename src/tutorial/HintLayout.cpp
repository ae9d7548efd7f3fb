/*
 * Works out where a hint window and its arrow stand on the 800 by 600 screen. layoutPointingHint
 * first picks the window picture from the text, since the picture's size decides which corners
 * have room, then tries the corners in order and falls back on the least overflowing one. The
 * layout functions keep nothing between calls and return their result through the out parameter.
 * ArrowSway is the exception: its distance and direction carry over from frame to frame, and the
 * caller turns the distance into an arrow position.
 */
#include "tutorial/HintLayout.h"

#include "data/GameSettings.h"
#include "graphics/TextWrap.h"

#include <algorithm>

namespace lv {

namespace {

// The sine of 45 degrees, which gives (dirX, dirY) length 1, so a sway distance is in pixels along
// the diagonal.
constexpr float kDiagonal = 0.70710677f;

void sizesFrom(const TutorialHintView& view, HintWindowKind kind, HintSizes& s) {
    view.arrowHalfSize(s.arrowW, s.arrowH);
    view.windowHalfSize(kind, s.windowW, s.windowH);
}

} // namespace

// Bit 0 of the corner mirrors to the left and bit 1 upwards, so None (-1, both bits set) must not
// be passed in. With the default sizes, tx = 100 and ox = 5, the right side gives an arrow centre
// of 132.5 and a window centre of 253: the arrow ends at 150 and the window begins at 160, one gap
// further.
HintCornerPlace placeAtCorner(HintCorner corner, float tx, float ty, float ox, float oy, const HintSizes& s) {
    const int c = int(corner);
    const float sx = (c & 1) ? -1.0f : 1.0f;
    const float sy = (c & 2) ? -1.0f : 1.0f;
    HintCornerPlace p;
    const float bx = tx + sx * ox, by = ty + sy * oy;
    p.arrowX = bx + sx * (s.arrowW + kHintGap);
    p.arrowY = by + sy * (s.arrowH + kHintGap);
    p.windowX = bx + sx * (2.0f * s.arrowW + 2.0f * kHintGap + s.windowW);
    p.windowY = by + sy * (2.0f * s.arrowH + 2.0f * kHintGap + s.windowH);
    // The arrow points back at the target.
    p.dirX = -sx * kDiagonal;
    p.dirY = -sy * kDiagonal;
    // Only the edge on the side the window opens to is tested, and a window exactly on the gap
    // does not count as fitting.
    const bool fitsX = sx > 0 ? p.windowX + s.windowW + kHintGap < kHintScreenWidth
                              : p.windowX - s.windowW - kHintGap > 0.0f;
    const bool fitsY = sy > 0 ? p.windowY + s.windowH + kHintGap < kHintScreenHeight
                              : p.windowY - s.windowH - kHintGap > 0.0f;
    p.fits = fitsX && fitsY;
    return p;
}

HintCorner chooseCorner(float tx, float ty, float ox, float oy, const HintSizes& s) {
    for (int c = 0; c < 4; ++c)
        if (placeAtCorner(HintCorner(c), tx, ty, ox, oy, s).fits)
            return HintCorner(c);
    return HintCorner::None;
}

// An edge with room to spare adds 0, not a negative amount, so space on one side cannot hide an
// overflow on another. A window centred at x = 720 with half width 93 reaches 23 past the right
// gap.
float hintOverflow(const HintCornerPlace& p, const HintSizes& s) {
    const float left = std::max(0.0f, kHintGap - (p.windowX - s.windowW));
    const float right = std::max(0.0f, p.windowX + s.windowW + kHintGap - kHintScreenWidth);
    const float top = std::max(0.0f, kHintGap - (p.windowY - s.windowH));
    const float bottom = std::max(0.0f, p.windowY + s.windowH + kHintGap - kHintScreenHeight);
    return left + right + top + bottom;
}

HintCorner leastOverflowCorner(float tx, float ty, float ox, float oy, const HintSizes& s) {
    HintCorner best = HintCorner::RightBelow;
    float bestOverflow = hintOverflow(placeAtCorner(best, tx, ty, ox, oy, s), s);
    for (int c = 1; c < 4; ++c) {
        const float o = hintOverflow(placeAtCorner(HintCorner(c), tx, ty, ox, oy, s), s);
        if (o < bestOverflow) {
            bestOverflow = o;
            best = HintCorner(c);
        }
    }
    return best;
}

// The limits are raised to 1 and 0 before the cast, because a negative setting would become a huge
// unsigned number. With a limit of 4 lines, a text of 4 stays tiny and one of 5 goes to the small
// window, which has no limit here.
HintWindowKind chooseWindow(std::u16string_view text) {
    const uint32_t tinyWidth = uint32_t(std::max(1, setting(Setting::TinyWindowLineWidth)));
    const uint32_t tinyLines = uint32_t(std::max(0, setting(Setting::WindowTinyMaxLines)));
    return countLines(text, tinyWidth) > tinyLines ? HintWindowKind::Small : HintWindowKind::Tiny;
}

std::vector<std::u16string> wrapForWindow(std::u16string_view text, HintWindowKind kind) {
    const Setting width =
        kind == HintWindowKind::Tiny ? Setting::TinyWindowLineWidth : Setting::SmallWindowLineWidth;
    return wrapLines(text, uint32_t(std::max(1, setting(width))));
}

bool layoutPointingHint(std::u16string_view text, float tx, float ty, float ox, float oy,
                        const TutorialHintView& view, HintWindowLayout& out) {
    out.kind = chooseWindow(text);
    out.lines = wrapForWindow(text, out.kind);
    HintSizes s;
    sizesFrom(view, out.kind, s);
    HintCorner corner = chooseCorner(tx, ty, ox, oy, s);
    const bool fits = corner != HintCorner::None;
    HintCornerPlace p =
        placeAtCorner(fits ? corner : leastOverflowCorner(tx, ty, ox, oy, s), tx, ty, ox, oy, s);
    if (!fits) {
        // No corner has room for the whole window: it is pushed back onto the screen,
        // while the arrow keeps pointing at the target from its corner.
        p.windowX = std::clamp(p.windowX, s.windowW + kHintGap, kHintScreenWidth - s.windowW - kHintGap);
        // std::clamp needs its lower bound not to exceed the upper one, which holds here for half
        // heights up to 290. A half height of 129 allows centres from 139 to 461.
        p.windowY = std::clamp(p.windowY, s.windowH + kHintGap, kHintScreenHeight - s.windowH - kHintGap);
    }
    out.windowX = p.windowX;
    out.windowY = p.windowY;
    out.arrow = true;
    out.arrowX = p.arrowX;
    out.arrowY = p.arrowY;
    out.dirX = p.dirX;
    out.dirY = p.dirY;
    return fits;
}

void layoutCentredHint(std::u16string_view text, float x, float y, const TutorialHintView&,
                       HintWindowLayout& out) {
    out.kind = chooseWindow(text);
    out.lines = wrapForWindow(text, out.kind);
    out.windowX = x;
    out.windowY = y;
    out.arrow = false;
    out.arrowX = out.arrowY = out.dirX = out.dirY = 0.0f;
}

// The speeds stay as they were unless the setting exists and yields two numbers.
void ArrowSway::readSpeeds() {
    float v[2];
    if (const GameSettings* gs = GameSettings::instance())
        if (const std::u16string* t = gs->getText(u"TutorialArrow_MoveSpeed"); t && scanFloats(*t, v, 2) == 2)
            setSpeeds(v[0], v[1]);
}

// With the default speeds this gives 40 at rest, 26 at 10 px and 12 at 20 px.
float ArrowSway::speed() const {
    const float t = std::clamp(distance_ / kArrowSwayDistance, 0.0f, 1.0f);
    return rest_ + (far_ - rest_) * t;
}

void ArrowSway::update(float dt) {
    float left = dt;
    // A long frame may cross a turning point; the rest of it goes the other way.
    for (int turns = 0; left > 0.0f && turns < 4; ++turns) {
        // The floor of 1 keeps the divisions below defined and the arrow moving even when a speed
        // is set to zero or less.
        const float v = std::max(1.0f, speed());
        const float step = v * left;
        if (outward_) {
            if (distance_ + step < kArrowSwayDistance) {
                distance_ += step;
                return;
            }
            // Only the time needed to reach the turning point is used up. From 15 px outward at
            // speed 19, a frame of 0.5 s spends 5/19 s getting to 20 px and uses the remaining
            // 0.24 s to come back.
            left -= (kArrowSwayDistance - distance_) / v;
            distance_ = kArrowSwayDistance;
            outward_ = false;
        } else {
            if (distance_ - step > 0.0f) {
                distance_ -= step;
                return;
            }
            left -= distance_ / v;
            distance_ = 0.0f;
            outward_ = true;
        }
    }
}

} // namespace lv
