/*
 * Builds pages of sample windows that show the widgets in fixed places and states, and one crowded
 * window with many widgets at once. Each page function makes a GalleryPage, adds windows with
 * addWindow and fills them through a Builder. Hovered, pressed, selected and sorted states come
 * from mouse events sent to the window, after the widgets they aim at exist. settleGallery then
 * moves time forward so that fades and counters reach a known point. Names and numbers are
 * constants or simple formulas, so each run fills the pages with the same data.
 */
#include "testing/WidgetGallery.h"

#include "data/Titles.h"
#include "ui/GUIWindow.h"
#include "ui/GUIWindowStyle.h"
#include "ui/UiResources.h"
#include "ui/mGUIButtonEx.h"
#include "ui/mGUICheckbox.h"
#include "ui/mGUIEditBox.h"
#include "ui/mGUIListBox.h"
#include "ui/mGUIProgressBar.h"
#include "ui/mGUIScorePoints.h"
#include "ui/mGUISlider.h"
#include "ui/mGUIStaticSprite.h"
#include "ui/mGUIStaticText.h"
#include "ui/mGUIStaticTextML.h"
#include "ui/mGUITable.h"

namespace lv {

namespace {

constexpr uint32_t kLayerBase = 4;
// A window over another draws two layers higher.
constexpr uint32_t kLayerStep = 2;
constexpr int kBackground = 21;
constexpr int kLabelFont = uires::kInGameFont;
constexpr uint32_t kHighlight = 0xFFB8400Cu;
constexpr float kLabelScale = 0.75f;
constexpr float kSliderCaptionY = -24.0f;
constexpr float kCheckboxCaptionX = 80.0f;
constexpr float kCaptionY = 1.0f;

// Adds widgets to one window with the gallery's usual fonts and caption offsets. It keeps only a
// reference, so the window must outlive it. Helpers that return a pointer pass the new widget
// through accepted, and callers that go on to use the pointer test it for null first.
class Builder {
public:
    explicit Builder(GUIWindow& w) : w_(w) {}

