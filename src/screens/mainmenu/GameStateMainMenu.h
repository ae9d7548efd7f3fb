#pragma once
// The title screen: four menu buttons, the player corner, and the dialogs reached from
// them. Each dialog (options, credits, players, name entry, high scores, question and
// message boxes) is a class of its own whose widgets report to it; this screen hears
// only its own buttons and the land's. Up to three windows are open, bottom to top: the
// screen's own, a dialog and a question box; mouse and keys reach only the top one, so
// dialogs are modal. Windows closed from their own click are retired by the window
// stack, and screen switches asked for from a click are queued with the manager, so no
// window is destroyed while its own call is running. Behind it the adventure land is
// drawn in every mode; its own modes (the land view and build mode) are the
// LandScreen's, which uses these windows and the dialog slot.
#include "contexts/GameState.h"
#include "contexts/ScreenHost.h"
#include "contexts/ScreenServices.h"
#include "screens/dialogs/QuestionBox.h"
#include "ui/GUIWindowStack.h"
#include "ui/mGUIWidgetEventListener.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace lv {

class CreditsDialog;
class GameOptionsHost;
class GUIWindow;
class HighScoresDialog;
class LandScreen;
class ModalDialog;
class NameEntryDialog;
class OptionsDialog;
class PlayersDialog;
class mGUIEditBox;
class mGUIListBox;
class mGUITable;

class GameStateMainMenu : public GameState, public mGUIWidgetEventListener {
public:
    // The screen's own widget ids (the land's and each dialog's are their own).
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
    // A question box's button handler; true closes the box.
    using Handler = QuestionBox::Handler;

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

    // The screen's own buttons and the land's (the dialogs hear their own).
    void onClick(int32_t id) override { GUI_onClick(id); }
    void GUI_onClick(int32_t id);

    // The question box over every other window (text and captions are text keys); an
    // open one is replaced. The text is the key's, or `text` when one is given (the key
    // still names the box).
    QuestionBox& showQuestion(std::u16string_view textKey, std::u16string_view firstKey,
                              std::u16string_view secondKey, bool centred, std::u16string_view text = {});
    // One button that closes the box.
    QuestionBox& showMessage(std::u16string_view textKey, std::u16string_view captionKey,
                             std::u16string_view text = {});
    // The handlers of the open box (the question or the name entry).
    void setFirstHandler(Handler h);
    void setSecondHandler(Handler h);

    GUIWindow* baseWindow() const { return base_; }
    GUIWindow* dialogWindow() const;
    GUIWindow* questionWindow() const;
    DialogKind dialogKind() const { return dialogKind_; }
    // The text key the open question box shows (empty with none).
    const std::u16string& questionText() const;
    // The words the question box shows (its key's text, or the text it was given).
    const std::u16string& questionShownText() const;
    mGUIEditBox* editBox() const;
    mGUIListBox* playersList() const;
    mGUITable* highScoresTable() const;
    OptionsDialog& optionsDialog() { return *options_; }
    const GUIWindowStack& windows() const { return windows_; }
    // The welcome text as the corner shows it.
    std::u16string welcomeText() const;
    // The land's modes; null in the editor, where there is no land.
    LandScreen* land() const { return land_.get(); }

private:
    ScreenHost& host_;
    ScreenServices services_;
    friend class LandScreen;
    class PlayersHost;
    void buildMainMenu();
    void removeMainMenu();
    void addPlayerCorner();
    void refreshPlayerCorner();
    void addLogo(int32_t id, int resource, const char16_t* key);
    void openLogoPage(const char16_t* key);

    // The dialog slot holds one dialog: one of the classes below, or a land window.
    GUIWindow* openDialog(DialogKind kind);
    void closeDialog();
    void closeQuestion();
    // The open box: the question or the name entry; null with none.
    QuestionBox* openBox() const;

    void openOptions();
    void openCredits();
    void openPlayersList();
    void openHighScores(bool highlightCurrent);

    void onAdventure();
    void openAdventure();
    void onQuickPlay();

    // The name entry over every other window; name: what the box starts with.
    NameEntryDialog& showNameEntry(std::u16string_view name, std::u16string_view promptKey = u"EnterName");
    void startFirstProfileEntry();
    bool firstProfileFromEntry();
    bool firstProfileDefault();

    void afterInput();

    GUIWindowStack windows_;
    GUIWindow* base_ = nullptr;
    // A land window in the dialog slot, or null.
    GUIWindow* dialog_ = nullptr;
    DialogKind dialogKind_ = DialogKind::None;
    std::unique_ptr<PlayersHost> playersHost_;
    std::unique_ptr<GameOptionsHost> optionsHost_;
    std::unique_ptr<OptionsDialog> options_;
    std::unique_ptr<CreditsDialog> credits_;
    std::unique_ptr<PlayersDialog> players_;
    std::unique_ptr<HighScoresDialog> highScores_;
    std::unique_ptr<QuestionBox> question_;
    std::unique_ptr<NameEntryDialog> nameEntry_;
    std::unique_ptr<LandScreen> land_;
};

} // namespace lv
