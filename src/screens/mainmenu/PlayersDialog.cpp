/*
 * Runs the player list: adding, renaming, deleting and choosing profiles. List rows and profile
 * indices run in parallel, so a change to one must be matched in the other at once. Names and
 * confirmations are asked through boxes shown by the host, whose handlers do the work when
 * confirmed. Such a handler returns true when its box is simply done with, and false when it has
 * itself opened or closed a box. Both OK and Cancel end in cancel, which saves the list and closes
 * the dialog.
 */
#include "screens/mainmenu/PlayersDialog.h"

#include "data/Titles.h"
#include "players/UserProfile.h"
#include "players/UserProfileManager.h"
#include "screens/dialogs/DialogLayout.h"
#include "screens/mainmenu/NameEntryDialog.h"
#include "ui/GUIWindow.h"
#include "ui/GUIWindowStyle.h"
#include "ui/UiResources.h"
#include "ui/mGUIListBox.h"
#include "ui/mGUIStaticSprite.h"
#include "ui/mGUIWindowFrame.h"

#include <algorithm>

namespace lv {

using namespace dialog;

namespace {

constexpr int kTextFont = uires::kBuildMenuTextFont;

UserProfileManager* profiles() {
    return UserProfileManager::instance();
}

// A text with its "$Player" replaced by the name.
std::u16string withPlayer(std::u16string text, std::u16string_view name) {
    // Only the first "$Player" is replaced, and 7 is its length: "Delete $Player?" with Ann
    // becomes "Delete Ann?". A text without it comes back unchanged.
    const size_t at = text.find(u"$Player");
    if (at != std::u16string::npos)
        text.replace(at, 7, name);
    return text;
}

} // namespace

GUIWindow& PlayersDialog::open(GUIWindowStack& stack, uint32_t layerBase) {
    GUIWindow& w = openWindow(stack, layerBase);
    // The big frame, cut to the rows and buttons it holds (fitFrame); its top stays where
    // the whole picture's would be, so the title and the list keep their places.
    mGUIWindowFrame& frame =
        w.add<mGUIWindowFrame>(windowStyleResource(GUIWindowStyle::Big), kCentreX, 0.0f, 0.0f);
    frame.setSpan(kCentreY - frame.pictureHeight() * 0.5f, frame.pictureHeight());
    frame_ = w.accepted(frame);
    const float titleY = frameTop(frame_, 0.0f) + 42.0f;
    addTitle(w, titleY, u"playersListTitle");
    // A quarter of the frame's width, or a fixed width when the window did not take the frame.
    const float width = frame_ ? float(frame_->right() - frame_->left()) / 4.0f : 150.0f;
    const float listY = titleY + 30.0f + 7.0f * linePitch(kTextFont) + 21.0f;
    mGUIListBox& list = w.add<mGUIListBox>(kCentreX, listY, width, kTextFont);
    list.setId(kList);
    list_ = w.accepted(list);
    // Without a list there is nothing to fill, but the buttons are still added so the dialog can
    // be closed.
    if (!list_) {
    } else if (UserProfileManager* players = profiles()) {
        // Rows go in by profile index, which lets every later step use the selected row as the
        // index.
        for (uint32_t i = 0; i < players->count(); ++i)
            list_->addItem(players->profile(i)->name());
        if (players->currentProfile())
            list_->setSelected(int32_t(players->currentIndex()));
    }
    addDialogButton(w, kAdd, u"ChangePlayerButton1", u"button_add");
    addDialogButton(w, kRename, u"ChangePlayerButton2", u"button_rename");
    addDialogButton(w, kDelete, u"ChangePlayerButton3", u"button_delete");
    addDialogButton(w, kOk, u"ChangePlayerButton4", u"button_ok");
    addDialogButton(w, kCancel, u"ChangePlayerButton5", u"button_cancel");
    setKeys(kOk, kCancel);
    // Comes last because it measures the buttons and rows added above.
    fitFrame();
    return w;
}

void PlayersDialog::clicked(int32_t id) {
    switch (id) {
    case kAdd:
        addPlayer();
        break;
    case kRename:
        renamePlayer();
        break;
    case kDelete:
        deletePlayer();
        break;
    case kOk:
        confirm();
        break;
    case kCancel:
        cancel();
        break;
    default:
        break; // the list has moved its selection by itself; OK takes it
    }
}

void PlayersDialog::fitFrame() {
    GUIWindow* w = window();
    if (!frame_ || !w)
        return;
    // Down to the lowest button or the last row, whichever is lower, and the frame's
    // own border below that.
    constexpr float kBorderBelow = 48.0f;
    float bottom = 0.0f;
    for (size_t i = 0; i < w->widgetCount(); ++i) {
        const mGUIWidget* wd = w->widget(i);
        // Buttons are recognised by their id, so the ids of all five must lie between kAdd and
        // kCancel.
        if (wd->id() >= kAdd && wd->id() <= kCancel)
            bottom = std::max(bottom, float(wd->bottom()));
    }
    if (list_ && list_->itemCount() > 0) {
        // Half the row spacing reaches from a row's centre to its lower edge. With centres at 100,
        // 120 and 140 the last row ends at 150, and if no button is lower the frame ends at 198.
        const float rowHalf = (list_->rowCentreY(1) - list_->rowCentreY(0)) * 0.5f;
        bottom = std::max(bottom, list_->rowCentreY(list_->itemCount() - 1) + rowHalf);
    }
    const float top = float(frame_->top());
    frame_->setSpan(top, bottom + kBorderBelow - top);
}

void PlayersDialog::addRow(uint32_t index) {
    UserProfileManager* players = profiles();
    mGUIListBox* rows = list();
    if (!rows || !players || !players->profile(index))
        return;
    // The name is read back from the profile, and the new row is selected only if the list took
    // it.
    if (rows->addItem(players->profile(index)->name()))
        rows->setSelected(int32_t(rows->itemCount() - 1));
    fitFrame();
}

void PlayersDialog::addPlayer() {
    UserProfileManager* players = profiles();
    if (!players)
        return;
    // The limit is checked before asking, so nobody types a name that has no slot.
    if (players->count() >= kMaxProfiles) {
        host_.showMessage(u"NoSlots", u"button_ok");
        return;
    }
    addPlayerWith({});
}

// Serves both the first attempt, with an empty name, and the return after a refused one. The entry
// is remembered so that its handler can read the typed name.
void PlayersDialog::addPlayerWith(std::u16string_view name) {
    entry_ = &host_.showNameEntry(name, u"EnterName");
    entry_->setFirstHandler([this] { return createFromEntry(); });
}

// An empty name closes the entry and creates nothing. A refusal by createProfile is reported as a
// name already in use.
bool PlayersDialog::createFromEntry() {
    UserProfileManager* players = profiles();
    const std::u16string name = entry_ ? entry_->typedName() : std::u16string();
    if (name.empty() || !players)
        return true;
    if (!players->createProfile(name)) {
        nameTaken(name, [this] { addPlayerWith(name_); });
        return false;
    }
    // The new profile is taken to be the last one, which matches a row appended at the list's end.
    addRow(players->count() - 1);
    return true;
}

void PlayersDialog::renamePlayer() {
    UserProfileManager* players = profiles();
    if (!players || !list_ || list_->selected() < 0)
        return;
    const uint32_t index = uint32_t(list_->selected());
    if (const UserProfile* p = players->profile(index))
        renamePlayerWith(index, p->name());
}

void PlayersDialog::renamePlayerWith(uint32_t index, std::u16string_view name) {
    entry_ = &host_.showNameEntry(name, u"EnterNewName");
    // The index is captured now, so the rename applies to the row chosen when the entry opened.
    entry_->setFirstHandler([this, index] { return renameFromEntry(index); });
}

bool PlayersDialog::renameFromEntry(uint32_t index) {
    UserProfileManager* players = profiles();
    const std::u16string name = entry_ ? entry_->typedName() : std::u16string();
    if (name.empty() || !players)
        return true;
    if (!players->renameProfile(index, name)) {
        nameTaken(name, [this, index] { renamePlayerWith(index, name_); });
        return false;
    }
    if (mGUIListBox* rows = list())
        rows->setItem(index, players->profile(index)->name());
    // The host is told only when the current player's name changed; other names affect just the
    // list.
    if (index == players->currentIndex())
        host_.playerChanged();
    return true;
}

// The message closes back into the same entry, with the name typed still in it.
void PlayersDialog::nameTaken(std::u16string typed, std::function<void()> again) {
    QuestionBox& box = host_.showMessage(u"UniqueName", u"button_ok");
    // Kept in a member because the retry callbacks read it later, when the message is confirmed.
    name_ = std::move(typed);
    box.setFirstHandler([this, again = std::move(again)] {
        host_.closeQuestion();
        again();
        return false;
    });
}

void PlayersDialog::deletePlayer() {
    if (!list_ || list_->selected() < 0)
        return;
    const uint32_t index = uint32_t(list_->selected());
    const UserProfile* p = profiles() ? profiles()->profile(index) : nullptr;
    QuestionBox& box =
        host_.showQuestion(u"DeleteProfileConfirmation", u"button_ok", u"button_cancel", true,
                           p ? withPlayer(title(u"DeleteProfileConfirmation"), p->name()) : std::u16string());
    // Nothing is deleted until the question is confirmed; the handler keeps the index it was asked
    // about.
    box.setFirstHandler([this, index] { return deleteProfileAt(index); });
}

// The row goes together with the profile to keep the two aligned. A profile that vanished in the
// meantime just closes the question.
bool PlayersDialog::deleteProfileAt(uint32_t index) {
    UserProfileManager* players = profiles();
    if (!players || !players->profile(index))
        return true;
    if (mGUIListBox* rows = list())
        rows->removeItem(index);
    fitFrame();
    // When the current player is deleted, the one before takes over first: deleting current index
    // 2 selects 1, then removes 2. Index 0 has none before it, so no switch is made here.
    if (index == players->currentIndex() && index > 0) {
        players->selectProfile(index - 1);
        players->saveProfileList(false);
    }
    players->deleteProfile(index);
    host_.playerChanged();
    if (players->count() > 0) {
        // After deleting row 3, row 2 is selected; after deleting row 0, the row that moved up
        // into its place is.
        if (mGUIListBox* rows = list())
            rows->setSelected(index > 0 ? int32_t(index - 1) : 0);
        return true;
    }
    if (mGUIListBox* rows = list())
        rows->setSelected(-1);
    // With no profile left the dialog closes itself before the host is told, and false reports
    // that the boxes are already dealt with.
    finish();
    host_.noPlayersLeft();
    return false;
}

// With no row selected, the first is taken. It then leaves through cancel, which does the saving
// and closing.
void PlayersDialog::confirm() {
    UserProfileManager* players = profiles();
    if (players && list_) {
        const int32_t row = list_->selected() >= 0 ? list_->selected() : 0;
        if (players->selectProfile(uint32_t(row)))
            host_.playerChanged();
    }
    cancel();
}

// Does not undo additions, renames or deletions. If profiles exist but none is current, it picks
// the selected row or else the first, so the dialog does not close without a player when one could
// be chosen.
void PlayersDialog::cancel() {
    if (UserProfileManager* players = profiles()) {
        if (!players->currentProfile() && players->count() > 0) {
            const int32_t row = list_ && list_->selected() >= 0 ? list_->selected() : 0;
            players->selectProfile(uint32_t(row));
            host_.playerChanged();
        }
        players->saveProfileList(false);
    }
    finish();
}

} // namespace lv
