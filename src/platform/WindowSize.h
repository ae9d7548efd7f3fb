#pragma once
// How large the game window opens: a whole multiple of the 800 x 600 picture, so that
// every picture pixel covers the same number of screen pixels. Pure arithmetic, no
// window system (WindowSizeTest).
namespace lv {

struct WindowSize {
    int width = 0;
    int height = 0;
};

constexpr int kPictureWidth = 800;
constexpr int kPictureHeight = 600;
// The smallest client area the player may drag the window to: the whole picture at 1x.
constexpr int kMinWindowWidth = kPictureWidth;
constexpr int kMinWindowHeight = kPictureHeight;
// Nothing larger is believed of a stored size (no display is this large).
constexpr int kMaxWindowSide = 16384;
// Room kept free of the usable desktop area for the title bar and borders, which the
// client size does not include.
constexpr int kDecorationMarginX = 32;
constexpr int kDecorationMarginY = 64;

// The largest whole multiple of 800 x 600 whose window fits the usable area, never
// below 1x (also when the area is unknown: 0 x 0).
WindowSize largestWholeMultiple(int usableWidth, int usableHeight);

// The remembered size when it is plausible (within the minimum and maximum, and no
// larger than the usable area when that is known), otherwise largestWholeMultiple.
WindowSize chooseWindowSize(int usableWidth, int usableHeight, WindowSize remembered);

// A size worth remembering: within the minimum and the maximum.
bool isPlausibleWindowSize(WindowSize size);

} // namespace lv