    void label(float x, float y, std::u16string_view text) {
        w_.add<mGUIStaticText>(x, y, kLabelFont, text, kLabelScale);
    }
    // Unlike label, this passes no scale, so the text keeps the widget's default size.
    void title(float x, float y, std::u16string_view text, int font = uires::kInGameFont) {
        w_.add<mGUIStaticText>(x, y, font, text);
    }
    void frame(GUIWindowStyle style, float x, float y) { addWindowFrame(w_, style, x, y); }
    mGUIButtonEx* button(int sheet, uint32_t row, float x, float y, std::u16string_view caption) {
        return w_.accepted(
            w_.add<mGUIButtonEx>(sheet, row, x, y, uires::kButtonFont, caption, 0.0f, kCaptionY));
    }
    mGUICheckbox* checkbox(float x, float y, bool checked, std::u16string_view caption) {
        return w_.accepted(
            w_.add<mGUICheckbox>(x, y, checked, uires::kButtonFont, caption, kCheckboxCaptionX, kCaptionY));
    }
    mGUISlider* slider(float x, float y, float value, std::u16string_view caption) {
        return w_.accepted(
            w_.add<mGUISlider>(x, y, value, uires::kButtonFont, caption, 0.0f, kSliderCaptionY));
    }
    mGUIListBox* list(float x, float y, float width, std::initializer_list<const char16_t*> items) {
        // The list is in the window before its items are added; accepted is asked only once it is
        // filled.
        mGUIListBox& l = w_.add<mGUIListBox>(x, y, width, uires::kButtonFont);
        for (const char16_t* i : items)
            l.addItem(i);
        return w_.accepted(l);
    }
    mGUIEditBox* edit(float x, float y, std::u16string_view typed) {
        // The text goes in one character at a time through onChar, the same way typed keys would,
        // and not by setting the content directly.
        mGUIEditBox& e = w_.add<mGUIEditBox>(x, y, uires::kButtonFont, uires::kEnterNamePlace);
        for (char16_t c : typed)
            e.onChar(c);
        return w_.accepted(e);
    }
    void wrapped(float x, float y, int font, std::u16string_view text, uint32_t chars) {
        w_.add<mGUIStaticTextML>(x, y, font, text, chars,
                                 mGUIStaticTextML::CentreLines | mGUIStaticTextML::CentreVertically);
    }
    // The centre of a widget, for driving it through the window.
    static void centre(const mGUIWidget& w, int& x, int& y) {
        // Any fraction is dropped: edges at 10 and 21 give 15, which still lies inside the widget.
        x = (w.left() + w.right()) / 2;
        y = (w.top() + w.bottom()) / 2;
    }

private:
    GUIWindow& w_;
};

// Hover one button with the pointer, press another; the pointer stays on the pressed one.
void hoverAndPress(GUIWindow& w, const mGUIWidget* hovered, const mGUIWidget* pressed) {
    int x, y;
    if (hovered) {
        // The move comes before the press, because the pointer has to end up on the pressed
        // button.
        Builder::centre(*hovered, x, y);
        w.onMouseMove(x, y);
    }
    // No release follows, which is what leaves the button held down. Either widget may be null,
    // and its step is then skipped.
    if (pressed) {
        Builder::centre(*pressed, x, y);
        w.onMouseDown(x, y);
    }
}

GUIWindow& addWindow(GalleryPage& page, mGUIWidgetEventListener* listener) {
    // The size is read before the new window is added, so the first window gets layer 4 and the
    // second 4 + 2 * 1 = 6.
    const uint32_t base = kLayerBase + kLayerStep * uint32_t(page.windows.size());
    page.windows.push_back(std::make_unique<GUIWindow>(listener, base));
    // The page owns the window through a unique_ptr, so this reference stays good when the vector
    // grows. Pages rely on that: they go on filling the first window after adding a second.
    return *page.windows.back();
}

GalleryPage makePage(std::u16string title) {
    GalleryPage page;
    page.title = std::move(title);
    page.backgroundId = kBackground;
    return page;
}

// Press and release at the same point make one full click.
void clickAt(GUIWindow& w, int x, int y) {
    w.onMouseDown(x, y);
    w.onMouseUp(x, y);
}

GalleryPage widgetsPage(mGUIWidgetEventListener* listener) {
    GalleryPage page = makePage(title(u"gallery_widgetsTitle"));
    GUIWindow& w = addWindow(page, listener);
    Builder b(w);
    b.frame(GUIWindowStyle::Huge, 400, 300);
    b.title(400, 48, page.title);

    // Dialog buttons in their four states, and the other button sheets.
    b.label(110, 72, title(u"gallery_buttons"));
    b.button(uires::kButton, 0, 110, 103, title(u"gallery_normal"));
    // This pointer and the next are kept for the end of the function, where mouse events put the
    // two buttons into their states.
    mGUIButtonEx* hover = b.button(uires::kButton, 0, 110, 150, title(u"gallery_hover"));
    mGUIButtonEx* pressed = b.button(uires::kButton, 0, 110, 197, title(u"gallery_pressed"));
    if (mGUIButtonEx* off = b.button(uires::kButton, 0, 110, 244, title(u"gallery_disabled"))) {
        // Disabling has no mouse event behind it, so this state is set directly, with a dimmer
        // colour to go with it.
        off->setEnabled(false);
        off->setColour(0x90A0A0A0u);
    }
    b.label(110, 284, title(u"gallery_otherSheets"));
    b.button(uires::kButBig, 0, 110, 320, title(u"button_next"));
    b.button(uires::kGameMenuButtons, 0, 110, 370, title(u"button_play"));
    // The same sheet as the button above, but row 3 in place of row 0.
    b.button(uires::kGameMenuButtons, 3, 110, 417, title(u"gallery_mainMenu"));

    b.label(330, 72, title(u"gallery_checkBoxes"));
    b.checkbox(260, 103, false, title(u"gallery_fullscreen"));
    b.checkbox(260, 145, true, title(u"gallery_quickCursor"));

    b.slider(610, 108, 0.3f, title(u"gallery_musicVolume"));
    b.slider(610, 172, 1.0f, title(u"gallery_soundVolume"));
    b.label(610, 215, title(u"gallery_editBox"));
    b.edit(610, 245, u"Anna Lee");

    b.label(330, 185, title(u"gallery_listBox"));
    mGUIListBox* list = b.list(330, 198 + 14 * 14, 200, {u"Anna Lee", u"Bob", u"Carla", u"Dmitri"});

    // The tiny frame gets a window of its own, which puts it two layers above the page. Widgets
    // added to w further down still belong to the lower window.
    GUIWindow& tiny = addWindow(page, listener);
    Builder t(tiny);
    t.frame(GUIWindowStyle::Tiny, 330, 415);
    t.wrapped(330, 415, uires::kInGameFont, title(u"gallery_wrappedText"), 15);

    b.label(610, 300, title(u"gallery_countingNumber"));
    // The count runs for 2 seconds, and settleGallery advances only one, so the number is shown on
    // its way to 12500.
    w.add<mGUIScorePoints>(610, 335, uires::kInGameFontBig, uires::kGlowFont, 12500, 2.0f, 0.0f);

    b.label(610, 385, title(u"gallery_pictures"));
    w.add(mGUIStaticSprite::animated(w, uires::kCoin, 0, 530, 420, 10.0f));
    // Four gems in a row, 40 apart: their x positions are 570, 610, 650 and 690.
    for (int gem = 0; gem < 4; ++gem)
        w.add(mGUIStaticSprite::animated(w, uires::kGems, gem, 570.0f + 40.0f * float(gem), 420, 10.0f));
    w.add(mGUIStaticSprite::centred(w, uires::kSelectedName, 730, 420));

    b.label(400, 512, title(u"gallery_progressBar"));
    if (mGUIProgressBar* bar =
            w.accepted(w.add<mGUIProgressBar>(400, 542, uires::kLoadingBar, uires::kLoadingBase)))
        bar->setFraction(0.6f);

    // States, through the window as the player would make them.
    hoverAndPress(w, hover, pressed);
    // The row's height is asked of the list and not written down, so the click still hits the row
    // if the list is moved vertically. The x of 330 is the list's own and has to change with it.
    if (list)
        clickAt(w, 330, int(list->rowCentreY(1)));
    return page;
}

GalleryPage mediumAndSmallPage(mGUIWidgetEventListener* listener) {
    GalleryPage page = makePage(title(u"gallery_windowsTitle"));
    GUIWindow& w = addWindow(page, listener);
    Builder b(w);
    b.title(400, 22, page.title, uires::kGlowFont);

    // Options in the medium window.
    const float mx = 203, my = 300;
    // Everything in this window is placed relative to mx and my, so changing those two moves it as
    // a whole.
    b.frame(GUIWindowStyle::Medium, mx, my);
    // 300 - 225 + 39 puts the title at y = 114.
    b.title(mx, my - 225 + 39, title(u"optionsTitle"), uires::kInGameFont);
    b.checkbox(mx - 110, my - 125, true, title(u"gallery_fullscreen"));
    b.checkbox(mx - 110, my - 80, false, title(u"gallery_quickCursor"));
    b.slider(mx, my - 10, 0.7f, title(u"gallery_musicVolume"));
    b.slider(mx, my + 65, 0.0f, title(u"gallery_soundVolume"));
    // Kept because the pointer is moved onto this button at the end.
    mGUIButtonEx* close = b.button(uires::kButton, 0, mx - 90, my + 170, title(u"button_close"));
    b.button(uires::kButton, 0, mx + 90, my + 170, title(u"button_credits"));

    // A question in the small window.
    const float sx = 600, sy = 300;
    // As the page's second window this one starts at layer 6, above the options window at 4.
    GUIWindow& small = addWindow(page, listener);
    Builder q(small);
    q.frame(GUIWindowStyle::Small, sx, sy);
    q.wrapped(sx, sy - 10, uires::kInGameFont, title(u"gallery_question"), 26);
    // The two answers sit 80 to either side of the window's centre, at x = 520 and 680, both at y
    // = 380.
    q.button(uires::kButton, 0, sx - 80, sy + 80, title(u"button_yes"));
    q.button(uires::kButton, 0, sx + 80, sy + 80, title(u"button_no"));

    // Only the hover is wanted, so nothing is pressed. The event goes to w because the close
    // button belongs to that window, not to the small one.
    hoverAndPress(w, close, nullptr);
    return page;
}

GalleryPage bigPage(mGUIWidgetEventListener* listener) {
    GalleryPage page = makePage(title(u"gallery_bigTitle"));
    GUIWindow& w = addWindow(page, listener);
    Builder b(w);
    b.title(400, 17, page.title, uires::kGlowFont);
    b.frame(GUIWindowStyle::Big, 400, 300);
    // 300 - 265 + 42 gives y = 77 for the title inside the frame.
    b.title(400, 300 - 265 + 42, title(u"playersListTitle"), uires::kInGameFont);
    mGUIListBox* list = b.list(400, 310, 190, {u"Anna Lee", u"Bob", u"Carla", u"Dmitri", u"Eve", u"Fjodor"});
    b.button(uires::kButton, 0, 230, 240, title(u"button_add"));
    b.button(uires::kButton, 0, 230, 290, title(u"button_rename"));
    b.button(uires::kButton, 0, 230, 340, title(u"button_delete"));
    b.button(uires::kButton, 0, 570, 290, title(u"button_ok"));
    b.button(uires::kButton, 0, 570, 340, title(u"button_cancel"));
    b.edit(400, 510, u"Grete");
    // Selects a row by clicking it, once the list has its items; the x of 400 matches the list's
    // position.
    if (list)
        clickAt(w, 400, int(list->rowCentreY(2)));
    return page;
}

GalleryPage hugePage(mGUIWidgetEventListener* listener) {
    GalleryPage page = makePage(title(u"gallery_hugeTitle"));
    GUIWindow& w = addWindow(page, listener);
    Builder b(w);
    b.frame(GUIWindowStyle::Huge, 400, 300);
    // 343 - 295 gives y = 48, the same height as the title on the other page with a huge frame.
    b.title(400, 343 - 295, title(u"gallery_highScores"), uires::kInGameFont);
    using K = mGUITable::ColumnKind;
    // The position of a column in this list is the index that setText, setNumber and sorter take
    // below. The third field names the icon's sprite and is 0 for columns without one.
    const std::vector<mGUITable::Column> columns = {
        {K::Text, 170, 0, 0, title(u"gallery_name")},
        {K::Number, 330, 0, 0, title(u"gallery_score")},
        {K::NumberIcon, 470, uires::kCoin, 0, title(u"HighScoresGold")},
        {K::NumberIcon, 590, uires::kGems, 0, title(u"HighScoresRuby")},
        {K::Number, 700, 0, 0, title(u"Level")},
    };
    if (mGUITable* table = w.accepted(w.add<mGUITable>(398 - 295 + 12, uires::kInGameFont, columns, 10))) {
        const char16_t* names[10] = {u"Anna Lee", u"Bob",   u"Carla", u"Dmitri", u"Eve",
                                     u"Fjodor",   u"Grete", u"Hana",  u"Ivo",    u"Jules"};
        // Multiplying by a prime and taking the remainder scatters the values without a random
        // source. Scores lie between 1000 and 9999: rows 0, 1 and 2 get 1000, 8919 and 7838. 7919
        // shares no factor with 9000, so the ten scores all differ and their sorted order has no
        // ties.
        for (uint32_t r = 0; r < 10; ++r) {
            table->setText(r, 0, names[r]);
            table->setNumber(r, 1, 1000u + (r * 7919u) % 9000u);
            table->setNumber(r, 2, 100u + (r * 131u) % 900u);
            table->setNumber(r, 3, (r * 17u) % 40u);
            // Levels run from 1 to 30 and may repeat: rows 0 and 6 both get 1, as 6 * 5 leaves no
            // remainder by 30.
            table->setNumber(r, 4, 1u + (r * 5u) % 30u);
        }
        // Score descending: its sorter clicked twice.
        if (mGUITableSorter* s = table->sorter(1)) {
            // Sorting waits until the rows are filled, and goes through the window like the other
            // clicks. Both clicks use the same point, since the second one only turns the order
            // round.
            int x, y;
            Builder::centre(*s, x, y);
            clickAt(w, x, y);
            clickAt(w, x, y);
        }
        // The row is named by its text, so the highlight does not depend on a row number that
        // sorting may change. In descending order Carla's 7838 comes third, after 9271 for Jules
        // and 8919 for Bob.
        table->setHighlightRow(u"Carla");
        table->setHighlightColour(kHighlight);
    }
    b.button(uires::kButton, 0, 400, 300 + 235, title(u"button_close"));
    return page;
}

} // namespace

std::vector<GalleryPage> makeWidgetGallery(mGUIWidgetEventListener* listener) {
    std::vector<GalleryPage> pages;
    pages.push_back(widgetsPage(listener));
    pages.push_back(mediumAndSmallPage(listener));
    pages.push_back(bigPage(listener));
    pages.push_back(hugePage(listener));
    return pages;
}

// Meant to run after the pages are built and before they are looked at. Ten steps of 0.1 make one
// second, which is past the fades and half of the counter's 2 seconds; a second call would bring
// the counter to its end.
void settleGallery(std::vector<GalleryPage>& pages) {
    // Fades take half a second; the counter is caught half way.
    for (int i = 0; i < 10; ++i)
        for (GalleryPage& p : pages)
            p.update(0.1f);
}

void GalleryPage::update(float dt) {
    for (auto& w : windows)
        w->update(dt);
}

// Adds up the windows' own counts, so a page without windows gives 0.
size_t GalleryPage::widgetCount() const {
    size_t n = 0;
    for (const auto& w : windows)
        n += w->widgetCount();
    return n;
}

// Fills one window with many widgets of most kinds, using literal captions where the pages look
// theirs up. The caller picks the layer and owns the window. No mouse events are sent and no time
// is advanced, so the widgets are still in their starting state.
std::unique_ptr<GUIWindow> makeBusyScreen(mGUIWidgetEventListener* listener, uint32_t layerBase) {
    auto window = std::make_unique<GUIWindow>(listener, layerBase);
    GUIWindow& w = *window;
    Builder b(w);
    // Two rows of five: i % 5 picks the column and i / 5 the row, so button 7 stands at x = 80 +
    // 320 = 400, y = 30 + 50 = 80.
    for (int i = 0; i < 10; ++i)
        b.button(uires::kButton, 0, 80.0f + 160.0f * float(i % 5), 30.0f + 50.0f * float(i / 5), u"Button");
    // Every other box is checked, beginning with the first, so both looks are present.
    for (int i = 0; i < 6; ++i)
        b.checkbox(40.0f + 130.0f * float(i), 140.0f, i % 2 == 0, u"Check");
    // A two by two grid with rising values: slider 3 stands at x = 550, y = 260 with the value
    // 0.75.
    for (int i = 0; i < 4; ++i)
        b.slider(170.0f + 380.0f * float(i % 2), 200.0f + 60.0f * float(i / 2), 0.25f * float(i), u"Volume");
    b.list(120, 450, 180,
           {u"Anna", u"Bob", u"Carla", u"Dmitri", u"Eve", u"Fjodor", u"Grete", u"Hana", u"Ivo", u"Jules"});
    b.edit(400, 320, u"Anna Lee");
    using K = mGUITable::ColumnKind;
    const std::vector<mGUITable::Column> columns = {{K::Text, 300, 0, 0, u"Name"},
                                                    {K::Number, 420, 0, 0, u"Score"},
                                                    {K::NumberIcon, 540, uires::kCoin, 0, u"Gold"}};
    if (mGUITable* table = w.accepted(w.add<mGUITable>(360, uires::kInGameFont, columns, 6)))
        for (uint32_t r = 0; r < 6; ++r) {
            // The names are all alike, while the numbers grow with the row: the last row has a
            // score of 500 and 50 gold.
            table->setText(r, 0, u"Player");
            table->setNumber(r, 1, 100 * r);
            table->setNumber(r, 2, 10 * r);
        }
    // A column of ten labels, 26 apart, from y = 330 down to 564.
    for (int i = 0; i < 10; ++i)
        b.label(680.0f, 330.0f + 26.0f * float(i), u"A label");
    w.add(mGUIStaticSprite::animated(w, uires::kCoin, 0, 640, 560, 10.0f));
    w.add(mGUIStaticSprite::centred(w, uires::kSelectedName, 700, 560));
    b.wrapped(400, 560, uires::kInGameFont, u"Several lines of wrapped text at the bottom", 20);
    w.add<mGUIScorePoints>(760, 560, uires::kInGameFontBig, uires::kGlowFont, 5000, 2.0f, 0.0f);
    return window;
}

} // namespace lv
