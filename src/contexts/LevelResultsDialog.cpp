#include "contexts/LevelResultsDialog.h"

#include "data/GameSettings.h"
#include "graphics/TextMesh.h"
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
constexpr float kValueGap = 8.0f; // between a value row's label and its first number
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
    mGUIStaticText& t = window_->add<mGUIStaticText>(x, y_, uires::kInGameFont, text);
    t.setAnchor(anchor);
    return window_->accepted(t);
}

void LevelResultsDialog::line(std::u16string_view label, std::u16string_view value) {
    addText(kLabelLeft, label, mGUIStaticText::Anchor::Left);
    addText(kNumberRight, value, mGUIStaticText::Anchor::Right);
    y_ += kLineHeight;
}

void LevelResultsDialog::countingLine(std::u16string_view label, uint32_t value, int iconId) {
    addText(kLabelLeft, label, mGUIStaticText::Anchor::Left);
    if (iconId >= 0) {
        mGUIStaticSprite& icon = window_->add(mGUIStaticSprite::animated(
            *window_, iconId, 0, kNumberRight, y_, float(setting(Setting::Resources_Animation_FPS))));
        // The icon's left edge sits a gap right of the column where the numbers end.
        if (icon.isValid())
            icon.moveBy(int(std::lround(kIconGap + icon.sprite()->halfWidth())), 0);
    }
    window_
        ->add<mGUIScorePoints>(kNumberRight, y_, uires::kInGameFont, uires::kGlowFont, value, kCountSeconds,
                               delay_)
        .setRightAligned(true);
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
        window_->add(k == 0
                         ? mGUIStaticSprite::animated(*window_, kGoldIcon, 0, x, y_, fps)
                         : mGUIStaticSprite::animated(*window_, kResourceIcons, int32_t(k - 1), x, y_, fps));
        // Under its icon, ending with the icon's right edge like every number of the column.
        window_
            ->add<mGUIScorePoints>(resourceColumnRight(k), y_ + 24.0f, uires::kInGameFont, uires::kGlowFont,
                                   totals[k], kCountSeconds, delay_)
            .setRightAligned(true);
    }
    delay_ += 0.3f;
    y_ += kLineHeight * 2.0f;
}

void LevelResultsDialog::valueRow(std::u16string_view label, const ResourceSet& values) {
    y_ -= kLineHeight * 0.6f;
    // The label starts on the label column of the lines above; one too long for the room
    // before the first number (a longer word of another language) ends a gap left of it.
    const std::u16string first = formatU16(u"%u", values[0]);
    float labelWidth = 0.0f, firstWidth = 0.0f;
    // Ink to ink, as anchored lines are placed.
    if (const Font* font = gui::font(uires::kInGameFont); font && !label.empty()) {
        TextMesh measure;
        measure.setText(*font, label);
        labelWidth =
            gui::inkRight(measure, *font, label.back()) - gui::inkLeft(measure, *font, label.front());
        measure.setText(*font, first);
        firstWidth =
            gui::inkRight(measure, *font, first.back()) - gui::inkLeft(measure, *font, first.front());
    }
    const float labelEnd = resourceColumnRight(0) - firstWidth - kValueGap;
    if (kLabelLeft + labelWidth <= labelEnd)
        addText(kLabelLeft, label, mGUIStaticText::Anchor::Left);
    else
        addText(std::floor(labelEnd), label, mGUIStaticText::Anchor::Right);
    for (uint32_t k = 0; k < ResourceKindCount; ++k)
        addText(resourceColumnRight(k), k == 0 ? first : formatU16(u"%u", values[k]),
                mGUIStaticText::Anchor::Right);
    y_ += kLineHeight * 1.2f;
}

void LevelResultsDialog::text(std::u16string_view text) {
    window_->add<mGUIStaticTextML>(kCentreX, y_, uires::kInGameFont, text, 44, mGUIStaticTextML::CentreLines);
    y_ += kLineHeight * 2.0f;
}

void LevelResultsDialog::button(int32_t id, std::u16string_view caption, const char16_t* place) {
    const GameSettings* s = GameSettings::instance();
    const auto at = s ? s->getFloatPair(place) : std::pair<float, float>{0.0f, 215.0f};
    const auto offset = s ? s->getFloatPair(u"ButtonCaptionOffset") : std::pair<float, float>{0.0f, 0.0f};
    mGUIButtonEx& b = window_->add<mGUIButtonEx>(uires::kButton, 0, kCentreX + at.first, kCentreY + at.second,
                                                 uires::kButtonFont, caption, offset.first, offset.second);
    b.setId(id);
    // The last button is the one that goes on: Enter and Escape press it.
    if (window_->accepted(b))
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
