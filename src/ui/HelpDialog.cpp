/*
 * Builds a paged help window and swaps its contents in place. open counts the tips, works out the
 * page count and pushes a window whose title, counter and buttons stay through page turns;
 * showPage then fills in the current page. The widgets of a page share one id derived from page_,
 * and a page turn removes them by that id before page_ changes. Clicks come back through onClick,
 * since the dialog is the window's listener. The stack owns the window, so window_ and counter_
 * are plain pointers, cleared in close.
 */
#include "ui/HelpDialog.h"

#include "data/GameSettings.h"
#include "data/Titles.h"
#include "graphics/AnimatedSprite2D.h"
#include "graphics/Font.h"
#include "graphics/FrameGrid.h"
#include "graphics/GameContentProvider.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Text.h"
#include "platform/TextWrap.h"
#include "ui/GUIWindow.h"
#include "ui/GUIWindowStack.h"
#include "ui/GUIWindowStyle.h"
#include "ui/SampleChainBuilder.h"
#include "ui/UiResources.h"
#include "ui/mGUIBallSprite.h"
#include "ui/mGUIButtonEx.h"
#include "ui/mGUIParticleSystem.h"
#include "ui/mGUIStaticSprite.h"
#include "ui/mGUIStaticText.h"
#include "ui/mGUIStaticTextML.h"

#include <memory>

