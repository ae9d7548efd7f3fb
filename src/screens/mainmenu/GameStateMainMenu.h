#pragma once
// The title screen: four menu buttons, the player corner, and the dialogs reached from
// them (options, credits, players, name entry, high scores, question and message
// boxes). Up to three windows are open, bottom to top: the screen's own, a dialog and a
// question box; mouse input reaches only the top one, so dialogs are modal. Windows
// closed from their own click are retired by the window stack, and screen switches
// asked for from a click are queued with the manager, so no window is destroyed while
// its own call is running. Behind it the adventure land is drawn in every mode; its own
// modes (the land view and build mode) are the LandScreen's, which uses these windows.
#include "contexts/GameState.h"
#include "contexts/ScreenHost.h"
#include "contexts/ScreenServices.h"
#include "ui/GUIWindowStack.h"
#include "ui/mGUIWidgetEventListener.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace lv {

class GUIWindow;
class LandScreen;
class mGUICheckbox;
class mGUIEditBox;
class mGUIListBox;
class mGUITable;
class mGUIWindowFrame;

class GameStateMainMenu : public GameState, public mGUIWidgetEventListener {
public:
    // Widget ids, as the click handler knows them.
    enum : int32_t {
        kIdMenuFrame = 2,
        kIdAdventure = 3,
        kIdQuickPlay = 4,
        kIdOptions = 5,
        kIdExit = 6,
        kIdWelcome = 7,
        kIdChangePlayer = 8, // the corner's frame and its button
        kIdGoblet = 9,
        kIdPartnerLogo = 10,
        kIdCompanyLogo = 11,
        kIdFullscreen = 24,
        kIdQuickCursor = 25,
        kIdMusicVolume = 26,
        kIdSoundVolume = 27,
        kIdCredits = 28,
        kIdOptionsClose = 29,
        kIdCreditsClose = 30,
        kIdAddPlayer = 31,
        kIdRenamePlayer = 32,
        kIdDeletePlayer = 33,
        kIdPlayersOk = 34,
        kIdPlayersCancel = 35,
        kIdHighScoresClose = 36,
        kIdSharpPixels = 23,
        kIdPlayersList = 37, // selects by itself
        kIdQuestionFirst = 41,
        kIdQuestionSecond = 42,
        kIdLanguage = 64, // past the land's markers (LandScreen ids up to 62)
    };
    enum class DialogKind {
        None = 0,
        Options = 3,
        Credits = 4,
        PlayersList = 5,
        Build = 6, // the land's dialogs
        StructureInfo = 7,
        CharacterMessage = 8,
        HighScores = 100
    };
    // Layer bases of the three windows.
    static constexpr uint32_t kBaseLayer = 2;
    static constexpr uint32_t kDialogLayer = 4;
    static constexpr uint32_t kQuestionLayer = 6;
    static constexpr float kMaxFps = 40.0f;
    // The players list shows every profile on its own row.
    static constexpr uint32_t kMaxProfiles = 14;
    // A question box's button handler; true closes the box.
    using Handler = std::function<bool()>;

    GameStateMainMenu(ScreenHost& host, const ScreenServices& services);
    ~GameStateMainMenu() override;

    void onMouseMove(int x, int y) override;
    void onLButtonDown(int x, int y) override;
    void onLButtonUp(int x, int y) override;
    void onKeyDown(uint32_t virtualKey) override;
    void pointerTargets(std::vector<PointerPoint>& out) const override;
    void onChar(char16_t character) override;
    void onDisplayModeChanged() override;
    void onResourcesLoaded() override {}
    void activate(GameState* previous) override;
    void deactivate(GameState* next) override;
    void onResume() override;
    void update(float dt) override;

    void onClick(int32_t id) override { GUI_onClick(id); }
    void onValueChanged(int32_t id, float value) override;
    void GUI_onClick(int32_t id);

