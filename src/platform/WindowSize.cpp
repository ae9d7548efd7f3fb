/*
 * Picks the client size for the window: a remembered size if it is plausible and fits, otherwise a
 * whole multiple of the picture.
 */
#include "platform/WindowSize.h"

#include <algorithm>

namespace lv {

WindowSize largestWholeMultiple(int usableWidth, int usableHeight) {
    // The tighter direction decides: 2560 x 1400 gives 2528 / 800 = 3 and 1336 / 600 = 2, so 1600
    // x 1200.
    const int byWidth = (usableWidth - kDecorationMarginX) / kPictureWidth;
    const int byHeight = (usableHeight - kDecorationMarginY) / kPictureHeight;
    const int scale = std::max(1, std::min(byWidth, byHeight));
    return {kPictureWidth * scale, kPictureHeight * scale};
}

bool isPlausibleWindowSize(WindowSize size) {
    return size.width >= kMinWindowWidth && size.height >= kMinWindowHeight && size.width <= kMaxWindowSide &&
           size.height <= kMaxWindowSide;
}

WindowSize chooseWindowSize(int usableWidth, int usableHeight, WindowSize remembered) {
    // With an unknown area, a remembered size only has to be plausible.
    const bool areaKnown = usableWidth > 0 && usableHeight > 0;
    // A size from a larger display than the current one would open partly off screen.
    const bool fits = !areaKnown || (remembered.width <= usableWidth && remembered.height <= usableHeight);
    if (isPlausibleWindowSize(remembered) && fits)
        return remembered;
    return largestWholeMultiple(usableWidth, usableHeight);
}

} // namespace lv