namespace lv {
namespace {

constexpr int kTextFont = uires::kBuildMenuTextFont;
constexpr int kTitleFont = uires::kButtonFont;
constexpr uint32_t kColours = 7;
constexpr int kObstacle0 = 63, kObstacle1 = 64, kObstacle2 = 65;
constexpr int kFreezeAppearBig = 59;
constexpr int kSpheresMedium = 43, kRimsMedium = 49;

const Font* textFont() {
    return gui::font(kTextFont);
}

float cellHeight() {
    const Font* f = textFont();
    return f ? float(f->cellHeight()) : 0.0f;
}

// Height of one wrapped line including the gap to the next, which cellHeight leaves out; 0 without
// the font.
float lineHeight() {
    const Font* f = textFont();
    return f ? float(f->cellHeight()) + float(f->lineGap()) : 0.0f;
}

std::u16string tipKey(uint32_t n) {
    return formatU16(u"Tip%u", n);
}

uint32_t gridColumns(int id) {
    const GameContentProvider* c = GameContentProvider::instance();
    const FrameGrid* g = c ? c->grid(id) : nullptr;
    return g ? g->columns : 0;
}

std::unique_ptr<mGUIStaticSprite> animatedIcon(GUIWindow& w, int id, int32_t row, float x, float y, float fps,
                                               SequenceOrder order) {
    const GameContentProvider* c = GameContentProvider::instance();
    const FrameGrid* grid = c ? c->grid(id) : nullptr;
    std::unique_ptr<Sprite2D> s;
    if (grid && row >= 0 && uint32_t(row) < grid->rows)
        s = std::make_unique<AnimatedSprite2D>(x, y, row, w.layerBase(), *grid, fps, order);
    return mGUIStaticSprite::adopt(w, std::move(s));
}

} // namespace

// Layout ------------------------------------------------------------------------------

std::vector<HelpDialog::TipPlace> HelpDialog::layoutTips(const std::vector<float>& heights) {
    // A column holds 495 - 85 = 410. Heights of 200, 200 and 100 give tops 85 and 290 in the left
    // column (290 + 200 = 490 still fits); the next top would be 495, and 495 + 100 overruns, so
    // the third tip starts the right column at 85.
    std::vector<TipPlace> places;
    TipPlace at{0, 0, kColumnTop};
    for (float h : heights) {
        if (h > kColumnBottom - kColumnTop)
            break;
        if (at.top + h > kColumnBottom) {
            at.top = kColumnTop;
            // After the right column the walk goes on in the left one of the next page.
            if (++at.column == 2) {
                at.column = 0;
                ++at.page;
            }
        }
        places.push_back(at);
        at.top += h + kTipGap;
    }
    return places;
}

uint32_t HelpDialog::tipPageCount(const std::vector<float>& heights) {
    const std::vector<TipPlace> places = layoutTips(heights);
    // Page numbers never decrease along the walk, so the last place has the highest; they start at
    // 0, hence the added 1.
    return places.empty() ? 0 : places.back().page + 1;
}

std::u16string HelpDialog::tipText(uint32_t n) const {
    return formatU16(u"%u. %s", n, title(tipKey(n)).c_str());
}

// Lines are counted at kTipChars, the same width buildTipPage gives its text widgets; if the two
// differed, the heights would no longer match the text shown. Three wrapped lines at a line height
// of 20 take 60.
std::vector<float> HelpDialog::tipHeights() const {
    std::vector<float> heights;
    const float h = lineHeight();
    for (uint32_t n = 1; n <= tipCount_; ++n)
        heights.push_back(float(countLines(tipText(n), kTipChars)) * h);
    return heights;
}

// Opening and pages -------------------------------------------------------------------

HelpDialog::~HelpDialog() {
    // The window was given this object as its listener, so it leaves the stack before the object
    // goes.
    close();
}

GUIWindow* HelpDialog::open(GUIWindowStack& stack, mGUIWidgetEventListener* owner) {
    close();
    stack_ = &stack;
    owner_ = owner;
    tipCount_ = 0;
    // Counting stops at the first missing key: with Tip1, Tip2 and Tip4 present, tipCount_ is 2
    // and Tip4 is not shown.
    if (const Titles* titles = Titles::instance())
        while (titles->find(tipKey(tipCount_ + 1)))
            ++tipCount_;
    // At least 2, so the modulo in nextPage cannot divide by zero. It has to follow the count
    // above, since tipHeights reads tipCount_.
    pageCount_ = 2 + tipPageCount(tipHeights());
    page_ = 0;

    auto window = std::make_unique<GUIWindow>(this, kLayerBase);
    GUIWindow* w = window.get();
    w->add(mGUIStaticSprite::centred(*w, uires::kWindowHuge, 400.0f, 300.0f));
    w->add(mGUIParticleSystem::windowShine(*w, 400.0f, 300.0f, WindowSize::Huge));
    addDialogTitle(*w, 60.0f, title(u"HelpTitle"));
    mGUIStaticText& counter =
        w->add<mGUIStaticText>(705.0f, 60.0f, kTitleFont, formatU16(u"%u/%u", 1u, pageCount_));
    counter.setId(kCounterId);
    counter_ = w->accepted(counter);
    // window_ has to be set before showPage, whose page builders add their widgets through it.
    window_ = stack.push(std::move(window));
    showPage();

    const GameSettings* settings = GameSettings::instance();
    const auto offset = settings ? settings->getFloatPair(u"ButtonCaptionOffset") : std::pair<float, float>{};
    auto button = [&](int32_t id, const char16_t* caption, float x) {
        w->add<mGUIButtonEx>(uires::kButton, 0, x, 530.0f, kTitleFont, title(caption), offset.first,
                             offset.second)
            .setId(id);
    };
    button(kBackButton, u"button_back", 265.0f);
    button(kCloseButton, u"button_close", 400.0f);
    button(kNextButton, u"button_next", 535.0f);
    w->setKeyActions(kCloseButton, kCloseButton);
    return window_;
}

void HelpDialog::close() {
    // isOpen only compares addresses, so the test also works when the stack has already deleted
    // the window, as after its closeAll.
    if (window_ && stack_ && stack_->isOpen(window_))
        stack_->close(window_);
    window_ = nullptr;
    counter_ = nullptr;
}

void HelpDialog::nextPage() {
    if (!window_)
        return;
    window_->removeWidgetsWithId(kPageIdBase + int32_t(page_));
    // Comes after the removal, which still needs the old page_. The last page wraps to the first:
    // with 5 pages, (4 + 1) % 5 = 0.
    page_ = (page_ + 1) % pageCount_;
    showPage();
}

void HelpDialog::previousPage() {
    if (!window_)
        return;
    window_->removeWidgetsWithId(kPageIdBase + int32_t(page_));
    // page_ is unsigned, so 0 - 1 would become a huge number; page 0 therefore goes to the last
    // page explicitly.
    page_ = page_ == 0 ? pageCount_ - 1 : page_ - 1;
    showPage();
}

void HelpDialog::onClick(int32_t id) {
    switch (id) {
    case kBackButton:
        previousPage();
        break;
    case kNextButton:
        nextPage();
        break;
    case kCloseButton:
        // Closed before the owner hears of it, so the owner finds isOpen() false and can open the
        // dialog again from its handler. When the click came through the stack, the window is only
        // retired, so the call can still return through it.
        close();
        if (owner_)
            owner_->onClick(kCloseButton);
        break;
    default:
        break;
    }
}

void HelpDialog::showPage() {
    if (counter_)
        counter_->setText(formatU16(u"%u/%u", page_ + 1, pageCount_));
    // Page 3, for instance, gets id 65539. These ids start just above kCounterId, so a page turn
    // leaves the counter and the buttons in place.
    const int32_t id = kPageIdBase + int32_t(page_);
    if (page_ == 0)
        buildChainsPage(id);
    else if (page_ == 1)
        buildObstaclesPage(id);
    else
        buildTipPage(page_ - 2, id);
}

// Page 0: chains, rims and the timer, with the two demonstrations.
void HelpDialog::buildChainsPage(int32_t id) {
    GUIWindow* w = window_;
    auto add = [id](mGUIWidget& widget) { widget.setId(id); };
    const uint32_t r = randomU32() % kColours;
    uint32_t r2 = randomU32() % kColours;
    // Drawn again until it differs, so the two demonstrations start in different colours.
    while (r2 == r)
        r2 = randomU32() % kColours;
    constexpr float kChainA[] = {448, 107, 523, 159, 609, 128, 718, 140};
    constexpr float kChainB[] = {77, 103, 185, 133, 317, 113};
    add(w->add<SampleChainBuilder>(kChainA, 4, 0.0f, true, true, r));
    add(w->add<mGUIStaticTextML>(580.0f, 195.0f, kTextFont, title(u"GoldenRimsHelp"), 36, 0));
    add(w->add<mGUIStaticTextML>(620.0f, 400.0f, kTextFont, title(u"TimeBarHelp"), 27,
                                 mGUIStaticTextML::CentreVertically));
    add(w->add(animatedIcon(*w, uires::kTimerFull, 0, 450.0f, 400.0f, float(setting(Setting::Timer_FPS)),
                            SequenceOrder::Forward)));
    add(w->add<SampleChainBuilder>(kChainB, 3, 5.0f, false, false, r2));
    add(w->add<mGUIStaticTextML>(220.0f, 170.0f, kTextFont, title(u"ConnectSpheresHelp"), 34, 0));
    add(w->add<mGUIStaticTextML>(252.0f, 450.0f, kTextFont, title(u"SilverRimHelp"), 27,
                                 mGUIStaticTextML::CentreVertically));
    add(w->add<mGUIBallSprite>(80.0f, 450.0f, kSpheresMedium, 0, kRimsMedium, 1));
}

// Page 1: obstacles, frozen spheres and the resources, each text with its picture.
void HelpDialog::buildObstaclesPage(int32_t id) {
    GUIWindow* w = window_;
    const float cell = cellHeight(), line = lineHeight();
    // Bottom of the text placed last. The next top is worked out from it before the call to text
    // updates it, so the order of these calls sets the layout.
    float below = 0.0f;
    auto text = [&](const std::u16string& key, float x, float top, uint32_t chars) {
        mGUIStaticTextML& t = w->add<mGUIStaticTextML>(x, top, kTextFont, title(key), chars, 0);
        t.setId(id);
        // Icons are lined up with the middle of their text, however many lines it wraps to: a top
        // of 100 and a bottom of 160 give 130.
        const int32_t middle = (t.top() + t.bottom()) / 2;
        below = float(t.bottom());
        return middle;
    };
    auto icon = [&](std::unique_ptr<mGUIStaticSprite> s) { w->add(std::move(s)).setId(id); };
    text(u"ObstaclesHelp", 205.0f, 85.0f, 33);
    int32_t m = text(u"Obstacle3Help", 250.0f, below + line + 5.0f, 29);
    icon(mGUIStaticSprite::centred(*w, kObstacle1, 70.0f, float(m) - 5.0f, gridColumns(kObstacle1) - 3));
    m = text(u"Obstacle5Help", 250.0f, below + 5.0f, 29);
    icon(mGUIStaticSprite::centred(*w, kObstacle2, 70.0f, float(m) - 3.0f, gridColumns(kObstacle2) - 5));
    m = text(u"UnbreakableHelp", 250.0f, below + 5.0f, 29);
    icon(mGUIStaticSprite::centred(*w, kObstacle0, 70.0f, float(m) - 3.0f));
    m = text(u"FrozenHelp", 265.0f, below + 2.0f * cell, 27);
    icon(mGUIStaticSprite::centred(*w, kFreezeAppearBig, 85.0f, float(m) - 3.0f,
                                   gridColumns(kFreezeAppearBig) - 1));

    const float fps = float(setting(Setting::Resources_Animation_FPS));
    text(u"ResourcesHelp", 580.0f, 85.0f, 36);
    m = text(u"GoldHelp", 605.0f, below + cell, 34);
    icon(animatedIcon(*w, uires::kCoin, 0, 411.0f, float(m) - 3.0f, fps, SequenceOrder::PingPong));
    // The order must match the rows of the gem picture, since k selects both the name and the row:
    // k = 2 gives EmeraldHelp and row 2.
    const char16_t* gems[] = {u"Ruby", u"Sapphire", u"Emerald", u"Diamond"};
    for (uint32_t k = 0; k < 4; ++k) {
        const float top = k == 0 ? below + cell : below + line / 2.0f;
        m = text(formatU16(u"%sHelp", gems[k]), 605.0f, top, 34);
        icon(animatedIcon(*w, uires::kGems, int32_t(k), 411.0f, float(m) - 3.0f, fps,
                          SequenceOrder::PingPong));
    }
}

// Tip page n: the tips the walk places on it, in two columns.
void HelpDialog::buildTipPage(uint32_t tipPage, int32_t id) {
    GUIWindow* w = window_;
    const std::vector<float> heights = tipHeights();
    const std::vector<TipPlace> places = layoutTips(heights);
    for (size_t i = 0; i < places.size(); ++i) {
        if (places[i].page != tipPage)
            continue;
        // Places keep the order of the heights, which start at Tip1, so index 4 is Tip5.
        const uint32_t n = uint32_t(i) + 1;
        w->add<mGUIStaticTextML>(places[i].column == 0 ? kLeftColumnX : kRightColumnX, places[i].top,
                                 kTextFont, tipText(n), kTipChars, 0)
            .setId(id);
    }
    // The walk stops at a tip too tall for a column; the page it would start on says so.
    if (places.size() < heights.size()) {
        const uint32_t lastPage = places.empty() ? 0 : places.back().page;
        if (lastPage == tipPage)
            logFormat(u"%s - too long!!!", tipKey(uint32_t(places.size()) + 1).c_str());
    }
}

} // namespace lv
