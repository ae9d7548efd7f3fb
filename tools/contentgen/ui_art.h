#pragma once
// The interface pictures, grouped the way their generators write them. Each builder draws
// its pictures in memory so that the contact sheets can show exactly what the game loads.
#include "ui_draw.h"

namespace contentgen::ui {

// Window frames: picture size = frame + 2 * kWindowMargin (room for the soft shadow).
struct WindowSize {
    const char* name; // "tiny", "small", ...
    int frameW, frameH, border;
};
inline constexpr int kWindowMargin = 5;
inline constexpr WindowSize kWindows[5] = {{"tiny", 176, 148, 9},
                                           {"small", 384, 248, 14},
                                           {"medium", 396, 440, 16},
                                           {"big", 560, 520, 18},
                                           {"huge", 780, 580, 18}};

Pictures cursorPictures();
Pictures windowPictures();
Pictures buttonPictures();
Pictures panelPictures();
Pictures awardPictures();
Pictures logoPictures();

} // namespace contentgen::ui