    // The question box (text and captions are text keys); both handlers are cleared.
    // The text is the key's, or `text` when one is given (the key still names the box).
    void showQuestion(std::u16string_view textKey, std::u16string_view firstKey,
                      std::u16string_view secondKey, bool centred, std::u16string_view text = {});
    // One button (41) that closes the box.
    // The box shows `text` when given, else the text of textKey; textKey names the box.
    void showMessage(std::u16string_view textKey, std::u16string_view captionKey,
                     std::u16string_view text = {});
    void setFirstHandler(Handler h) { first_ = std::move(h); }
    void setSecondHandler(Handler h) { second_ = std::move(h); }

    GUIWindow* baseWindow() const { return base_; }
    GUIWindow* dialogWindow() const { return dialog_; }
    GUIWindow* questionWindow() const { return question_; }
    DialogKind dialogKind() const { return dialogKind_; }
    // The text key the open question box shows (empty with none).
    const std::u16string& questionText() const { return questionText_; }
    // The words the question box shows (its key's text, or the text it was given).
    const std::u16string& questionShownText() const { return questionShown_; }
    mGUIEditBox* editBox() const { return editBox_; }
    mGUIListBox* playersList() const { return playersList_; }
    mGUITable* highScoresTable() const { return table_; }
    const GUIWindowStack& windows() const { return windows_; }
    // The welcome text as the corner shows it.
    std::u16string welcomeText() const;
    // The land's modes; null in the editor, where there is no land.
    LandScreen* land() const { return land_.get(); }

private:
    ScreenHost& host_;
    ScreenServices services_;
    friend class LandScreen;
    void buildMainMenu();
    void removeMainMenu();
    void addPlayerCorner();
    void refreshPlayerCorner();
    void addLogo(int32_t id, int resource, const char16_t* key);
    void openLogoPage(const char16_t* key);

    GUIWindow* openDialog(DialogKind kind);
    void closeDialog();
    void closeQuestion();
    void clickQuestionButton(int32_t id);

    void openOptions();
    // Saves the next language as the player's choice (read at the next start).
    void nextLanguage();
    std::filesystem::path languageFolder() const;
    void openCredits();
    void openPlayersList();
    // The players frame reaches down to its lowest row or button.
    void fitPlayersFrame();
    void openHighScores(bool highlightCurrent);

    void onAdventure();
    void openAdventure();
    void onQuickPlay();
    void addPlayer();
    void renamePlayer();
    void deletePlayer();
    void playersOk();
    void playersCancel();

    // The name entry over the question box; name: what the box starts with.
    void showNameEntry(std::u16string_view name, std::u16string_view promptKey = u"EnterName");
    void addPlayerWith(std::u16string_view name);
    void renamePlayerWith(uint32_t index, std::u16string_view name);
    bool createFromEntry();
    bool renameFromEntry(uint32_t index);
    bool deleteProfileAt(uint32_t index);
    void startFirstProfileEntry();
    bool firstProfileFromEntry();
    bool firstProfileDefault();
    // The name is taken: say so; the box's OK asks again as the click `again` would.
    void nameTaken(std::u16string typed, std::function<void()> again);
    void addListRow(uint32_t index);

    void afterInput();

    GUIWindowStack windows_;
    GUIWindow* base_ = nullptr;
    GUIWindow* dialog_ = nullptr;
    GUIWindow* question_ = nullptr;
    DialogKind dialogKind_ = DialogKind::None;
    Handler first_;
    // The name last refused as taken, for the entry that opens again.
    std::u16string name_;
    std::u16string questionShown_;
    Handler second_;
    std::u16string questionText_;
    uint32_t questionSerial_ = 0;
    mGUIEditBox* editBox_ = nullptr;
    mGUIListBox* playersList_ = nullptr;
    mGUIWindowFrame* playersFrame_ = nullptr;
    mGUICheckbox* fullscreenBox_ = nullptr;
    mGUITable* table_ = nullptr;
    std::unique_ptr<LandScreen> land_;
};

} // namespace lv
