#pragma once
// The geometry of a hint window: where its arrow rests so that its tip touches the
// target, which of the places around the target the window takes (the one that covers
// least of the play), which window picture its text needs, and the arrow's sway.
#include "tutorial/TutorialHintView.h"

#include <string_view>

namespace lv {

class GameSettings;

inline constexpr float kHintScreenWidth = 800.0f;
inline constexpr float kHintScreenHeight = 600.0f;
// The board's right edge; the panel lies beyond it.
inline constexpr float kHintBoardRight = 650.0f;
// Gap between the window and the screen edge.
inline constexpr float kHintGap = 10.0f;
inline constexpr float kArrowSwayDistance = 20.0f;

// The four diagonal places in the order they are preferred; the other places follow
// them (see placeCandidate).
enum class HintCorner : int { RightBelow = 0, LeftBelow = 1, RightAbove = 2, LeftAbove = 3, None = -1 };
inline constexpr int kHintPlacesPerReach = 16;
inline constexpr int kHintCandidateCount = 2 * kHintPlacesPerReach;

struct HintSizes {
    float arrowW = 17.5f, arrowH = 17.5f;   // arrow half size
    float windowW = 93.0f, windowH = 79.0f; // window picture half size
    float arrowTip = 14.0f;                 // from the arrow's centre to its tip
};

// What a hint points at: a circle (radius 0 for a point) and a further offset whose two
// numbers are mirrored with the side the arrow comes from.
struct HintTarget {
    float x = 0.0f, y = 0.0f;
    float radius = 0.0f;
    float ox = 0.0f, oy = 0.0f;
};

// What a window should keep clear of. Spheres are the board's items; the chain's spheres
// and the links between them weigh far more; the panel, when it is to be kept clear,
// counts only for a target on the board.
struct HintCircle {
    float x, y, r;
};
struct HintSegment {
    float x0, y0, x1, y1;
};
struct HintScene {
    std::vector<HintCircle> spheres;
    std::vector<HintCircle> chain;
    std::vector<HintSegment> links;
    bool keepPanelClear = false;
    void clear() {
        spheres.clear();
        chain.clear();
        links.clear();
        keepPanelClear = false;
    }
};

// One place: the window and arrow centres, where the arrow's tip rests, the direction
// the arrow points in (at the target), and whether the window stays on the screen with a
// gap.
struct HintCornerPlace {
    float windowX, windowY, arrowX, arrowY, dirX, dirY, tipX, tipY;
    bool fits;
};
// Places 0-3 are the diagonal corners; 4-15 put the arrow straight right, left, below
// or above the target, each with the window centred on the arrow or slid to one side;
// 16-31 repeat them with the window 40 px farther from the arrow.
HintCornerPlace placeCandidate(int candidate, const HintTarget& t, const HintSizes& s);
inline HintCornerPlace placeAtCorner(HintCorner corner, const HintTarget& t, const HintSizes& s) {
    return placeCandidate(int(corner), t, s);
}

// What a place costs: the share of every sphere it hides (a whole sphere 100, a chain
// sphere 1000), the share of each chain link it crosses (1000), the share of the window
// over the panel (60), 5 for a window farther from its arrow and a small preference for
// the earlier places. Refused
// (kHintRefused): a window off the screen or over its own target.
inline constexpr float kHintRefused = 1e30f;
float scorePlacement(int candidate, const HintTarget& t, const HintScene& scene, const HintSizes& s);
// What a window of half size (w, h) centred at (x, y) hides of the scene, with the same
// weights (no refusals, no preference of places).
float hintCoverCost(float x, float y, float w, float h, const HintScene& scene);
// The cheapest place that is not refused, or -1.
int bestPlacement(const HintTarget& t, const HintScene& scene, const HintSizes& s);
// How far a placed window reaches past the screen's gap, summed over its four edges.
float hintOverflow(const HintCornerPlace& p, const HintSizes& s);
// When every place is refused: the corner whose window reaches least far off the screen
// (the earlier corner on a tie).
HintCorner leastOverflowCorner(const HintTarget& t, const HintSizes& s);

// The text wrapped for the tiny window, or for the small one when the tiny one would
// need more than its line limit.
HintWindowKind chooseWindow(std::u16string_view text);
std::vector<std::u16string> wrapForWindow(std::u16string_view text, HintWindowKind kind);

// A full layout with an arrow; false when every place is refused: the corner that
// overflows least is used and its window is moved onto the screen.
bool layoutPointingHint(std::u16string_view text, const HintTarget& target, const HintScene& scene,
                        const TutorialHintView& view, HintWindowLayout& out);
// The sizes a layout of that window kind is computed with.
HintSizes hintSizes(const TutorialHintView& view, HintWindowKind kind);
// A window centred on a point, without an arrow.
void layoutCentredHint(std::u16string_view text, float x, float y, const TutorialHintView& view,
                       HintWindowLayout& out);

// The arrow moves away from its rest point to 20 px and back, again and again; its speed
// blends from the rest speed (at rest) to the far speed (at 20 px).
class ArrowSway {
public:
    // "TutorialArrow_MoveSpeed": far speed first, rest speed second.
    void readSpeeds(const GameSettings& settings);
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
