#pragma once
// Screens of widgets for looking at the toolkit (lvtool render-ui) and for measuring it
// (the widget bench, the idle frame test): every widget and window style in each of its
// states, driven there through the window's own input entry points. The gallery's words
// come from the current text table, so each language can be looked at.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace lv {

class GUIWindow;
class mGUIWidgetEventListener;

struct GalleryPage {
    std::u16string title;
    int backgroundId = 0;
    // Bottom first; each in layers of its own, as a screen's dialogs are.
    std::vector<std::unique_ptr<GUIWindow>> windows;
    void update(float dt);
    size_t widgetCount() const;
};

// Four 800 x 600 pages: the widgets in their states, then the window styles as the
// dialogs use them. Call settleGallery before drawing.
std::vector<GalleryPage> makeWidgetGallery(mGUIWidgetEventListener* listener);
// Runs the pages' fades and counters to the moment the pictures show.
void settleGallery(std::vector<GalleryPage>& pages);

// One screen of 40 widgets of every common kind.
std::unique_ptr<GUIWindow> makeBusyScreen(mGUIWidgetEventListener* listener, uint32_t layerBase);

} // namespace lv
