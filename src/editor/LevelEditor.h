#pragma once
// The level editor without its screen: one record of the levels database at a time on
// a real board, the 150-pixel control column at x = 650, the current board tool, the
// keys and the panels' reactions. The screen (GameStateLevelEditor) gives it input,
// draws what it produces and starts test play; tests drive it headless.
#include "board/BoardEnvironment.h"
#include "board/BoardServices.h"
#include "board/LevelCheck.h"
#include "board/LevelRecord.h"
#include "editor/EditorCanvas.h"
#include "editor/MouseHandler.h"

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace lv {

class BoardCanvas;
class DefaultMouseHandler;
class EditorFont;
class GUIComboBox;
class GUICheckBox;
class GUIEditBox;
class GUIFrame;
class GUIIcon;
class LevelsDatabase;
class SceneManager;

class EditorHost {
public:
    virtual ~EditorHost() = default;
    virtual bool keyHeld(uint32_t virtualKey) const = 0;
    virtual void beep() {}
    virtual void pointer(int& x, int& y) const = 0;
    virtual void postClose() {}
    // F9: the host saves nothing itself; the editor has written the board into the record.
    virtual void startTestPlay(uint32_t /*level*/) {}
    // The size of a picture of the registry (icons take their picture's size).
    virtual bool pictureSize(int32_t /*resource*/, int& w, int& h) const {
        w = h = 40;
        return false;
    }
    virtual uint16_t levelSinkPort() const;
    // Where "levels.autosave" goes (empty: no autosave).
    virtual std::filesystem::path autosaveFolder() const { return {}; }
};

class LevelEditor : private ToolHost {
public:
    static constexpr int kColumnLeft = 650;
    static constexpr int kColumnWidth = 150;

    LevelEditor(LevelsDatabase& database, std::vector<uint8_t>& clipboard, EditorHost& host,
                const EditorFont& font, const BoardServices& services,
                const BoardEnvironment& env = BoardEnvironment());
    ~LevelEditor() override;

    void activate();
    // testPlay: the board goes into the current record first.
    void deactivate(bool testPlay);
    bool active() const { return board_ != nullptr; }

    void onMouseMove(int x, int y);
    void onLButtonDown(int x, int y);
    void onLButtonUp(int x, int y);
    void onRButtonDown(int x, int y);
    void onRButtonUp(int x, int y);
    void onKeyDown(uint32_t key);
    void onKeyUp(uint32_t key);
    void onChar(char16_t c);

    // One frame of the rules (board, deferred tool change).
    void update(float dt);
    // The column's icons, the tool's ghost.
    void drawColumnSprites(BoardCanvas& canvas);
    void drawToolSprites(BoardCanvas& canvas);
    // The column into its canvas; the tool's figures and the crossed-out colour icons
    // into the overlay, which lies over the column's pictures.
    void drawColumn(EditorCanvas& canvas, float dt);
    void drawTool(EditorCanvas& overlay);
    // drawTool, only when something the overlay shows may have changed since the last
    // redraw (input, a tool, the board, a notice); false: the overlay is as it was.
    bool redrawToolIfChanged(EditorCanvas& overlay);
    void invalidateOverlay() { overlayStale_ = true; }

    void switchTool(std::unique_ptr<MouseHandler> tool);
    bool setColourCount(uint32_t n);
    void refreshPanels();
    // F5: the board into its record and the table to the file, the old file kept as
    // "levels.bak", with a short notice over the board.
    void save();
    void load();
    // The bot plays the board as it stands for several seeds; the outcome shows in a box.
    // F6: the level as edited is played by the bot on a worker thread; a progress line
    // shows meanwhile, the board takes no edits, and a box sums the games up.
    void checkLevel();
    bool checkRunning() const { return check_ != nullptr; }
    // Waits for a running check and shows its box.
    void finishCheck();
    void pasteParameters();
    void randomize();
    void exportLevels();
    // Ctrl+Z / Ctrl+Y: the board's previous or next state of this record.
    bool undo();
    bool redo();
    size_t undoDepth() const { return undo_.size(); }
    size_t redoDepth() const { return redo_.size(); }
    // Edits since the last save or load.
    bool unsavedChanges() const { return unsaved_; }
    // Writes "levels.autosave" now (the table with the board in its record).
    bool autosave();
    std::filesystem::path autosavePath() const;

    static constexpr size_t kUndoSteps = 200;
    static constexpr float kAutosaveSeconds = 120.0f;

    uint32_t currentIndex() const { return currentIndex_; }
    LevelRecord* currentRecord() const { return currentRecord_; }
    SceneManager* board() const { return board_.get(); }
    MouseHandler* tool() const { return tool_.get(); }
    DefaultMouseHandler* selectTool() const;
    GUIFrame* column() const { return guiRoot_.get(); }
    uint32_t chosenSize() const { return chosenSize_; }

    // The column's controls, for the screen's tests and for scripts.
    GUIEditBox* levelBox() const { return levelBox_; }
    GUIEditBox* timeBox() const { return timeBox_; }
    GUIEditBox* coloursBox() const { return coloursBox_; }
    GUIEditBox* freezeBox() const { return freezeBox_; }
    GUIEditBox* weightsBox() const { return weightsBox_; }
    GUIEditBox* intervalBox() const { return intervalBox_; }
    GUIEditBox* countBox() const { return countBox_; }
    GUIComboBox* sizeList() const { return sizeList_; }
    GUICheckBox* sizeCheck(uint32_t s) const { return sizeChecks_[s]; }
    GUICheckBox* rimCheck(uint32_t r) const { return rimChecks_[r]; }
    const std::vector<GUIIcon*>& icons() const { return icons_; }
    // The palette icon of the current tool (the pointer's for the select tool), marked.
    const GUIIcon* activeIcon() const { return activeIcon_; }
    // The confirmation shown over the board after a save, while it lasts.
    const std::u16string& notice() const { return notice_; }
    bool noticeShown() const { return noticeLeft_ > 0.0f; }
    static constexpr float kNoticeSeconds = 2.5f;

    // What the tools see of the editor (for tools made outside the palette).
    ToolHost& toolHost() { return *this; }
    // The palette's size list chose an entry.
    void chooseSize(int size) { onSizeChosen(size); }
    // Box parsers (Enter in the weights and interval boxes).
    void commitWeights(std::u16string_view text);
    void commitInterval(std::u16string_view text);

private:
    // ToolHost
    bool keyHeld(uint32_t virtualKey) const override { return host_.keyHeld(virtualKey); }
    void beep() override { host_.beep(); }
    void requestSelectTool() override { selectToolRequested_ = true; }
    void pointer(int& x, int& y) const override { host_.pointer(x, y); }
    std::vector<uint8_t>& clipboard() override { return clipboard_; }

    // The column, built for each level, in its panels from top to bottom.
    void buildColumn();
    void buildKeyHelp(GUIFrame* root);
    void buildLevelValues(GUIFrame* root);
    void buildRandomizer(GUIFrame* root);
    void buildPalette(GUIFrame* root);
    void buildObstacles(GUIFrame* root);
    void buildBonuses(GUIFrame* root);
    GUIIcon* icon(GUIFrame* parent, int32_t resource, uint32_t frame, uint32_t layer, int cap = 1 << 20);
    std::function<void()> fromIcon(GUIIcon* i, std::function<void()> choose);
    void showBoxes();
    // After an input event: a changed board becomes an undo step.
    void noteChange();
    void handleKey(uint32_t key, bool shift, bool ctrl);
    void commitTypedValues();
    bool keepBackup();
    void showNotice(std::u16string text);
    void drawNotice(EditorCanvas& overlay, const std::u16string& text) const;
    void collectCheck(bool wait);
    void reportCheck();
    void restoreState(const LevelRecord& state);
    void forgetHistory();
    void offerAutosave();
    void fitColumn();
    // The steps of the random fill.
    bool randomChoices(std::vector<uint32_t>& sizes, std::vector<uint32_t>& rims);
    bool clearForRandomFill();
    bool findRandomSpot(const std::vector<uint32_t>& sizes, float d, uint32_t& size, float& x,
                        float& y) const;
    void applyPendingTool();
    void resetTool();
    void onColourIcon(uint32_t colour);
    void onRimIcon(uint32_t rim);
    void onObstacleIcon(uint32_t kind);
    void onFreezeIcon();
    void onBonusIcon(uint32_t kind);
    void onSizeChosen(int size);
    void refreshColourMarks();
    bool hasSelection() const;
    bool underOpenList(const GUIIcon& icon) const;
    static bool inside(int x, int y) { return 0 <= x && x <= 650 && 0 <= y && y <= 600; }

    LevelsDatabase& database_;
    std::vector<uint8_t>& clipboard_;
    EditorHost& host_;
    const EditorFont& font_;
    BoardServices services_;
    BoardEnvironment env_;

    uint32_t currentIndex_ = 0;
    LevelRecord* currentRecord_ = nullptr;
    LevelRecord* rememberedRecord_ = nullptr;
    std::unique_ptr<SceneManager> board_;
    std::unique_ptr<MouseHandler> tool_;
    std::unique_ptr<MouseHandler> pendingTool_;
    bool toolCallActive_ = false;
    bool selectToolRequested_ = false;
    std::unique_ptr<GUIFrame> guiRoot_;
    uint32_t chosenSize_ = 0;

    GUIEditBox* levelBox_ = nullptr;
    GUIEditBox* timeBox_ = nullptr;
    GUIEditBox* coloursBox_ = nullptr;
    GUIEditBox* freezeBox_ = nullptr;
    GUIEditBox* weightsBox_ = nullptr;
    GUIEditBox* intervalBox_ = nullptr;
    GUIEditBox* countBox_ = nullptr;
    GUIComboBox* sizeList_ = nullptr;
    GUICheckBox* sizeChecks_[3] = {};
    GUICheckBox* rimChecks_[3] = {};
    std::vector<GUIIcon*> icons_;
    std::vector<LevelRecord> undo_;
    std::vector<LevelRecord> redo_;
    std::unique_ptr<LevelRecord> lastState_;
    bool unsaved_ = false;
    bool autosaveDirty_ = false;
    bool autosaveOffered_ = false;
    float autosaveClock_ = 0.0f;
    GUIIcon* colourIcons_[8] = {};
    GUIIcon* selectIcon_ = nullptr;
    GUIIcon* activeIcon_ = nullptr;
    GUIIcon* pendingIcon_ = nullptr;
    GUIIcon* clickedIcon_ = nullptr;
    std::u16string notice_;
    float noticeLeft_ = 0.0f;
    struct CheckJob;
    std::unique_ptr<CheckJob> check_;
    uint32_t checkShownGames_ = 0;
    std::unique_ptr<LevelCheckResult> checkReport_;
    bool overlayStale_ = true;
};

} // namespace lv
