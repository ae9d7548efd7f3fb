#include "contexts/LevelResultsDialog.h"

#include "data/GameSettings.h"
#include "platform/Text.h"
#include "ui/GUIWindow.h"
#include "ui/GUIWindowStyle.h"
#include "ui/UiResources.h"
#include "ui/mGUIButtonEx.h"
#include "ui/mGUIScorePoints.h"
#include "ui/mGUIStaticSprite.h"
#include "ui/mGUIStaticText.h"
#include "ui/mGUIStaticTextML.h"

#include <cmath>
#include <cstdio>

namespace lv {
namespace {

constexpr float kCentreX = 400.0f, kCentreY = 300.0f;
constexpr float kTop = 110.0f;
constexpr float kLineHeight = 30.0f;
// Labels start on one column; numbers end on one column, with their icons right after.
constexpr float kLabelLeft = LevelResultsDialog::kLabelLeft;
constexpr float kNumberRight = LevelResultsDialog::kNumberRight;
constexpr float kIconGap = 6.0f;
constexpr float kResourceSpacing = 70.0f;
constexpr uint32_t kDialogLayer = 16;
// Gem icons: one cell per resource kind.
constexpr int kResourceIcons = 114;
constexpr int kGoldIcon = 113;

} // namespace

LevelResultsDialog::LevelResultsDialog(mGUIWidgetEventListener* listener)
    : window_(std::make_unique<GUIWindow>(listener, kDialogLayer)), y_(kTop) {
    addWindowFrame(*window_, GUIWindowStyle::Big, kCentreX, kCentreY);
}

LevelResultsDialog::~LevelResultsDialog() = default;

void LevelResultsDialog::title(std::u16string_view text) {
    addDialogTitle(*window_, y_, text);
    y_ += kLineHeight * 1.5f;
}

mGUIStaticText* LevelResultsDialog::addText(float x, std::u16string_view text,
                                            mGUIStaticText::Anchor anchor) {
    auto* t = new mGUIStaticText(window_.get(), x, y_, uires::kInGameFont, text);
    t->setAnchor(anchor);
    return window_->addWidget(t) ? t : nullptr;
}

void LevelResultsDialog::line(std::u16string_view label, std::u16string_view value) {
    addText(kLabelLeft, label, mGUIStaticText::Anchor::Left);
    addText(kNumberRight, value, mGUIStaticText::Anchor::Right);
    y_ += kLineHeight;
}

void LevelResultsDialog::countingLine(std::u16string_view label, uint32_t value, int iconId) {
    addText(kLabelLeft, label, mGUIStaticText::Anchor::Left);
    if (iconId >= 0) {
        mGUIStaticSprite* icon = mGUIStaticSprite::animated(window_.get(), iconId, 0, kNumberRight, y_,
                                                            float(setting(Setting::Resources_Animation_FPS)));
        // The icon's left edge sits a gap right of the column where the numbers end.
        if (icon->isValid())
            icon->moveBy(int(std::lround(kIconGap + icon->sprite()->halfWidth())), 0);
        window_->addWidget(icon);
    }
    auto* number = new mGUIScorePoints(window_.get(), kNumberRight, y_, uires::kInGameFont, uires::kGlowFont,
                                       value, kCountSeconds, delay_);
    number->setRightAligned(true);
    window_->addWidget(number);
    delay_ += 0.3f;
    y_ += kLineHeight;
}

float LevelResultsDialog::resourceColumnRight(uint32_t kind) {
    constexpr float kIconHalf = 12.0f;
    return kCentreX + kResourceSpacing * (float(kind) - 2.0f) + kIconHalf;
}

void LevelResultsDialog::resourceRow(const ResourceSet& totals) {
    for (uint32_t k = 0; k < ResourceKindCount; ++k) {
        const float x = kCentreX + kResourceSpacing * (float(k) - 2.0f);
        // The coin sheet has one row; the gem sheet one row per gem kind.
        const float fps = float(setting(Setting::Resources_Animation_FPS));
        window_->addWidget(
            k == 0 ? mGUIStaticSprite::animated(window_.get(), kGoldIcon, 0, x, y_, fps)
                   : mGUIStaticSprite::animated(window_.get(), kResourceIcons, int32_t(k - 1), x, y_, fps));
        // Under its icon, ending with the icon's right edge like every number of the column.
        auto* number =
            new mGUIScorePoints(window_.get(), resourceColumnRight(k), y_ + 24.0f, uires::kInGameFont,
                                uires::kGlowFont, totals[k], kCountSeconds, delay_);
        number->setRightAligned(true);
        window_->addWidget(number);
    }
    delay_ += 0.3f;
    y_ += kLineHeight * 2.0f;
}

void LevelResultsDialog::valueRow(std::u16string_view label, const ResourceSet& values) {
    y_ -= kLineHeight * 0.6f;
    // The label starts on the label column of the lines above.
    addText(kLabelLeft, label, mGUIStaticText::Anchor::Left);
    for (uint32_t k = 0; k < ResourceKindCount; ++k)
        addText(resourceColumnRight(k), formatU16(u"%u", values[k]), mGUIStaticText::Anchor::Right);
    y_ += kLineHeight * 1.2f;
}

void LevelResultsDialog::text(std::u16string_view text) {
    window_->addWidget(new mGUIStaticTextML(window_.get(), kCentreX, y_, uires::kInGameFont, text, 44,
                                            mGUIStaticTextML::CentreLines));
    y_ += kLineHeight * 2.0f;
}

void LevelResultsDialog::button(int32_t id, std::u16string_view caption, const char16_t* place) {
    const GameSettings* s = GameSettings::instance();
    const auto at = s ? s->getFloatPair(place) : std::pair<float, float>{0.0f, 215.0f};
    const auto offset = s ? s->getFloatPair(u"ButtonCaptionOffset") : std::pair<float, float>{0.0f, 0.0f};
    auto* b = new mGUIButtonEx(window_.get(), uires::kButton, 0, kCentreX + at.first, kCentreY + at.second,
                               uires::kButtonFont, caption, offset.first, offset.second);
    b->setId(id);
    // The last button is the one that goes on: Enter and Escape press it.
    if (window_->addWidget(b))
        window_->setKeyActions(id, id);
}

std::unique_ptr<GUIWindow> LevelResultsDialog::finish() {
    return std::move(window_);
}

std::u16string minutesSeconds(uint32_t seconds) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "%u:%02u", seconds / 60, seconds % 60);
    return fromUtf8(buf);
}

uint32_t wholeSeconds(float seconds) {
    return seconds > 0.0f && std::isfinite(seconds) ? uint32_t(seconds) : 0u;
}

} // namespace lv
