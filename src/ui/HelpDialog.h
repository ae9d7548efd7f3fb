#pragma once
// The help dialog: chains and rims with two demonstrations, obstacles and resources,
// then as many pages of numbered tips ("Tip1", "Tip2", ...) as the tips need. Any
// screen with a window stack opens it; the dialog turns its own pages and closes itself
// on its close button, then tells the owner.
#include "ui/mGUIWidgetEventListener.h"

#include <cstdint>
#include <string>
#include <vector>

namespace lv {

class GUIWindow;
class GUIWindowStack;
class mGUIStaticText;

class HelpDialog final : public mGUIWidgetEventListener {
public:
    enum WidgetId : int32_t {
        kBackButton = 17,
        kCloseButton = 18,
        kNextButton = 19,
        kCounterId = 65535,
        kPageIdBase = 65536,
    };
    static constexpr uint32_t kLayerBase = 15;
    static constexpr uint32_t kTipChars = 34;
    static constexpr float kColumnTop = 85.0f;
    static constexpr float kColumnBottom = 495.0f;
    static constexpr float kTipGap = 5.0f;
    static constexpr float kLeftColumnX = 225.0f, kRightColumnX = 585.0f;

    // Where the tip walk puts one tip.
    struct TipPlace {
        uint32_t page = 0;   // tip page, 0 for the first
        uint32_t column = 0; // 0 left, 1 right
        float top = 0.0f;
    };
    // Places tips of these heights, in order, until one is taller than a column; that
    // one and those after it get no place. Counting pages and building a page both use
    // this walk.
    static std::vector<TipPlace> layoutTips(const std::vector<float>& heights);
    static uint32_t tipPageCount(const std::vector<float>& heights);

    HelpDialog() = default;
    ~HelpDialog() override;
    HelpDialog(const HelpDialog&) = delete;
    HelpDialog& operator=(const HelpDialog&) = delete;

    // Builds the dialog on top of the stack and shows the first page; an open one is
    // closed first. owner (may be null) is told onClick(kCloseButton) after it closed.
    // The stack must outlive the dialog object.
    GUIWindow* open(GUIWindowStack& stack, mGUIWidgetEventListener* owner);
    void close();
    bool isOpen() const { return window_ != nullptr; }
    void nextPage();
    void previousPage();

    void onClick(int32_t id) override;

    uint32_t page() const { return page_; }
    uint32_t pageCount() const { return pageCount_; }
    uint32_t tipCount() const { return tipCount_; }
    GUIWindow* window() const { return window_; }

private:
    void showPage();
    void buildChainsPage(int32_t id);
    void buildObstaclesPage(int32_t id);
    void buildTipPage(uint32_t tipPage, int32_t id);
    // A tip's text as shown ("%u. %s") and its height.
    std::u16string tipText(uint32_t n) const;
    std::vector<float> tipHeights() const;

    GUIWindowStack* stack_ = nullptr;
    GUIWindow* window_ = nullptr;
    mGUIWidgetEventListener* owner_ = nullptr;
    mGUIStaticText* counter_ = nullptr;
    uint32_t page_ = 0;
    uint32_t pageCount_ = 2;
    uint32_t tipCount_ = 0;
};

} // namespace lv
