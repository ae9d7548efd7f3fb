#pragma once
// The players list: every profile on its own row, with add, rename, delete, OK and
// Cancel. Names are asked for and deletions confirmed in the screen's question box,
// over this dialog; OK makes the chosen row the current player.
#include "screens/dialogs/ModalDialog.h"

#include <functional>
#include <string>
#include <string_view>

namespace lv {

class NameEntryDialog;
class QuestionBox;
class mGUIListBox;
class mGUIWindowFrame;

class PlayersDialog final : public ModalDialog {
public:
    enum WidgetId : int32_t {
        kAdd = 31,
        kRename = 32,
        kDelete = 33,
        kOk = 34,
        kCancel = 35,
        kList = 37, // selects by itself
    };
    // The list shows every profile on its own row.
    static constexpr uint32_t kMaxProfiles = 14;

    // What the dialog asks of its screen.
    class Host {
    public:
        virtual QuestionBox& showQuestion(std::u16string_view textKey, std::u16string_view firstKey,
                                          std::u16string_view secondKey, bool centred,
                                          std::u16string_view text) = 0;
        virtual QuestionBox& showMessage(std::u16string_view textKey, std::u16string_view captionKey) = 0;
        virtual NameEntryDialog& showNameEntry(std::u16string_view name, std::u16string_view promptKey) = 0;
        virtual void closeQuestion() = 0;
        // The current player or a name changed: the screen shows it.
        virtual void playerChanged() = 0;
        // The last profile went (the dialog has closed): a first one is needed.
        virtual void noPlayersLeft() = 0;

    protected:
        ~Host() = default;
    };

    explicit PlayersDialog(Host& host) : host_(host) {}

    GUIWindow& open(GUIWindowStack& stack, uint32_t layerBase);
    mGUIListBox* list() const { return isOpen() ? list_ : nullptr; }
    // A new profile's row, chosen; nothing while the dialog is closed.
    void addRow(uint32_t index);

private:
    void clicked(int32_t id) override;
    // The frame reaches down to its lowest row or button.
    void fitFrame();
    void addPlayer();
    void addPlayerWith(std::u16string_view name);
    bool createFromEntry();
    void renamePlayer();
    void renamePlayerWith(uint32_t index, std::u16string_view name);
    bool renameFromEntry(uint32_t index);
    void deletePlayer();
    bool deleteProfileAt(uint32_t index);
    // The name is taken: say so; the box's OK asks again as `again` does.
    void nameTaken(std::u16string typed, std::function<void()> again);
    void confirm();
    void cancel();

    Host& host_;
    NameEntryDialog* entry_ = nullptr;
    mGUIListBox* list_ = nullptr;
    mGUIWindowFrame* frame_ = nullptr;
    // The name last refused as taken, for the entry that opens again.
    std::u16string name_;
};

} // namespace lv
