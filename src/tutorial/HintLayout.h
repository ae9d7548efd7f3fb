#pragma once
// The geometry of a hint window: which of the four corners around its target it takes,
// where its arrow rests, which window picture its text needs, and the arrow's sway.
#include "tutorial/TutorialHintView.h"

#include <string_view>

namespace lv {

inline constexpr float kHintScreenWidth = 800.0f;
inline constexpr float kHintScreenHeight = 600.0f;
// Gap between target, arrow, window and screen edge.
inline constexpr float kHintGap = 10.0f;
inline constexpr float kArrowSwayDistance = 20.0f;

// The corners in the order they are tried.
enum class HintCorner : int { RightBelow = 0, LeftBelow = 1, RightAbove = 2, LeftAbove = 3, None = -1 };

struct HintSizes {
    float arrowW = 17.5f, arrowH = 17.5f;   // arrow half size
    float windowW = 93.0f, windowH = 79.0f; // window picture half size
};

// The window and arrow centres for one corner around target + offset (the offset is
// mirrored with the corner), and whether the window stays on the screen with a gap.
struct HintCornerPlace {
    float windowX, windowY, arrowX, arrowY, dirX, dirY;
    bool fits;
};
HintCornerPlace placeAtCorner(HintCorner corner, float tx, float ty, float ox, float oy, const HintSizes& s);
// The first corner that fits, or None.
HintCorner chooseCorner(float tx, float ty, float ox, float oy, const HintSizes& s);
// How far a placed window reaches past the screen's gap, summed over its four edges.
float hintOverflow(const HintCornerPlace& p, const HintSizes& s);
// When no corner fits: the one whose window reaches least far off the screen (the
// earlier corner on a tie).
HintCorner leastOverflowCorner(float tx, float ty, float ox, float oy, const HintSizes& s);

// The text wrapped for the tiny window, or for the small one when the tiny one would
// need more than its line limit.
HintWindowKind chooseWindow(std::u16string_view text);
std::vector<std::u16string> wrapForWindow(std::u16string_view text, HintWindowKind kind);

// A full layout with an arrow; false when no corner fits: the corner that overflows least
// is used and its window is moved onto the screen.
bool layoutPointingHint(std::u16string_view text, float tx, float ty, float ox, float oy,
                        const TutorialHintView& view, HintWindowLayout& out);
// A window centred on a point, without an arrow.
void layoutCentredHint(std::u16string_view text, float x, float y, const TutorialHintView& view,
                       HintWindowLayout& out);

// The arrow moves away from its rest point to 20 px and back, again and again; its speed
// blends from the rest speed (at rest) to the far speed (at 20 px).
class ArrowSway {
public:
    // "TutorialArrow_MoveSpeed": far speed first, rest speed second.
    void readSpeeds();
    void setSpeeds(float farSpeed, float restSpeed) {
        far_ = farSpeed;
        rest_ = restSpeed;
    }
    void reset() {
        distance_ = 0.0f;
        outward_ = true;
    }
    void update(float dt);
    float distance() const { return distance_; }
    float speed() const;

private:
    float far_ = 12.0f;
    float rest_ = 40.0f;
    float distance_ = 0.0f;
    bool outward_ = true;
};

} // namespace lv
