#pragma once
// The registry slots the widget toolkit draws with, in one table so that they are
// renamed in one place.
namespace lv::uires {

// Fonts.
inline constexpr int kInGameFont = 8;
inline constexpr int kInGameFontBig = 9;
inline constexpr int kBuildMenuTextFont = 12;
inline constexpr int kButtonFont = 14;
inline constexpr int kGlowFont = 15;

// Progress bar.
inline constexpr int kLoadingBar = 6;
inline constexpr int kLoadingBase = 7;

// Icons.
inline constexpr int kCoin = 113;
inline constexpr int kGems = 114;

// Window frames.
inline constexpr int kWindowSmall = 397;
inline constexpr int kWindowMedium = 398;
inline constexpr int kWindowBig = 399;
inline constexpr int kWindowHuge = 400;
inline constexpr int kWindowTiny = 420;

// Button sheets: one column, rows normal, hover, pressed.
inline constexpr int kButton = 401;
inline constexpr int kButBig = 402;
inline constexpr int kChangePlayerButton = 405;
inline constexpr int kGameMenuButtons = 419; // two sets of three rows

// Other widgets.
inline constexpr int kEnterNamePlace = 407;
inline constexpr int kCheckbox = 414;
inline constexpr int kSelectedName = 415;
inline constexpr int kSlider = 416;
inline constexpr int kSliderPath = 417;
inline constexpr int kTimerEmpty = 430;
inline constexpr int kTimerFull = 431;
inline constexpr int kSorter = 433;

// Everything above, for tools that check a content pack.
inline constexpr int kAll[] = {kInGameFont,
                               kInGameFontBig,
                               kBuildMenuTextFont,
                               kButtonFont,
                               kGlowFont,
                               kLoadingBar,
                               kLoadingBase,
                               kCoin,
                               kGems,
                               kWindowSmall,
                               kWindowMedium,
                               kWindowBig,
                               kWindowHuge,
                               kWindowTiny,
                               kButton,
                               kButBig,
                               kChangePlayerButton,
                               kGameMenuButtons,
                               kEnterNamePlace,
                               kCheckbox,
                               kSelectedName,
                               kSlider,
                               kSliderPath,
                               kTimerEmpty,
                               kTimerFull,
                               kSorter};

} // namespace lv::uires
