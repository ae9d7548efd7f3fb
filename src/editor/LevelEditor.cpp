/*
 * Runs the level editor: an editable board, a column of GUI elements beside it, and one current
 * mouse tool that changes the board. Mouse and key events go to the tool and the column; the
 * release and key handlers then call noteChange, which compares the board with the last snapshot
 * to fill the undo list and mark unsaved work. Board, tool and column exist between activate and
 * deactivate, while the level records belong to the database and receive the board's state on save
 * or before a test play. update carries the delayed work: a tool change requested during a tool
 * call, the progress and result of a level check on its own thread, and autosaves.
 */
#include "editor/LevelEditor.h"

// Sections: messages and layout helpers; activation; the column (built per level, fitted,
// refreshed); history and autosave; tools; input; frame; commands (check, save, load,
// parameters, random fill, export).

#include "board/Ball.h"
#include "board/Barrier.h"
#include "board/BoardArt.h"
#include "board/BoardCanvas.h"
#include "board/InvBarrier.h"
#include "board/LevelCheck.h"
#include "board/LevelRecord.h"
#include "board/MoneyManager.h"
#include "board/SceneManager.h"
#include "data/FileStream.h"
#include "data/GameSettings.h"
#include "editor/DefaultMouseHandler.h"
#include "editor/EditorEntity_Ball.h"
#include "editor/EditorEntity_Barrier.h"
#include "editor/EditorEntity_Bonus.h"
#include "editor/EditorEntity_Freeze.h"
#include "editor/EditorEntity_Rim.h"
#include "editor/EditorFont.h"
#include "editor/EditorReach.h"
#include "editor/EditorText.h"
#include "editor/GUIButton.h"
#include "editor/GUIComboBox.h"
#include "editor/GUIIcon.h"
#include "editor/GUISizer.h"
#include "editor/LevelExport.h"
#include "levels/LevelsDatabase.h"
#include "platform/Log.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "platform/Random.h"
#include "platform/Text.h"
#include "platform/VirtualKeys.h"
#include "ui/WidgetTrace.h"

#include <algorithm>

