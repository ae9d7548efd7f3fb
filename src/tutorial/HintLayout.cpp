#include "tutorial/HintLayout.h"

#include "data/GameSettings.h"
#include "platform/TextWrap.h"

#include <algorithm>
#include <cmath>

namespace lv {

namespace {

constexpr float kDiagonal = 0.70710677f;
// From the arrow's centre to the window: the arrow's tip, its sway and a little air,
// so the swaying arrow never reaches the window.
constexpr float kArrowAir = 4.0f;
// An axial window slid to one side meets the arrow this far from its corner.
constexpr float kSlideInset = 24.0f;
// The window picture's frame reaches a little beyond what it seems to cover.
constexpr float kCoverMargin = 3.0f;
// A point target is kept clear over this radius.
constexpr float kPointTargetRadius = 6.0f;
constexpr float kSphereCost = 100.0f;
constexpr float kChainCost = 1000.0f;
constexpr float kPanelCost = 60.0f;
constexpr float kOrderCost = 0.01f;
// A window farther from its arrow costs a little: it is taken only to clear something.
constexpr float kFartherReach = 40.0f;
constexpr float kFartherCost = 5.0f;

struct Rect {
    float l, t, r, b;
};

Rect windowRect(const HintCornerPlace& p, const HintSizes& s, float margin) {
    return Rect{p.windowX - s.windowW - margin, p.windowY - s.windowH - margin,
                p.windowX + s.windowW + margin, p.windowY + s.windowH + margin};
}

bool circleMeetsRect(float cx, float cy, float r, const Rect& q) {
    const float nx = std::clamp(cx, q.l, q.r), ny = std::clamp(cy, q.t, q.b);
    return (nx - cx) * (nx - cx) + (ny - cy) * (ny - cy) < r * r;
}

bool inside(float x, float y, const Rect& q) {
    return x > q.l && x < q.r && y > q.t && y < q.b;
}

// The share of a circle's area inside the rectangle, sampled on an 8 x 8 grid.
float coveredShare(const HintCircle& c, const Rect& q) {
    if (c.r <= 0.0f || !circleMeetsRect(c.x, c.y, c.r, q))
        return 0.0f;
    constexpr int kGrid = 8;
    int in = 0, covered = 0;
    for (int i = 0; i < kGrid; ++i)
        for (int j = 0; j < kGrid; ++j) {
            const float x = c.x + c.r * ((float(i) + 0.5f) * 2.0f / kGrid - 1.0f);
            const float y = c.y + c.r * ((float(j) + 0.5f) * 2.0f / kGrid - 1.0f);
            if ((x - c.x) * (x - c.x) + (y - c.y) * (y - c.y) > c.r * c.r)
                continue;
            ++in;
            covered += inside(x, y, q) ? 1 : 0;
        }
    return in ? float(covered) / float(in) : 0.0f;
}

// The share of a segment's length inside the rectangle, sampled every 4 px.
float segmentShare(const HintSegment& l, const Rect& q) {
    const float len = std::hypot(l.x1 - l.x0, l.y1 - l.y0);
    const int steps = std::max(1, int(len / 4.0f));
    int covered = 0;
    for (int i = 0; i <= steps; ++i) {
        const float k = float(i) / float(steps);
        covered += inside(l.x0 + (l.x1 - l.x0) * k, l.y0 + (l.y1 - l.y0) * k, q) ? 1 : 0;
    }
    return float(covered) / float(steps + 1);
}

float coverCost(const Rect& q, const HintScene& scene) {
    float cost = 0.0f;
    for (const HintCircle& c : scene.spheres)
        cost += kSphereCost * coveredShare(c, q);
    for (const HintCircle& c : scene.chain)
        cost += kChainCost * coveredShare(c, q);
    for (const HintSegment& l : scene.links)
        cost += kChainCost * segmentShare(l, q);
    return cost;
}

void sizesFrom(const TutorialHintView& view, HintWindowKind kind, HintSizes& s) {
    view.arrowHalfSize(s.arrowW, s.arrowH);
    view.windowHalfSize(kind, s.windowW, s.windowH);
    s.arrowTip = view.arrowTipDistance();
}

} // namespace

HintCornerPlace placeCandidate(int candidate, const HintTarget& t, const HintSizes& s) {
    // The second half of the places leave more room between the arrow and the window.
    const float farther = candidate >= kHintPlacesPerReach ? kFartherReach : 0.0f;
    candidate %= kHintPlacesPerReach;
    // The direction from the target to the arrow, and the window's slide across it.
    float dx, dy, slide = 0.0f;
    if (candidate < 4) {
        dx = (candidate & 1) ? -kDiagonal : kDiagonal;
        dy = (candidate & 2) ? -kDiagonal : kDiagonal;
    } else {
        const int k = candidate - 4, side = k / 3;
        constexpr float kSlides[3] = {0.0f, 1.0f, -1.0f};
        slide = kSlides[k % 3];
        dx = side == 0 ? 1.0f : side == 1 ? -1.0f : 0.0f;
        dy = side == 2 ? 1.0f : side == 3 ? -1.0f : 0.0f;
    }
    const float sx = dx > 0.0f ? 1.0f : dx < 0.0f ? -1.0f : 0.0f;
    const float sy = dy > 0.0f ? 1.0f : dy < 0.0f ? -1.0f : 0.0f;
    HintCornerPlace p;
    // The tip rests on the target's edge plus the offset; the arrow lies beyond it.
    p.tipX = t.x + dx * t.radius + sx * t.ox;
    p.tipY = t.y + dy * t.radius + sy * t.oy;
    p.arrowX = p.tipX + dx * s.arrowTip;
    p.arrowY = p.tipY + dy * s.arrowTip;
    p.dirX = -dx;
    p.dirY = -dy;
    const float reach = s.arrowTip + kArrowSwayDistance + kArrowAir + farther;
    if (candidate < 4) {
        // The window's near corner on the arrow's line.
        p.windowX = p.arrowX + dx * reach + sx * s.windowW;
        p.windowY = p.arrowY + dy * reach + sy * s.windowH;
    } else if (sx != 0.0f) {
        p.windowX = p.arrowX + sx * (reach + s.windowW);
        p.windowY = p.arrowY + slide * std::max(0.0f, s.windowH - kSlideInset);
    } else {
        p.windowX = p.arrowX + slide * std::max(0.0f, s.windowW - kSlideInset);
        p.windowY = p.arrowY + sy * (reach + s.windowH);
    }
    p.fits = p.windowX - s.windowW - kHintGap > 0.0f && p.windowX + s.windowW + kHintGap < kHintScreenWidth &&
             p.windowY - s.windowH - kHintGap > 0.0f && p.windowY + s.windowH + kHintGap < kHintScreenHeight;
    return p;
}

float scorePlacement(int candidate, const HintTarget& t, const HintScene& scene, const HintSizes& s) {
    const HintCornerPlace p = placeCandidate(candidate, t, s);
    if (!p.fits)
        return kHintRefused;
    const Rect q = windowRect(p, s, kCoverMargin);
    if (circleMeetsRect(t.x, t.y, std::max(t.radius, kPointTargetRadius), q))
        return kHintRefused;
    float cost = kOrderCost * float(candidate) + (candidate >= kHintPlacesPerReach ? kFartherCost : 0.0f);
    cost += coverCost(q, scene);
    if (scene.keepPanelClear && t.x < kHintBoardRight) {
        const float over = std::max(0.0f, q.r - std::max(q.l, kHintBoardRight));
        cost += kPanelCost * over / (q.r - q.l);
    }
    return cost;
}

float hintCoverCost(float x, float y, float w, float h, const HintScene& scene) {
    return coverCost(
        Rect{x - w - kCoverMargin, y - h - kCoverMargin, x + w + kCoverMargin, y + h + kCoverMargin}, scene);
}

int bestPlacement(const HintTarget& t, const HintScene& scene, const HintSizes& s) {
    int best = -1;
    float bestCost = kHintRefused;
    for (int c = 0; c < kHintCandidateCount; ++c) {
        const float cost = scorePlacement(c, t, scene, s);
        if (cost < bestCost) {
            bestCost = cost;
            best = c;
        }
    }
    return best;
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

HintCorner leastOverflowCorner(const HintTarget& t, const HintSizes& s) {
    HintCorner best = HintCorner::RightBelow;
    float bestOverflow = hintOverflow(placeAtCorner(best, t, s), s);
    for (int c = 1; c < 4; ++c) {
        const float o = hintOverflow(placeAtCorner(HintCorner(c), t, s), s);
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

HintSizes hintSizes(const TutorialHintView& view, HintWindowKind kind) {
    HintSizes s;
    sizesFrom(view, kind, s);
    return s;
}

bool layoutPointingHint(std::u16string_view text, const HintTarget& target, const HintScene& scene,
                        const TutorialHintView& view, HintWindowLayout& out) {
    out.kind = chooseWindow(text);
    out.lines = wrapForWindow(text, out.kind);
    const HintSizes s = hintSizes(view, out.kind);
    const int best = bestPlacement(target, scene, s);
    const bool fits = best >= 0;
    HintCornerPlace p = placeCandidate(fits ? best : int(leastOverflowCorner(target, s)), target, s);
    if (!fits) {
        // No place has room for the whole window: it is pushed back onto the screen,
        // while the arrow keeps pointing at the target from its corner.
        p.windowX = std::clamp(p.windowX, s.windowW + kHintGap, kHintScreenWidth - s.windowW - kHintGap);
        p.windowY = std::clamp(p.windowY, s.windowH + kHintGap, kHintScreenHeight - s.windowH - kHintGap);
    }
    out.windowX = p.windowX;
    out.windowY = p.windowY;
    out.arrow = true;
    out.arrowX = p.arrowX;
    out.arrowY = p.arrowY;
    out.dirX = p.dirX;
    out.dirY = p.dirY;
    out.place = fits ? best : -1;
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

void ArrowSway::readSpeeds(const GameSettings& settings) {
    float v[2];
    if (const std::u16string* t = settings.getText(u"TutorialArrow_MoveSpeed");
        t && scanFloats(*t, v, 2) == 2)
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
