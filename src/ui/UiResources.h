/*
 * Gives widget code plain int slots for fonts, pictures and sheets, each computed at compile time
 * by resourceIndex from a ResourceId. The widgets pass these ints to lookups such as
 * gui::pictureFrame, and no lookup happens here. The constants are inline, so all the sources that
 * include them share one definition. kAll repeats the constants by hand in the order they are
 * declared. A constant added above has to be added there too, or a tool that walks kAll will not
 * see it.
 */
#pragma once
// The registry slots the widget toolkit draws with, by their names in the content table.
#include "content/ResourceIds.h"

namespace lv::uires {

// Fonts.
inline constexpr int kInGameFont = resourceIndex(ResourceId::InGameFont);
inline constexpr int kInGameFontBig = resourceIndex(ResourceId::InGameFontBig);
inline constexpr int kBuildMenuTextFont = resourceIndex(ResourceId::BuildMenuTextFont);
inline constexpr int kButtonFont = resourceIndex(ResourceId::ButtonFont);
inline constexpr int kGlowFont = resourceIndex(ResourceId::GlowFont);

// Progress bar.
inline constexpr int kLoadingBar = resourceIndex(ResourceId::LoadingBar);
inline constexpr int kLoadingBase = resourceIndex(ResourceId::LoadingBase);

// Icons.
inline constexpr int kCoin = resourceIndex(ResourceId::Coin);
inline constexpr int kGems = resourceIndex(ResourceId::Gems);

// Window frames.
inline constexpr int kWindowSmall = resourceIndex(ResourceId::WindowSmall);
inline constexpr int kWindowMedium = resourceIndex(ResourceId::WindowMedium);
inline constexpr int kWindowBig = resourceIndex(ResourceId::WindowBig);
inline constexpr int kWindowHuge = resourceIndex(ResourceId::WindowHuge);
inline constexpr int kWindowTiny = resourceIndex(ResourceId::WindowTiny);

// Button sheets: one column, rows normal, hover, pressed.
inline constexpr int kButton = resourceIndex(ResourceId::Button);
inline constexpr int kButBig = resourceIndex(ResourceId::ButBig);
// The id is spelled ChplayerBut, so a search for the constant's name will not find the table
// entry.
inline constexpr int kChangePlayerButton = resourceIndex(ResourceId::ChplayerBut);
// An mGUIButtonEx takes its first row and the two after it, so the sets begin at rows 0 and 3.
// Starting at 3 needs 3 + 3 = 6 rows, and a shorter sheet leaves the button without pictures.
inline constexpr int kGameMenuButtons = resourceIndex(ResourceId::GmenuButs); // two sets of three rows

// Other widgets.
inline constexpr int kEnterNamePlace = resourceIndex(ResourceId::EnterNamePlace);
// mGUICheckbox reads frames 0 and 1 of this picture and needs both. If one is missing, its
// constructor stops before it sets the bounds and the caption.
inline constexpr int kCheckbox = resourceIndex(ResourceId::Checkbox);
inline constexpr int kSelectedName = resourceIndex(ResourceId::SelectedName);
inline constexpr int kSlider = resourceIndex(ResourceId::Slider);
inline constexpr int kSliderPath = resourceIndex(ResourceId::SliderPath);
// The ids of the two timer pictures carry an Ingame prefix that the constants drop.
inline constexpr int kTimerEmpty = resourceIndex(ResourceId::IngameTimerEmpty);
inline constexpr int kTimerFull = resourceIndex(ResourceId::IngameTimerFull);
inline constexpr int kSorter = resourceIndex(ResourceId::Sorter);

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