namespace lv {

namespace {

// The sphere sizes and rims, as the random fill's boxes and the size list name them:
// text keys and the words the editor shows without a text table.
struct KeyedWord {
    const char16_t* key;
    const char16_t* builtIn;
};
// The index is the sphere size itself: the random fill's check boxes push it and the size list
// passes it to onSizeChosen, so the order can not change alone.
constexpr KeyedWord kSizeNames[3] = {
    {u"editor_SizeSmall", u"small"}, {u"editor_SizeMedium", u"medium"}, {u"editor_SizeBig", u"big"}};
// The index is the rim value that randomChoices collects and randomize gives to Ball::setRim.
constexpr KeyedWord kRimNames[3] = {
    {u"editor_RimSilver", u"silver"}, {u"editor_RimGold", u"gold"}, {u"editor_RimNone", u"none"}};

constexpr int32_t kNoneRimPicture = 438;
constexpr int32_t kCursorPicture = 1;
constexpr uint32_t kLayerIcons = 13;
constexpr uint32_t kLayerCursorIcon = 14;
// Four icons and three spacers of 5 in the 150-pixel column.
constexpr int kObstacleIconCap = (150 - 15) / 4;

// A vertical panel that draws a separator line: before its children, 2 pixels below
// its top, or after them, on its top edge.
class GUILinePanel : public GUIFrame {
public:
    // The base constructor is told the parent so the panel registers its listeners there;
    // ownership passes separately, when the caller adds it to the parent's stack.
    GUILinePanel(GUIFrame* parent, bool lineFirst)
        : GUIFrame(Centred, parent, Vertical), lineFirst_(lineFirst) {
        width = 150;
    }
    void draw(EditorCanvas& canvas, float dt) override {
        if (lineFirst_)
            line(canvas, y + 2);
        GUIFrame::draw(canvas, dt);
        if (!lineFirst_)
            line(canvas, y);
    }

private:
    // The line is inset by 10 pixels at either side: with the width of 150 it runs from x + 10 to
    // x + 140.
    void line(EditorCanvas& canvas, int at) const {
        canvas.moveTo(x + 10, at);
        canvas.lineTo(x + width - 10, at);
    }
    bool lineFirst_;
};

// The height is set before the row joins its parent, because an element's size on joining decides
// where the next one goes. The returned pointer is a loan: the parent owns the row.
GUIFrame* row(GUIFrame* parent, int height, bool centred) {
    auto r = std::make_unique<GUIFrame>(centred ? GUISizer::Centred : GUISizer::Start, parent,
                                        GUISizer::Horizontal);
    r->height = height;
    return &parent->add(std::move(r));
}

// Fixes the width before joining, for the same reason as row does with its height. The caller
// fills the panel afterwards through the returned pointer, which the parent owns.
GUIFrame* panel(GUIFrame* parent) {
    auto p = std::make_unique<GUIFrame>(GUISizer::Centred, parent, GUISizer::Vertical);
    p->width = 150;
    return &parent->add(std::move(p));
}

void vspace(GUIFrame* f, int h) {
    f->add<GUISpacer>(0, h);
}

void hspace(GUIFrame* f, int w) {
    f->add<GUISpacer>(w, 0);
}

void text(GUIFrame* f, const EditorFont& font, std::u16string s) {
    f->add<GUIStaticText>(std::move(s), font);
}

// The box gets f twice: as the frame it belongs to, at construction, and as the owner, through
// add. The digit filter is set while the box is still held here.
GUIEditBox* digitsBox(GUIFrame* f, const EditorFont& font, int width) {
    auto b = std::make_unique<GUIEditBox>(font, f, width);
    b->acceptDigitsOnly();
    return &f->add(std::move(b));
}

// Sets the caret behind the last digit, so typing continues the number. A box that has not been
// built is skipped.
void showNumber(GUIEditBox* box, uint32_t v) {
    if (!box)
        return;
    box->setText(formatU16(u"%u", v));
    box->setCaret(box->text().size());
}

void showText(GUIEditBox* box, const std::u16string& s) {
    if (!box)
        return;
    box->setText(s);
    box->setCaret(s.size());
}

// Accepts only the ten ASCII digits, so that subtracting u'0' in the two parsers below gives a
// value from 0 to 9.
bool isDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

// Two board states are the same edit when they differ at most in the remaining
// lifetimes of bonuses (those run down while the board is shown).
bool sameEdit(const LevelRecord& a, const LevelRecord& b) {
    // Checks count, then slot and kind of each bonus in order. Whatever else a bonus record holds
    // does not count as an edit.
    if (a.bonuses.size() != b.bonuses.size())
        return false;
    for (size_t i = 0; i < a.bonuses.size(); ++i)
        if (a.bonuses[i].slotAndKind != b.bonuses[i].slotAndKind)
            return false;
    // Giving the copy b's bonuses takes them out of the full comparison. A bonus that merely ran
    // down for a second leaves the states equal, while a moved sphere still makes them differ.
    LevelRecord x = a;
    x.bonuses = b.bonuses;
    return x == b;
}

} // namespace

uint16_t EditorHost::levelSinkPort() const {
    return kLevelSinkPort;
}

LevelEditor::LevelEditor(LevelsDatabase& database, std::vector<uint8_t>& clipboard, EditorHost& host,
                         const EditorFont& font, const BoardServices& services, const BoardEnvironment& env)
    : database_(database), clipboard_(clipboard), host_(host), font_(font), services_(services), env_(env) {
    // Only the record is chosen here; board, tool and column are built by activate, which asks the
    // database again if this pointer is null.
    currentIndex_ = 0;
    currentRecord_ = database_.record(0);
}

// A check plays its own copy of the level with its own generators and money, so nothing
// it touches is the main thread's; the settings it reads do not change meanwhile.
struct LevelEditor::CheckJob {
    // Must be joined before the job is destroyed: destroying a std::thread that is still joinable
    // ends the program.
    std::thread worker;
    // Written by the worker during the run and polled by collectCheck for the progress line.
    std::atomic<uint32_t> gamesDone{0};
    // Set last by the worker. Its release store pairs with the acquire load in collectCheck, so a
    // true value means the result is complete.
    std::atomic<bool> done{false};
    uint32_t games = LevelCheck::kDefaultGames;
    // Belongs to the worker until it has been joined; collectCheck copies it only after that.
    LevelCheckResult result;
};

// Joins a running check and frees the tool before the board. With false, the board is not written
// back into its record.
LevelEditor::~LevelEditor() {
    deactivate(false);
}

void LevelEditor::activate() {
    overlayStale_ = true;
    if (!currentRecord_)
        currentRecord_ = database_.record(currentIndex_);
    // The order matters from here on: the tool takes a reference to the board, the column's
    // callbacks and boxes work on it, and refreshPanels needs both board and record.
    board_ = std::make_unique<SceneManager>(services_, env_);
    tool_ = std::make_unique<DefaultMouseHandler>(*board_, toolHost());
    if (currentRecord_)
        board_->loadForEdit(*currentRecord_);
    buildColumn();
    // selectIcon_ exists only once the column is built. The tool created above is the select tool,
    // so its icon starts out marked.
    activeIcon_ = selectIcon_;
    guiRoot_->setPosition(kColumnLeft, 0);
    fitColumn();
    refreshPanels();
    offerAutosave();
    // The snapshot comes last, after a possible autosave has replaced the board, so loading that
    // autosave is not itself an undo step.
    lastState_ = std::make_unique<LevelRecord>();
    board_->saveTo(*lastState_);
}

void LevelEditor::deactivate(bool testPlay) {
    // A check still running is waited for; its box would outlive the editor.
    if (check_) {
        // The worker writes into the job through a raw pointer, so the job may be freed only after
        // the thread has ended.
        check_->worker.join();
        check_.reset();
    }
    // A result collected but not yet shown is dropped, so its box does not turn up after the
    // editor has closed.
    checkReport_.reset();
    // For a test play the board's state goes into the record in memory, not into the levels file;
    // without it, edits since the last save stay out of the record.
    if (testPlay && board_ && currentRecord_)
        board_->saveTo(*currentRecord_);
    // Both tools hold a reference to the board and therefore go before it, as does the column,
    // whose callbacks use the board.
    pendingTool_.reset();
    tool_.reset();
    guiRoot_.reset();
    icons_.clear();
    // These pointers were loans from the column just destroyed. Null lets the drawing code, which
    // tests them, skip them.
    std::fill(std::begin(colourIcons_), std::end(colourIcons_), nullptr);
    selectIcon_ = activeIcon_ = pendingIcon_ = clickedIcon_ = nullptr;
    board_.reset();
}

// Returns null while a placing tool is current, so callers can use one test for "is there a
// selection to act on". isSelectTool is what makes the static cast valid.
DefaultMouseHandler* LevelEditor::selectTool() const {
    return tool_ && tool_->isSelectTool() ? static_cast<DefaultMouseHandler*>(tool_.get()) : nullptr;
}

bool LevelEditor::hasSelection() const {
    const DefaultMouseHandler* s = selectTool();
    return s && !s->selection().empty();
}

// ---- the column ----------------------------------------------------------------

void LevelEditor::buildColumn() {
    // The icons listed here belong to the old column, which dies when guiRoot_ is assigned on the
    // next line.
    icons_.clear();
    guiRoot_ = std::make_unique<GUIFrame>(GUISizer::Centred, nullptr, GUISizer::Vertical);
    GUIFrame* root = guiRoot_.get();
    root->width = kColumnWidth;
    buildKeyHelp(root);
    buildLevelValues(root);
    buildRandomizer(root);
    // The three spacers of height 10 placed directly in the root are the ones fitColumn may
    // shorten; it knows them by exactly that height and a width of 0.
    vspace(root, 10);
    buildPalette(root);
    vspace(root, 10);
    buildObstacles(root);
    vspace(root, 10);
    buildBonuses(root);
}

// Icons take their picture's size, but no more than their row offers: the row's
// height, and an equal share of the column's width (cap).
GUIIcon* LevelEditor::icon(GUIFrame* parent, int32_t resource, uint32_t frame, uint32_t layer, int cap) {
    BoardSprite s;
    s.resource = resource;
    s.frame = frame;
    s.layer = layer;
    // The size to go on with if pictureSize leaves w and h unchanged.
    int w = 40, h = 40;
    host_.pictureSize(resource, w, h);
    // An 84 by 84 picture in a row 42 high, with a cap no smaller than 42, gets a limit of 42, a
    // scale of 42 / 84 = 0.5 and a 42 by 42 element. The scale follows the larger side so that the
    // whole picture fits; each side of the element is clamped separately.
    const int limit = std::min(parent->height, cap);
    if (w > limit || h > limit) {
        s.scale = float(limit) / float(std::max(w, h));
        w = std::min(w, limit);
        h = std::min(h, limit);
    }
    GUIIcon* i = &parent->add<GUIIcon>(parent, w, h, s);
    // A loan, kept so that drawColumnSprites can go through the icons without walking the tree.
    icons_.push_back(i);
    return i;
}

// A tool chosen from an icon keeps that icon marked while it is the current tool.
std::function<void()> LevelEditor::fromIcon(GUIIcon* i, std::function<void()> choose) {
    // clickedIcon_ is set only while choose runs, which is when switchTool reads it. If choose
    // acts on the selection and switches no tool, the marked icon stays as it was.
    return [this, i, choose = std::move(choose)] {
        clickedIcon_ = i;
        choose();
        clickedIcon_ = nullptr;
    };
}

// Help on the file keys, the test play and moving items.
void LevelEditor::buildKeyHelp(GUIFrame* root) {
    const EditorFont& f = font_;
    vspace(root, 3);
    text(root, f, editorText(u"editor_KeysFiles", u"F5-Save  F8-Load"));
    text(root, f, editorText(u"editor_KeysPlay", u"F9-Play this level"));
    text(root, f, editorText(u"editor_KeysMove", u"Right drag: move items"));
    vspace(root, 3);
}

// The level's number, time, colour count and freeze time.
void LevelEditor::buildLevelValues(GUIFrame* root) {
    const EditorFont& f = font_;
    GUIFrame* level = panel(root);
    GUIFrame* r1 = row(level, 20, false);
    text(r1, f, editorText(u"editor_Level", u"Level: "));
    // Has no commit callback: the number typed here is read by load when F8 is pressed.
    levelBox_ = digitsBox(r1, f, 40);
    GUIFrame* r2 = row(level, 20, false);
    text(r2, f, editorText(u"editor_Time", u"Time: "));
    timeBox_ = digitsBox(r2, f, 30);
    hspace(r2, 5);
    text(r2, f, editorText(u"editor_Colours", u"Colors: "));
    coloursBox_ = digitsBox(r2, f, 30);
    GUIFrame* r3 = row(level, 20, false);
    text(r3, f, editorText(u"editor_FreezeTime", u"Freeze time: "));
    freezeBox_ = digitsBox(r3, f, 30);
    // The time goes to the record as well as the board, so both agree before the next save.
    timeBox_->committed = [this] {
        const uint32_t v = timeBox_->value();
        if (currentRecord_)
            currentRecord_->time = v;
        board_->setLevelTime(float(v));
    };
    // A refusal comes from a count above the palette's seven colours or from the user declining to
    // lose spheres. Typing 9 gives the message, and the box returns to the board's current count.
    coloursBox_->committed = [this] {
        if (setColourCount(coloursBox_->value())) {
            resetTool();
            return;
        }
        messageBox(
            editorText(u"editor_ColourCountRefused", u"Невозможно установить указанное количество цветов"),
            editorText(u"editor_CaptionError", u"Error"), MessageIcon::Error);
        showNumber(coloursBox_, board_->colourCount());
    };
    // Changes only the board; the record takes the board's state when it is next saved.
    freezeBox_->committed = [this] { board_->setFreezeTime(freezeBox_->value()); };
}

// The sizes and rims a random fill may use, its sphere count and its button.
void LevelEditor::buildRandomizer(GUIFrame* root) {
    const EditorFont& f = font_;
    GUILinePanel* randomizePanel = &root->add<GUILinePanel>(root, true);
    vspace(randomizePanel, 8);
    GUIFrame* sizes = row(randomizePanel, 20, false);
    for (uint32_t s = 0; s < 3; ++s) {
        sizeChecks_[s] =
            &sizes->add<GUICheckBox>(f, sizes, editorText(kSizeNames[s].key, kSizeNames[s].builtIn));
    }
    GUIFrame* rims = row(randomizePanel, 20, false);
    for (uint32_t r = 0; r < 3; ++r) {
        rimChecks_[r] = &rims->add<GUICheckBox>(f, rims, editorText(kRimNames[r].key, kRimNames[r].builtIn));
    }
    vspace(randomizePanel, 3);
    GUIFrame* count = row(randomizePanel, 12, false);
    countBox_ = digitsBox(count, f, 30);
    hspace(count, 20);
    GUIButtonWC* randomizeButton =
        &count->add<GUIButtonWC>(count, f, editorText(u"editor_Randomize", u"Randomize"));
    // The fill starts from whichever boxes are checked at the time of the click, since randomize
    // reads them itself.
    randomizeButton->clicked = [this] { randomize(); };
    // The box and the button are taller than the row was drawn for: the row holds them,
    // so that the palette's separator line below does not cross them.
    count->height = std::max({count->height, countBox_->height, randomizeButton->height});
}

// The placing tools for spheres (size list, colours, random colour, the select tool)
// and for rims.
void LevelEditor::buildPalette(GUIFrame* root) {
    const EditorFont& f = font_;
    GUILinePanel* palette = &root->add<GUILinePanel>(root, false);
    vspace(palette, 6);
    GUIFrame* balls = row(palette, 21, true);
    text(balls, f, editorText(u"editor_Balls", u"Balls: "));
    hspace(balls, 10);
    // The list gets its entries before it joins the row, while its size can still influence the
    // layout.
    auto sizeList = std::make_unique<GUIComboBox>(f, balls);
    for (const KeyedWord& s : kSizeNames)
        sizeList->addItem(editorText(s.key, s.builtIn));
    sizeList_ = &balls->add(std::move(sizeList));
    sizeList_->changed = [this](int s) { onSizeChosen(s); };
    // While the list is open its row claims 80 more pixels for the mouse, so input over the
    // dropped part can reach it. The captured row pointer is good as long as the list, because the
    // row owns the list.
    sizeList_->openChanged = [balls](bool open) { balls->setExtraHeight(open ? 80 : 0); };
    // Frames per colour in the sphere picture: with 30 of them, colour 2 would start at frame 2 *
    // 30 = 60.
    const uint32_t sphereFrames = env_.art.sphereFrames[0];
    for (uint32_t line = 0; line < 3; ++line) {
        GUIFrame* r = row(palette, 42, true);
        for (uint32_t k = 0; k < 3; ++k) {
            const uint32_t c = line * 3 + k;
            if (k)
                hspace(r, 5);
            GUIIcon* i = nullptr;
            if (c < 7)
                i = icon(r, art::kSpheres, c * sphereFrames, kLayerIcons);
            else if (c == 7)
                i = icon(r, art::kRandomSphere, 0, kLayerIcons);
            else
                i = icon(r, kCursorPicture, 0, kLayerCursorIcon);
            if (c <= 7) {
                colourIcons_[c] = i;
                i->clicked = fromIcon(i, [this, c] { onColourIcon(c); });
            } else {
                selectIcon_ = i;
                // Needs no fromIcon: for a null tool switchTool marks selectIcon_ by itself.
                i->clicked = [this] { switchTool(nullptr); };
            }
        }
        if (line == 2)
            hspace(r, 5);
    }
    GUIFrame* rimRow = row(palette, 42, true);
    for (uint32_t r = 0; r < 3; ++r) {
        if (r)
            hspace(rimRow, 5);
        // The rim picture holds the gold frames from 0 and the silver ones from kColourCount. The
        // third icon has a picture of its own, and r is passed on unchanged as the rim value.
        GUIIcon* i = r == 2 ? icon(rimRow, kNoneRimPicture, 0, kLayerIcons)
                            : icon(rimRow, art::kRims, r == RimGold ? 0u : kColourCount, kLayerIcons);
        i->clicked = fromIcon(i, [this, r] { onRimIcon(r); });
    }
}

// The placing tools for the three obstacle kinds and the freeze.
void LevelEditor::buildObstacles(GUIFrame* root) {
    const EditorFont& f = font_;
    GUIFrame* barriers = panel(root);
    vspace(barriers, 3);
    text(barriers, f, editorText(u"editor_Obstacles", u"Obstacles and freeze:"));
    GUIFrame* br = row(barriers, 40, true);
    // Ordered by obstacle kind, since the index is also the kind handed to onObstacleIcon: kind 0
    // shows kObstacle1 and kind 2 shows kObstacle0.
    static const int32_t kObstaclePictures[3] = {art::kObstacle1, art::kObstacle2, art::kObstacle0};
    for (uint32_t k = 0; k < 3; ++k) {
        if (k)
            hspace(br, 5);
        // The cap is (150 - 15) / 4 = 33, so four icons and three gaps take at most 4 * 33 + 3 * 5
        // = 147 of the 150 pixels.
        GUIIcon* i = icon(br, kObstaclePictures[k], 0, kLayerIcons, kObstacleIconCap);
        i->clicked = fromIcon(i, [this, k] { onObstacleIcon(k); });
    }
    hspace(br, 5);
    // The freeze is shown by the last frame of its appearing animation. The test for 0 keeps the
    // unsigned subtraction below from wrapping to a huge frame number.
    const uint32_t freezeFrames = env_.art.freezeAppearFrames[0];
    GUIIcon* freeze =
        icon(br, art::kFreezeAppear, freezeFrames ? freezeFrames - 1 : 0, kLayerIcons, kObstacleIconCap);
    freeze->clicked = fromIcon(freeze, [this] { onFreezeIcon(); });
}

// The bonus weights and interval boxes, and a placing tool per bonus kind.
void LevelEditor::buildBonuses(GUIFrame* root) {
    const EditorFont& f = font_;
    GUIFrame* bonuses = panel(root);
    text(bonuses, f, editorText(u"editor_Bonuses", u"Bonuses: "));
    vspace(bonuses, 3);
    // Takes free text, as the weights and the interval are lists with commas; commitWeights and
    // commitInterval parse them.
    weightsBox_ = &bonuses->add<GUIEditBox>(f, bonuses, 140);
    vspace(bonuses, 4);
    intervalBox_ = &bonuses->add<GUIEditBox>(f, bonuses, 65);
    weightsBox_->committed = [this] { commitWeights(weightsBox_->text()); };
    intervalBox_->committed = [this] { commitInterval(intervalBox_->text()); };
    vspace(bonuses, 6);
    GUIFrame* kinds = panel(bonuses);
    for (uint32_t line = 0; line < 2; ++line) {
        GUIFrame* r = row(kinds, 40, true);
        for (uint32_t k = 0; k < 3; ++k) {
            // Counts the kinds row by row from 0 to 5. Their frames lie one after another in the
            // shared picture, except for the magic sphere, which has a separate one.
            const uint32_t kind = line * 3 + k;
            if (k)
                hspace(r, 5);
            GUIIcon* i = kind == BonusMagicSphere
                             ? icon(r, art::kBonusSphere, 0, kLayerIcons)
                             : icon(r, art::kBonuses, kind * env_.art.bonusFrames, kLayerIcons);
            i->clicked = fromIcon(i, [this, kind] { onBonusIcon(kind); });
        }
    }
}

void LevelEditor::fitColumn() {
    // The column was laid out for a narrower font: rows of check boxes that come out
    // wider than the column draw smaller boxes (the caption keeps its gap before the
    // next box), and a column taller than the screen shortens the spacers between its
    // panels.
    bool changed = false;
    // The excess is shared by three, rounded up: a row 10 pixels too wide takes (10 + 2) / 3 = 4
    // off each box. No box gives up more than a third of the first one's height, so with low boxes
    // a row can stay too wide.
    for (GUICheckBox* const* boxes : {sizeChecks_, rimChecks_}) {
        const int over = (boxes[0]->width + boxes[1]->width + boxes[2]->width) - kColumnWidth;
        if (over <= 0)
            continue;
        const int smaller = std::min((over + 2) / 3, boxes[0]->height / 3);
        for (int i = 0; i < 3; ++i) {
            boxes[i]->width -= smaller;
            boxes[i]->height -= smaller;
        }
        changed = true;
    }
    // A column 612 high overflows by 12: the first spacer gives 7 and keeps 3, the second gives
    // the remaining 5, and the third is left alone.
    int overflow = guiRoot_->height - 600;
    for (size_t n = 0; n < guiRoot_->childCount(); ++n) {
        GUIElement* c = guiRoot_->child(n);
        if (overflow <= 0)
            break;
        // The size test picks out the spacers between the panels; the cast makes sure that a panel
        // or a text of the same size is not squeezed.
        if (c->height == 10 && c->width == 0 && dynamic_cast<GUISpacer*>(c)) {
            const int take = std::min(overflow, 7);
            c->height -= take;
            overflow -= take;
            changed = true;
        }
    }
    if (!changed)
        return;
    // A layout centres each row by the width it had before its own children moved: the
    // first pass gives the rows their new widths, the second centres them by those.
    guiRoot_->setPosition(kColumnLeft, 0);
    guiRoot_->setPosition(kColumnLeft, 0);
}

void LevelEditor::refreshColourMarks() {
    // Colours are numbered from 0, so a count of 4 enables icons 0 to 3 and crosses out 4 to 6.
    // The random sphere's icon is not touched. Without a board the count is 0 and the seven
    // colours are disabled.
    const uint32_t n = board_ ? board_->colourCount() : 0;
    for (uint32_t c = 0; c < 7; ++c)
        if (colourIcons_[c])
            colourIcons_[c]->setEnabled(c < n);
}

void LevelEditor::refreshPanels() {
    overlayStale_ = true;
    if (!board_ || !currentRecord_)
        return;
    // Takes the count from the record first, because this can remove spheres and change what
    // showBoxes then reads back from the board. The tool is reset last, when the board is settled.
    setColourCount(currentRecord_->colourCount);
    showBoxes();
    resetTool();
}

void LevelEditor::showBoxes() {
    // Indices start at 0 but the box shows levels from 1; load subtracts the 1 again.
    showNumber(levelBox_, currentIndex_ + 1);
    showNumber(timeBox_, uint32_t(board_->levelTime()));
    showNumber(coloursBox_, board_->colourCount());
    // The box shows the freeze time plus any delay still to come: 10 with a delay of 5 reads 15,
    // while a negative delay counts as 0.
    const float delay = board_->freezeDelay() > 0.0f ? board_->freezeDelay() : 0.0f;
    showNumber(freezeBox_, uint32_t(float(board_->freezeTime()) + delay));
    const uint32_t* w = board_->bonusWeights();
    showText(weightsBox_, formatU16(u"%u, %u, %u, %u, %u, %u", w[0], w[1], w[2], w[3], w[4], w[5]));
    showText(intervalBox_, formatU16(u"%u, %u", board_->bonusIntervalMin(), board_->bonusIntervalMax()));
}

// ---- history and autosave --------------------------------------------------------

void LevelEditor::noteChange() {
    if (!board_ || !lastState_)
        return;
    // Comparing whole snapshots means that tools need not report their edits. The input handlers
    // call this when an action is over, so a complete drag becomes one step.
    LevelRecord now;
    board_->saveTo(now);
    // Although nothing was edited, the snapshot is renewed so that a later undo step carries the
    // bonus lifetimes as they last were.
    if (sameEdit(now, *lastState_)) {
        *lastState_ = std::move(now);
        return;
    }
    // At the limit the oldest step is given up, so the list never grows past kUndoSteps.
    if (undo_.size() == kUndoSteps)
        undo_.erase(undo_.begin());
    // The state before the edit is moved out of the snapshot, which gets the new state two lines
    // below.
    undo_.push_back(std::move(*lastState_));
    // States that were undone no longer follow from the new one, so redo ends here.
    redo_.clear();
    *lastState_ = std::move(now);
    unsaved_ = true;
    autosaveDirty_ = true;
}

void LevelEditor::restoreState(const LevelRecord& state) {
    // Every item is rebuilt: nothing may stay selected.
    resetTool();
    // Loading and snapshot take the same state, so the noteChange after the key press finds no
    // difference and does not record the undo itself as an edit. The undo and redo lists are the
    // caller's business.
    board_->loadForEdit(state);
    *lastState_ = state;
    refreshColourMarks();
    showBoxes();
    unsaved_ = true;
    autosaveDirty_ = true;
}

// After states A, B and C, undo_ holds A and B and the snapshot is C. Undoing moves C to redo_,
// restores B and leaves A in undo_.
bool LevelEditor::undo() {
    if (!board_ || !lastState_ || undo_.empty())
        return false;
    LevelRecord previous = std::move(undo_.back());
    undo_.pop_back();
    redo_.push_back(*lastState_);
    restoreState(previous);
    return true;
}

// Mirrors undo. No limit is needed on this push: undo and redo only move states between the two
// lists, so their sum stays within what noteChange allowed.
bool LevelEditor::redo() {
    if (!board_ || !lastState_ || redo_.empty())
        return false;
    LevelRecord next = std::move(redo_.back());
    redo_.pop_back();
    undo_.push_back(*lastState_);
    restoreState(next);
    return true;
}

// Takes the present board as the new starting point. Otherwise the next noteChange would record
// the switch from the former level as an edit.
void LevelEditor::forgetHistory() {
    undo_.clear();
    redo_.clear();
    if (board_ && lastState_)
        board_->saveTo(*lastState_);
}

std::filesystem::path LevelEditor::autosavePath() const {
    const std::filesystem::path folder = host_.autosaveFolder();
    // An empty path stands for "no autosave folder"; autosave and offerAutosave both stop on it.
    return folder.empty() ? folder : folder / "levels.autosave";
}

bool LevelEditor::autosave() {
    const std::filesystem::path path = autosavePath();
    if (path.empty() || !board_ || !currentRecord_)
        return false;
    // Works on copies: the current level is taken from the board, the others from the database.
    // The database's own records stay as they are, so an autosave does not count as a save.
    std::deque<LevelRecord> table;
    for (uint32_t i = 0; i < database_.count(); ++i)
        table.push_back(*database_.record(i));
    if (currentIndex_ < table.size())
        board_->saveTo(table[currentIndex_]);
    const std::string bytes = LevelsDatabase::serialize(table);
    FileStream out(fromUtf8(path.string()), FileStream::ModeWrite);
    // Both a failed opening and a short write make this false. The stream is closed in the next
    // test before ok is looked at, so it is closed in either case.
    const bool ok = out.isOpen() && out.write(bytes.data(), uint32_t(bytes.size())) == bytes.size();
    if (!out.close() || !ok) {
        logFormat(u"LevelEditor::autosave() - failed to write %s", fromUtf8(path.string()).c_str());
        return false;
    }
    // Reached only on success. After a failure the flag stays set and update tries again once the
    // next interval is over.
    autosaveDirty_ = false;
    return true;
}

void LevelEditor::offerAutosave() {
    if (autosaveOffered_)
        return;
    // Set before the checks, so the question is asked at most once for this editor object, even
    // though activate runs again after a test play.
    autosaveOffered_ = true;
    const std::filesystem::path path = autosavePath();
    std::error_code ec;
    if (path.empty() || !std::filesystem::exists(path, ec))
        return;
    const std::filesystem::path levels = gameFolder() / "system" / "levels";
    const auto saved = std::filesystem::last_write_time(path, ec);
    if (ec)
        return;
    const auto original = std::filesystem::last_write_time(levels, ec);
    // An autosave no newer than the levels file has nothing to offer. If the levels file's time
    // can not be read, the autosave is still offered.
    if (!ec && saved <= original)
        return;
    if (messageBox(
            editorText(
                u"editor_AutosaveNewer",
                u"The autosaved levels\n$Autosave\nare newer than the levels file\n$Levels\nLoad them?",
                {{u"$Autosave", fromUtf8(path.string())}, {u"$Levels", fromUtf8(levels.string())}}),
            editorText(u"editor_CaptionAutosave", u"Autosave"), MessageIcon::Information,
            MessageButtons::YesNo) != MessageAnswer::Yes)
        return;
    FileStream in(fromUtf8(path.string()), FileStream::ModeRead);
    std::string bytes;
    if (!in.isOpen() ||
        !readAllBytes(in, LevelsDatabase::kFileLimit, bytes, u"LevelEditor::offerAutosave()")) {
        logFormat(u"LevelEditor::offerAutosave() - can not read %s", fromUtf8(path.string()).c_str());
        return;
    }
    // Filling the table with default records first gives a defined content to levels the autosave
    // does not contain.
    std::deque<LevelRecord> table(database_.count());
    for (auto& r : table)
        r = LevelsDatabase::defaultRecord();
    LevelsDatabase::parse(bytes, u"levels.autosave", true, table);
    // Copies into the existing records instead of replacing them, so currentRecord_ goes on
    // pointing at its level.
    for (uint32_t i = 0; i < database_.count(); ++i)
        *database_.record(i) = table[i];
    resetTool();
    board_->loadForEdit(*currentRecord_);
    refreshPanels();
    // The levels now differ from the file, so quitting has to ask.
    unsaved_ = true;
}

bool LevelEditor::setColourCount(uint32_t n) {
    // A count of 0 stands for the one in the settings, which is raised to at least 1.
    if (n == 0)
        n = uint32_t(std::max(1, setting(Setting::NumColors)));
    // The palette and the sphere pictures have seven colours.
    if (n > kColourCount)
        return false;
    // With n = 4, spheres of colours 4 and up are doomed and those of the random colour stay. They
    // are collected first because removing items while walking the slots would change what is
    // being walked.
    std::vector<Entity*> doomed;
    for (Ball* b : board_->slots())
        if (b && b->colour() >= n && b->colour() != kRandomColour)
            doomed.push_back(b);
    if (!doomed.empty()) {
        const MessageAnswer a = messageBox(
            editorText(u"editor_ColoursDropSpheres",
                       u"На поле имеются шарики, чей цвет не подходит под заданное количество цветов.\nЭти "
                       u"шарики будут удалены."),
            editorText(u"editor_CaptionContinue", u"Продолжить?"), MessageIcon::None,
            MessageButtons::OkCancel);
        // Declining leaves spheres, count and marks as they were; the caller learns of it from the
        // false.
        if (a != MessageAnswer::Ok)
            return false;
        // The selection may hold the spheres about to go.
        if (tool_)
            tool_->reset();
        for (Entity* e : doomed)
            board_->removeItem(e);
    }
    board_->setColourCount(n);
    refreshColourMarks();
    return true;
}

// ---- tools ---------------------------------------------------------------------

void LevelEditor::switchTool(std::unique_ptr<MouseHandler> tool) {
    overlayStale_ = true;
    // The palette marks the icon the tool came from; the select tool is the pointer's.
    GUIIcon* icon = tool ? clickedIcon_ : selectIcon_;
    // A tool can ask for its successor from inside its own method. Replacing it there would
    // destroy the object whose code is still running, so the new tool waits for applyPendingTool.
    // A later request during the same call replaces an earlier one.
    if (toolCallActive_) {
        // Never while the current tool is still in one of its own calls.
        pendingTool_ = tool ? std::move(tool) : std::make_unique<DefaultMouseHandler>(*board_, toolHost());
        pendingIcon_ = icon;
        return;
    }
    activeIcon_ = icon;
    // The new tool starts where the old one was, so the position is read before the old tool is
    // destroyed. The fixed point serves when there was none.
    Point2 position{650.0f, 300.0f};
    if (tool_)
        position = tool_->getPosition();
    tool_.reset();
    tool_ = tool ? std::move(tool) : std::make_unique<DefaultMouseHandler>(*board_, toolHost());
    tool_->attach(position);
}

void LevelEditor::applyPendingTool() {
    // A tool already waiting takes precedence over the bare request for the select tool. Must run
    // with toolCallActive_ false, or switchTool would only put the tool back into waiting.
    if (selectToolRequested_) {
        selectToolRequested_ = false;
        if (!pendingTool_)
            pendingTool_ = std::make_unique<DefaultMouseHandler>(*board_, toolHost());
    }
    if (pendingTool_) {
        // switchTool takes the icon of a non-null tool from clickedIcon_, so the icon remembered
        // with the waiting tool is lent to it for this one call.
        clickedIcon_ = pendingIcon_;
        switchTool(std::move(pendingTool_));
        clickedIcon_ = nullptr;
    }
}

void LevelEditor::resetTool() {
    if (!tool_)
        return;
    // The reset counts as a tool call, so a switch that the tool asks for meanwhile is carried out
    // only after it returns. Code that rebuilds or removes board items calls this first to let go
    // of the selection.
    toolCallActive_ = true;
    tool_->reset();
    toolCallActive_ = false;
    applyPendingTool();
}

void LevelEditor::onColourIcon(uint32_t colour) {
    // With a selection the icon changes those spheres and the select tool stays; without one it
    // picks up a placing tool. The rim, obstacle and freeze icons below follow the same pattern.
    if (DefaultMouseHandler* s = selectTool(); s && !s->selection().empty()) {
        s->recolourSelection(colour);
        return;
    }
    switchTool(std::make_unique<EditorEntity_Ball>(*board_, toolHost(), chosenSize_, colour));
}

void LevelEditor::onRimIcon(uint32_t rim) {
    if (DefaultMouseHandler* s = selectTool(); s && !s->selection().empty()) {
        s->setRimOnSelection(rim);
        return;
    }
    // "No rim" makes sense only for selected spheres. There is nothing to place, so without a
    // selection the click has no effect.
    if (rim != RimNone)
        switchTool(std::make_unique<EditorEntity_Rim>(*board_, toolHost(), rim));
}

void LevelEditor::onObstacleIcon(uint32_t kind) {
    if (DefaultMouseHandler* s = selectTool(); s && !s->selection().empty()) {
        s->setObstacleKindOnSelection(kind);
        return;
    }
    switchTool(std::make_unique<EditorEntity_Barrier>(*board_, toolHost(), kind));
}

void LevelEditor::onFreezeIcon() {
    if (DefaultMouseHandler* s = selectTool(); s && !s->selection().empty()) {
        s->freezeSelection();
        return;
    }
    switchTool(std::make_unique<EditorEntity_Freeze>(*board_, toolHost()));
}

void LevelEditor::onBonusIcon(uint32_t kind) {
    // Unlike the other icons this one does not look at the selection: it switches to the placing
    // tool in either case.
    switchTool(std::make_unique<EditorEntity_Bonus>(*board_, toolHost(), kind));
}

void LevelEditor::onSizeChosen(int size) {
    // Remembered for the next sphere tool; a sphere tool already in hand is changed at once.
    chosenSize_ = uint32_t(std::clamp(size, 0, 2));
    if (auto* ball = dynamic_cast<EditorEntity_Ball*>(tool_.get()))
        ball->setSize(chosenSize_);
}

// ---- input -----------------------------------------------------------------------

#define LV_TOOL_CALL(call)                                                                                   \
    do {                                                                                                     \
        toolCallActive_ = true;                                                                              \
        tool_->call;                                                                                         \
        toolCallActive_ = false;                                                                             \
        applyPendingTool();                                                                                  \
    } while (0)

void LevelEditor::onMouseMove(int x, int y) {
    if (!board_)
        return;
    overlayStale_ = true;
    // True over the board. The column is told of entering and leaving only when the pointer
    // crosses the border, with hovered remembering the side it was on.
    const bool in = inside(x, y);
    if (!in && !guiRoot_->hovered)
        guiRoot_->onMouseEnter();
    else if (in && guiRoot_->hovered)
        guiRoot_->onMouseLeave();
    // The column gets moves over the board too, whereas the tool gets only those inside it.
    guiRoot_->onMouseMove(x, y);
    if (in)
        LV_TOOL_CALL(onMouseMove(x, y));
}

void LevelEditor::onLButtonDown(int x, int y) {
    // The board is read-only while a check plays it.
    if (!board_ || check_)
        return;
    overlayStale_ = true;
    if (inside(x, y))
        LV_TOOL_CALL(onLButtonDown(x, y));
    // The column also hears of presses on the board, after the tool has dealt with them.
    guiRoot_->onLButtonDown(x, y);
}

void LevelEditor::onLButtonUp(int x, int y) {
    // The board is read-only while a check plays it.
    if (!board_ || check_)
        return;
    overlayStale_ = true;
    // The tool gets the release wherever it happens, so a drag that began on the board and ended
    // over the column can still finish.
    LV_TOOL_CALL(onLButtonUp(x, y));
    if (guiRoot_->hovered)
        guiRoot_->onLButtonUp(x, y);
    // Recorded after tool and column have both acted, so a click on a column button that changes
    // the board is covered as well.
    noteChange();
}

void LevelEditor::onRButtonDown(int x, int y) {
    // The board is read-only while a check plays it.
    if (!board_ || check_)
        return;
    overlayStale_ = true;
    if (inside(x, y))
        LV_TOOL_CALL(onRButtonDown(x, y));
    guiRoot_->onRButtonDown(x, y);
}

void LevelEditor::onRButtonUp(int x, int y) {
    // The board is read-only while a check plays it.
    if (!board_ || check_)
        return;
    overlayStale_ = true;
    LV_TOOL_CALL(onRButtonUp(x, y));
    noteChange();
}

void LevelEditor::onKeyDown(uint32_t key) {
    // The board is read-only while a check plays it.
    if (!board_ || check_)
        return;
    overlayStale_ = true;
    LV_TOOL_CALL(onKeyDown(key));
    const bool shift = host_.keyHeld(VK_SHIFT), ctrl = host_.keyHeld(VK_CONTROL);
    if (ctrl && (key == 'Z' || key == 'Y')) {
        // An edit not yet recorded becomes a step of its own first. Without this, undo would go
        // back past it and the edit would be lost.
        noteChange();
        if (key == 'Z')
            undo();
        else
            redo();
        return;
    }
    handleKey(key, shift, ctrl);
    // Tested again because the key may have left the editor, as starting a test play can, and the
    // board may be gone.
    if (board_)
        noteChange();
}

void LevelEditor::handleKey(uint32_t key, bool shift, bool ctrl) {
    switch (key) {
    case VK_ESCAPE:
        // An open drop-down list is the top-most thing on screen: Escape folds it first.
        if (sizeList_ && sizeList_->isOpen()) {
            sizeList_->close();
            return;
        }
        if (unsaved_ && messageBox(editorText(u"editor_QuitUnsaved",
                                              u"The levels have unsaved changes. Quit without saving them?"),
                                   editorText(u"editor_CaptionWarning", u"Warning"), MessageIcon::Warning,
                                   MessageButtons::OkCancel) != MessageAnswer::Ok)
            return;
        // Dropped on purpose: the shutdown keeps no autosave of them either.
        unsaved_ = false;
        host_.postClose();
        return;
    case 'A':
        // Besides copying the items, this remembers the level, so that Shift+V can also carry over
        // its parameters. Only a pointer is kept, so the values are those the record holds at the
        // time of pasting.
        if (shift)
            if (DefaultMouseHandler* s = selectTool()) {
                s->selectAll();
                s->copySelection();
                rememberedRecord_ = currentRecord_;
            }
        return;
    case 'Q':
        if (ctrl)
            switchTool(nullptr);
        return;
    case 'S':
        if (ctrl)
            exportLevels();
        return;
    case 'V':
        if (shift)
            pasteParameters();
        return;
    case VK_F5:
        commitTypedValues();
        save();
        return;
    case VK_F6:
        commitTypedValues();
        checkLevel();
        return;
    case VK_F8:
        // Typed values are not committed here, as loading replaces the board anyway.
        load();
        return;
    case VK_F9:
        commitTypedValues();
        host_.startTestPlay(currentIndex_);
        return;
    default:
        guiRoot_->onKeyDown(key);
        return;
    }
}

// A value typed into a box counts once Enter is pressed; saving, checking or playing
// the level right after typing takes the value too, instead of quietly showing the old
// one again.
void LevelEditor::commitTypedValues() {
    // The level number and the sphere count are left out: load and randomize read those boxes
    // directly when they run.
    for (GUIEditBox* box : {timeBox_, coloursBox_, freezeBox_, weightsBox_, intervalBox_})
        if (box && box->edited() && board_)
            box->onCommit();
}

void LevelEditor::onKeyUp(uint32_t key) {
    overlayStale_ = true;
    if (guiRoot_ && !check_)
        guiRoot_->onKeyUp(key);
}

void LevelEditor::onChar(char16_t c) {
    overlayStale_ = true;
    if (guiRoot_ && !check_)
        guiRoot_->onChar(c);
}

#undef LV_TOOL_CALL

// ---- frame -----------------------------------------------------------------------

void LevelEditor::update(float dt) {
    if (!board_)
        return;
    // Picks up a switch requested outside a tool call, which the input handlers would otherwise
    // apply only at the next event.
    applyPendingTool();
    board_->update(dt);
    if (noticeLeft_ > 0.0f) {
        // Clamping to exactly 0 makes the comparison below true in the one frame in which the
        // notice runs out, so the overlay is redrawn once without it.
        noticeLeft_ = std::max(0.0f, noticeLeft_ - dt);
        overlayStale_ = overlayStale_ || noticeLeft_ == 0.0f;
    }
    // Reporting comes before collecting so that a result collected in this frame is shown in the
    // next; the other order would open the box at once.
    reportCheck();
    collectCheck(false);
    autosaveClock_ += dt;
    if (autosaveClock_ >= kAutosaveSeconds) {
        // The clock restarts whether or not there is anything to write, so a change is autosaved
        // at the next full interval, not immediately.
        autosaveClock_ = 0.0f;
        if (autosaveDirty_)
            autosave();
    }
}

void LevelEditor::drawColumnSprites(BoardCanvas& canvas) {
    if (!guiRoot_)
        return;
    if (!sizeList_ || !sizeList_->isOpen()) {
        guiRoot_->update(canvas);
        return;
    }
    // The pictures would cover the dropped list: those under it are left out meanwhile.
    for (GUIIcon* i : icons_)
        if (!underOpenList(*i))
            i->update(canvas);
}

bool LevelEditor::underOpenList(const GUIIcon& i) const {
    if (!sizeList_ || !sizeList_->isOpen())
        return false;
    const GUIComboBox& l = *sizeList_;
    // The two rectangles are apart if one ends before the other begins, in either direction.
    // Shared edges count as overlap: an icon whose left edge is at 100 lies under a list whose
    // right edge is at 100.
    return !(i.rectRight < l.rectLeft || i.rectLeft > l.rectRight || i.rectBottom < l.rectTop ||
             i.rectTop > l.rectBottom);
}

void LevelEditor::drawToolSprites(BoardCanvas& canvas) {
    if (tool_)
        tool_->drawSprites(canvas);
}

// The leaves of the frame tree: the elements that take the clicks.
static void noteListeners(WidgetTrace& trace, const GUIFrame& frame) {
    // Goes down into nested frames and records a box only for listeners that are not frames
    // themselves.
    for (const MouseListener* l : frame.mouseListeners()) {
        if (const auto* inner = dynamic_cast<const GUIFrame*>(l))
            noteListeners(trace, *inner);
        else
            trace.noteBox(-1, l->rectLeft, l->rectTop, l->rectRight, l->rectBottom);
    }
}

void LevelEditor::drawColumn(EditorCanvas& canvas, float dt) {
    canvas.begin(0xE0E0E0);
    if (guiRoot_)
        guiRoot_->draw(canvas, dt);
    if (WidgetTrace* trace = WidgetTrace::current(); trace && guiRoot_) {
        trace->beginGroup("editor");
        noteListeners(*trace, *guiRoot_);
    }
}

bool LevelEditor::redrawToolIfChanged(EditorCanvas& overlay) {
    if (!overlayStale_)
        return false;
    // Cleared before drawing, so that a change noted during the drawing is kept for the next
    // frame.
    overlayStale_ = false;
    drawTool(overlay);
    return true;
}

void LevelEditor::drawTool(EditorCanvas& overlay) {
    // Later parts cover earlier ones: the tool, the crosses on disabled colours, the mark of the
    // active icon and finally the message plate.
    overlay.begin();
    if (tool_)
        tool_->drawGdi(overlay);
    // The crossing-out lies over the icon's picture, so it is drawn with the overlay.
    for (GUIIcon* i : colourIcons_)
        if (i && !i->enabled() && !underOpenList(*i))
            i->drawMark(overlay);
    if (activeIcon_ && !underOpenList(*activeIcon_))
        activeIcon_->drawSelection(overlay);
    // The progress line has priority over a notice, whose time goes on running down meanwhile.
    if (check_)
        drawNotice(overlay,
                   editorText(u"editor_Checking", u"Checking the level: $Played of $Games games played...",
                              {{u"$Played", formatU16(u"%u", checkShownGames_)},
                               {u"$Games", formatU16(u"%u", check_->games)}}));
    else if (noticeLeft_ > 0.0f)
        drawNotice(overlay, notice_);
}

// A short confirmation in the board's lower left corner, on a plain plate so it reads
// over any background.
void LevelEditor::drawNotice(EditorCanvas& overlay, const std::u16string& text) const {
    // The plate leaves 8 pixels beside the text and 4 above and below, and grows upwards from its
    // fixed bottom. A cell height of 16 gives a height of 24, the top at 592 - 24 = 568 and the
    // text at 572.
    const int width = font_.measure(text) + 16, height = font_.cellHeight() + 8;
    const int left = 8, bottom = 592, top = bottom - height;
    overlay.save();
    overlay.fillRect(left, top, left + width, bottom, CanvasBrush::solid(rgb(255, 250, 214)));
    overlay.frameRect(left, top, left + width, bottom, CanvasBrush::solid(rgb(96, 80, 32)));
    overlay.setTextColour(rgb(40, 32, 8));
    overlay.text(left + 8, top + 4, text);
    overlay.restore();
}

// ---- commands --------------------------------------------------------------------

void LevelEditor::checkLevel() {
    // One check at a time. While check_ is set, the click and key handlers ignore input, which
    // keeps the board as the check found it.
    if (!board_ || !currentRecord_ || check_)
        return;
    // The edits not saved yet are what the designer wants judged: the check plays a copy.
    LevelRecord level = *currentRecord_;
    board_->saveTo(level);
    // Read here on the main thread, because the worker must not touch the shared money object; it
    // puts the value into its own wallet.
    const uint32_t kinds = services_.money.unlockedKinds();
    check_ = std::make_unique<CheckJob>();
    checkShownGames_ = 0;
    overlayStale_ = true;
    // The thread gets a plain pointer. It stays good because check_ is reset only after the join,
    // in collectCheck and deactivate.
    CheckJob* job = check_.get();
    job->worker = std::thread([job, level = std::move(level), services = services_, kinds] {
        OwnRandomGenerators generators;
        // Its own wallet: the check's gold and gems are nobody's.
        Singleton<MoneyManager>::OnThisThread unregistered(nullptr);
        MoneyManager wallet(services.settings);
        wallet.setUnlockedKinds(kinds);
        job->result =
            LevelCheck::run(level, BoardServices{services.settings, services.titles, wallet}, job->games, 1,
                            [job](uint32_t played) { job->gamesDone.store(played); });
        job->done.store(true, std::memory_order_release);
    });
}

void LevelEditor::finishCheck() {
    // Waits for the worker and shows the result straight away, not in the next frame.
    collectCheck(true);
    reportCheck();
}

void LevelEditor::collectCheck(bool wait) {
    if (!check_)
        return;
    // Without waiting, an unfinished check only updates its progress, and the overlay is redrawn
    // only when the number of games has changed.
    if (!wait && !check_->done.load(std::memory_order_acquire)) {
        const uint32_t played = check_->gamesDone.load();
        if (played != checkShownGames_) {
            checkShownGames_ = played;
            overlayStale_ = true;
        }
        return;
    }
    // done is already set or the caller wants to wait. The join must come before the result is
    // copied and the job freed.
    check_->worker.join();
    checkReport_ = std::make_unique<LevelCheckResult>(check_->result);
    check_.reset();
    // The box waits for the next frame, so the picture behind it has lost the progress line.
    overlayStale_ = true;
}

void LevelEditor::reportCheck() {
    if (!checkReport_)
        return;
    // The report is copied and cleared before the box opens, so that an update running while it is
    // open finds nothing to show a second time.
    const LevelCheckResult r = *checkReport_;
    checkReport_.reset();
    messageBox(
        editorText(
            u"editor_LevelCheckResult",
            u"Won $Wins of $Games games\nMedian time used: $Median s of $Time s ($Ratio)\nLongest chain: "
            u"$Chain",
            {{u"$Wins", formatU16(u"%u", r.wins)},
             {u"$Games", formatU16(u"%u", r.games)},
             {u"$Median", formatU16(u"%.1f", double(r.medianTimeUsed))},
             {u"$Time", formatU16(u"%u", r.levelTime)},
             {u"$Ratio", formatU16(u"%.2f", double(r.timeRatio()))},
             {u"$Chain", formatU16(u"%u", r.longestChain)}}),
        editorText(u"editor_CaptionLevelCheck", u"Level check"),
        r.wins ? MessageIcon::Information : MessageIcon::Warning);
}

// The file about to be replaced is kept beside it, so one careless F5 never costs the
// levels as they were.
bool LevelEditor::keepBackup() {
    std::string old;
    {
        // The inner block ends the reading stream before the copy is written and before save
        // replaces the file. If the file can not be opened or read completely, no copy is made.
        FileStream in(database_.fileName(), FileStream::ModeRead);
        if (!in.isOpen())
            return false;
        old.resize(in.getSize());
        if (in.read(old.data(), uint32_t(old.size())) != old.size())
            return false;
    }
    FileStream out(database_.fileName() + u".bak", FileStream::ModeWrite);
    bool ok = out.isOpen() && out.write(old.data(), uint32_t(old.size())) == old.size();
    // close is called first so that it runs even after a failed write, and a failure in closing
    // counts as well.
    ok = out.close() && ok;
    if (!ok)
        logFormat(u"LevelEditor::keepBackup() - failed to write %s.bak", database_.fileName().c_str());
    return ok;
}

void LevelEditor::showNotice(std::u16string text) {
    notice_ = std::move(text);
    overlayStale_ = true;
    // Starts the countdown anew, so a second notice replaces the first and gets its full time.
    noticeLeft_ = kNoticeSeconds;
}

void LevelEditor::save() {
    if (!board_ || !currentRecord_)
        return;
    board_->saveTo(*currentRecord_);
    // Has to come before database_.save, which replaces the file being copied. A failed backup
    // does not stop the save; it only changes the notice.
    const bool kept = keepBackup();
    if (database_.save()) {
        // Cleared only on success, so after a failed save quitting still asks.
        unsaved_ = false;
        showNotice(kept ? editorText(u"editor_SavedKept", u"Saved. The previous file is kept as levels.bak")
                        : editorText(u"editor_Saved", u"Saved"));
    }
    refreshPanels();
    // refreshPanels may have changed the board, so the snapshot is taken again. The undo steps
    // themselves are kept across a save.
    if (lastState_)
        board_->saveTo(*lastState_);
}

void LevelEditor::load() {
    if (!board_)
        return;
    const uint32_t n = levelBox_ ? levelBox_->value() : 0;
    // Levels are typed from 1. For an empty or missing number n is 0, and the unsigned 0 - 1 wraps
    // to 4294967295, which the same comparison refuses. With 50 levels, 1 to 50 pass.
    if (n - 1 < database_.count()) {
        // Every board item is about to go: nothing may stay selected.
        resetTool();
        // Reads the levels from the file again, so unsaved changes to the records are dropped. The
        // record pointer is fetched afterwards, from the reloaded database.
        database_.load();
        currentRecord_ = database_.record(n - 1);
        board_->loadForEdit(*currentRecord_);
        currentIndex_ = n - 1;
        refreshPanels();
        // The steps belong to the board shown before; undoing into them would put that level's
        // items into this one.
        forgetHistory();
        unsaved_ = false;
        return;
    }
    showNumber(levelBox_, currentIndex_ + 1);
    messageBox(editorText(u"editor_InvalidLevelIndex", u"Invalid index of the level"),
               editorText(u"editor_CaptionError", u"Error"));
}

void LevelEditor::pasteParameters() {
    if (!rememberedRecord_ || !currentRecord_ || !board_)
        return;
    const LevelRecord& from = *rememberedRecord_;
    LevelRecord& to = *currentRecord_;
    // The values go into both record and board because refreshPanels reads the colour count from
    // the record but the other values from the board.
    to.time = from.time;
    to.freezeTime = from.freezeTime;
    to.colourCount = from.colourCount;
    std::copy(std::begin(from.bonusWeights), std::end(from.bonusWeights), std::begin(to.bonusWeights));
    to.bonusIntervalMin = from.bonusIntervalMin;
    to.bonusIntervalMax = from.bonusIntervalMax;
    board_->setLevelTime(float(from.time));
    board_->setFreezeTime(from.freezeTime);
    board_->setBonusWeights(from.bonusWeights);
    board_->setBonusInterval(from.bonusIntervalMin, from.bonusIntervalMax);
    refreshPanels();
    // Comes after refreshPanels, which resets the tool. The copied items are added only while the
    // select tool is in hand; the parameters are taken over in either case.
    if (DefaultMouseHandler* s = selectTool())
        s->pasteClipboard();
    // Each Shift+A serves one paste; until the next one, Shift+V does nothing.
    rememberedRecord_ = nullptr;
}

void LevelEditor::commitInterval(std::u16string_view t) {
    // A value that could not be read stays 0, and the pair is handed to the board at the end in
    // each case: "5, 10" sets 5 and 10, "5," sets 5 and 0 without a message, and "5" sets the same
    // after the message about the comma.
    uint32_t values[2] = {0, 0};
    size_t i = 0;
    auto skipSpaces = [&] {
        while (i < t.size() && t[i] == u' ')
            ++i;
    };
    // Returns false without touching v when there is no digit at i; otherwise it leaves i behind
    // the last digit.
    auto number = [&](uint32_t& v) {
        if (i >= t.size() || !isDigit(t[i]))
            return false;
        v = 0;
        while (i < t.size() && isDigit(t[i]))
            v = v * 10 + uint32_t(t[i++] - u'0');
        return true;
    };
    skipSpaces();
    if (!number(values[0])) {
        messageBox(editorText(u"editor_ExpectedValue", u"Expected a param value"),
                   editorText(u"editor_CaptionError", u"Error"), MessageIcon::Warning);
    } else if (i >= t.size() || t[i] != u',') {
        messageBox(
            editorText(u"editor_ExpectedComma", u"Expected ',' after $Count param", {{u"$Count", u"1"}}),
            editorText(u"editor_CaptionError", u"Error"), MessageIcon::Error);
    } else {
        ++i;
        skipSpaces();
        if (i < t.size() && !number(values[1]))
            messageBox(editorText(u"editor_ExpectedValue", u"Expected a param value"),
                       editorText(u"editor_CaptionError", u"Error"), MessageIcon::Warning);
    }
    board_->setBonusInterval(values[0], values[1]);
}

void LevelEditor::commitWeights(std::u16string_view t) {
    uint32_t w[BonusKindCount];
    // Starting from the present weights lets a shorter list change only its first entries: "10,
    // 20" sets the first two and keeps the other four.
    std::copy(board_->bonusWeights(), board_->bonusWeights() + BonusKindCount, w);
    size_t i = 0;
    int count = 0;
    bool sixth = false;
    auto skipSpaces = [&] {
        while (i < t.size() && t[i] == u' ')
            ++i;
    };
    while (i < t.size()) {
        skipSpaces();
        if (i >= t.size() || !isDigit(t[i])) {
            messageBox(editorText(u"editor_ExpectedValue", u"Expected a param value"),
                       editorText(u"editor_CaptionError", u"Error"), MessageIcon::Warning);
            break;
        }
        uint32_t v = 0;
        while (i < t.size() && isDigit(t[i]))
            v = v * 10 + uint32_t(t[i++] - u'0');
        w[count] = v;
        // Applied after each number, so the weights read before a mistake remain in force. In "10,
        // 20, x" the 10 and the 20 count; then the x is reported, followed by the message that 2
        // of 6 were set.
        board_->setBonusWeights(w);
        ++count;
        skipSpaces();
        // Stopping at the last kind also keeps count within w; text after it draws only a warning.
        if (count == BonusKindCount) {
            sixth = true;
            break;
        }
        if (i < t.size() && t[i] == u',') {
            ++i;
            continue;
        }
        // The end of the text after a number is not a syntax error; the message about the number
        // of params covers a short list.
        if (i >= t.size())
            break;
        messageBox(editorText(u"editor_ExpectedComma", u"Expected ',' after $Count param",
                              {{u"$Count", formatU16(u"%d", count)}}),
                   editorText(u"editor_CaptionError", u"Error"), MessageIcon::Error);
        break;
    }
    if (sixth) {
        skipSpaces();
        if (i < t.size())
            messageBox(editorText(u"editor_ParsedRestIgnored",
                                  u"All the params were successfully parsed; the end of the line is ignored"),
                       editorText(u"editor_CaptionWarning", u"Warning"), MessageIcon::Warning);
        return;
    }
    if (count < int(BonusKindCount))
        messageBox(editorText(u"editor_OnlySomeParams", u"Only $Count of $Total params were set up",
                              {{u"$Count", formatU16(u"%d", count)},
                               {u"$Total", formatU16(u"%d", int(BonusKindCount))}}),
                   editorText(u"editor_CaptionWarning", u"Warning"), MessageIcon::Warning);
}

// The sizes and rims the random fill may use, as checked; false (after saying so) when
// either has none.
bool LevelEditor::randomChoices(std::vector<uint32_t>& sizes, std::vector<uint32_t>& rims) {
    // The index is the value collected. Both lists are appended to, so the caller passes them
    // empty; true promises that neither is empty, which the draws with % in the random fill rely
    // on.
    for (uint32_t s = 0; s < 3; ++s)
        if (sizeChecks_[s] && sizeChecks_[s]->checked())
            sizes.push_back(s);
    if (sizes.empty()) {
        messageBox(editorText(u"editor_NoSize", u"At least one of the sizes must be enabled"),
                   editorText(u"editor_CaptionError", u"Error"), MessageIcon::Warning);
        return false;
    }
    for (uint32_t r = 0; r < 3; ++r)
        if (rimChecks_[r] && rimChecks_[r]->checked())
            rims.push_back(r);
    if (rims.empty()) {
        messageBox(editorText(u"editor_NoRimType", u"At least one of the rim types must be enabled"),
                   editorText(u"editor_CaptionError", u"Error"), MessageIcon::Warning);
        return false;
    }
    return true;
}

// With spheres on the board, asks whether they go first; false when the fill is cancelled.
bool LevelEditor::clearForRandomFill() {
    bool any = false;
    for (const Ball* b : board_->slots())
        any = any || b;
    if (!any)
        return true;
    const MessageAnswer a =
        messageBox(editorText(u"editor_RandomizeDelete", u"Удалить уже имеющиеся на поле шарики?"),
                   editorText(u"editor_CaptionRandomize", u"Randomize?"), MessageIcon::Information,
                   MessageButtons::YesNoCancel);
    if (a == MessageAnswer::Cancel)
        return false;
    // "No" also returns true, but leaves the spheres in place, and the fill then looks for room
    // between them.
    if (a == MessageAnswer::Yes) {
        resetTool();
        // Collected first and removed afterwards, so that the slots do not change while they are
        // being walked.
        std::vector<Entity*> doomed;
        for (Ball* b : board_->slots())
            if (b)
                doomed.push_back(b);
        for (Entity* e : doomed)
            board_->removeItem(e);
    }
    return true;
}

// A free spot for a sphere of one of the sizes, keeping distance d from every item: five
// sizes drawn, thirty spots tried for each.
bool LevelEditor::findRandomSpot(const std::vector<uint32_t>& sizes, float d, uint32_t& size, float& x,
                                 float& y) const {
    bool found = false;
    for (int attempt = 0; attempt < 5 && !found; ++attempt) {
        // A new size for each attempt gives a crowded board another chance with a smaller sphere.
        // sizes must not be empty, and size, x and y are overwritten even if no spot is found.
        size = sizes[randomU32() % sizes.size()];
        const float big = editorBallRadius(size) + d;
        for (int spot = 0; spot < 30 && !found; ++spot) {
            const uint32_t u = randomU32();
            const uint32_t v = randomU32();
            // Centres fall on whole pixels: x from 27 to 27 + 595 = 622, y from 27 to 27 + 545 =
            // 572.
            x = float(27 + v % 596);
            y = float(27 + u % 546);
            bool taken = false;
            for (const Ball* b : board_->slots()) {
                if (!b)
                    continue;
                // Compares squared distances, which saves the root. With radii of 20 and 15 and a
                // distance of 5 the reach is 40: centres 39 apart collide, while exactly 40 is
                // free.
                const float reach = big + b->radius();
                if ((b->x() - x) * (b->x() - x) + (b->y() - y) * (b->y() - y) < reach * reach)
                    taken = true;
            }
            // Obstacles of both kinds are tested with one common radius in place of a sphere's
            // own.
            const float reach = big + kObstacleReach;
            auto near = [&](float bx, float by) {
                return (bx - x) * (bx - x) + (by - y) * (by - y) < reach * reach;
            };
            for (const auto* b : board_->barriers())
                taken = taken || near(b->x(), b->y());
            for (const auto* b : board_->invBarriers())
                taken = taken || near(b->x(), b->y());
            found = !taken;
        }
    }
    return found;
}

void LevelEditor::randomize() {
    if (!board_)
        return;
    std::vector<uint32_t> sizes, rims;
    // Both questions come before any change by the fill itself; the spheres go only once the
    // choices are known to be usable.
    if (!randomChoices(sizes, rims) || !clearForRandomFill())
        return;
    const uint32_t countValue = countBox_ ? countBox_->value() : 0;
    // An empty box or a 0 means the count from the settings, with a negative setting taken as 0.
    const uint32_t wanted = countValue > 0 ? countValue : uint32_t(std::max(0, setting(Setting::NumBalls)));
    if (wanted == 0)
        return;
    const float d = float(setting(Setting::MinRandomizeDistance));
    uint32_t placed = 0, misses = 0, tries = 0;
    // Ends after ten misses in a row, which is taken as a full board, or after as many tries as
    // spheres wanted. Misses use up tries: 30 wanted with 4 scattered misses gives 26 spheres and
    // the message below.
    while (misses < 10) {
        uint32_t size = 0;
        float x = 0.0f, y = 0.0f;
        if (findRandomSpot(sizes, d, size, x, y)) {
            BallRecord r;
            r.x = x;
            r.y = y;
            r.size = size;
            r.colour = kRandomColour;
            r.rim = RimNone;
            Ball* b = board_->addBallForEdit(r);
            // Each sphere draws its rim separately from the checked ones, replacing the RimNone it
            // was created with.
            b->setRim(rims[randomU32() % rims.size()]);
            ++placed;
            misses = 0;
        } else {
            ++misses;
        }
        if (++tries >= wanted)
            break;
    }
    if (placed < wanted)
        messageBox(
            editorText(u"editor_OnlySomeBalls",
                       u"Only $Placed of the desired $Wanted balls have been generated",
                       {{u"$Placed", formatU16(u"%u", placed)}, {u"$Wanted", formatU16(u"%u", wanted)}}),
            editorText(u"editor_CaptionWarning", u"Warning"), MessageIcon::Warning);
}

void LevelEditor::exportLevels() {
    std::vector<const LevelRecord*> records;
    // Exports the records as the database holds them. The board is not written back here, so edits
    // to its items take part once a save has put them into the record.
    for (uint32_t i = 0; i < database_.count(); ++i)
        records.push_back(database_.record(i));
    exportToFlash(records, host_.levelSinkPort());
}

} // namespace lv
