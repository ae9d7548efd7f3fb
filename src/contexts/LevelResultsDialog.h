#pragma once
// The results dialogs' common parts: a big window centred on the screen whose lines
// are laid out top to bottom, texts and counting numbers, and the buttons at their
// configured places. Level contexts fill it in their own order.
#include "board/BoardTypes.h"
#include "ui/mGUIStaticText.h"

#include <cstdint>
#include <memory>
#include <string>

namespace lv {

class GUIWindow;
class mGUIWidgetEventListener;

class LevelResultsDialog {
public:
    static constexpr float kCountSeconds = 5.0f;
    // Where every label starts and where every number of a line ends.
    static constexpr float kLabelLeft = 185.0f;
    static constexpr float kNumberRight = 545.0f;
    // Where the numbers under resource icon k end: the icon's right edge.
    static float resourceColumnRight(uint32_t kind);

    explicit LevelResultsDialog(mGUIWidgetEventListener* listener);
    ~LevelResultsDialog();

    void title(std::u16string_view text);
    // A label starting on the label column, a text ending on the number column.
    void line(std::u16string_view label, std::u16string_view value);
    // A label and a number counting up to value, ending on the number column; the icon,
    // when given, follows the number.
    void countingLine(std::u16string_view label, uint32_t value, int iconId = -1);
    // A row of the five resource icons centred on the window, each with its counting total.
    void resourceRow(const ResourceSet& totals);
    // A smaller row under the resource row: one value under each resource's column, with a
    // label on the label column.
    void valueRow(std::u16string_view label, const ResourceSet& values);
    void text(std::u16string_view text);
    // A button at a settings place relative to the window's centre ("WindowBigButton1");
    // the last one added answers Enter and Escape.
    void button(int32_t id, std::u16string_view caption, const char16_t* place);

    std::unique_ptr<GUIWindow> finish();

private:
    mGUIStaticText* addText(float x, std::u16string_view text, mGUIStaticText::Anchor anchor);

    std::unique_ptr<GUIWindow> window_;
    float y_;
    float delay_ = 0.0f;
};

// "m:ss" of whole seconds.
std::u16string minutesSeconds(uint32_t seconds);
// Whole seconds of a time, truncated; 0 for negative times.
uint32_t wholeSeconds(float seconds);

} // namespace lv
