/*
 * Fills the high-score window when it is opened: finished games and built-in players are gathered
 * into plain rows, seven columns are measured out, and the rows are copied cell by cell into a
 * table widget. The scores are read once per opening, so a later change shows up the next time the
 * window is opened. Without one of the managers the rows it would supply are left out.
 */
#include "screens/mainmenu/HighScoresDialog.h"

#include "data/Titles.h"
#include "graphics/Font.h"
#include "players/HighScoresManager.h"
#include "players/UserProfile.h"
#include "players/UserProfileManager.h"
#include "screens/dialogs/DialogLayout.h"
#include "ui/GUIWindow.h"
#include "ui/GUIWindowStyle.h"
#include "ui/UiResources.h"
#include "ui/mGUIStaticSprite.h"
#include "ui/mGUITable.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace lv {

using namespace dialog;

namespace {

// The amounts follow the order of kResourceHeaders: gold at index 0, then the four gems.
struct Row {
    std::u16string name;
    uint32_t days;
    uint32_t amounts[5];
};

// Players, days, then Gold to Diamond, each headed by its icon and its word.
std::vector<mGUITable::Column> columns() {
    static constexpr float kWidths[7] = {150, 60, 100, 95, 95, 95, 95};
    static constexpr const char16_t* kResourceHeaders[5] = {u"HighScoresGold", u"HighScoresRuby",
                                                            u"HighScoresSapphire", u"HighScoresEmerald",
                                                            u"HighScoresDiamond"};
    std::vector<mGUITable::Column> columns(7);
    // The table's left edge. The widths add up to 690, so the columns start 345 left of kCentreX,
    // and the first two are centred 75 and 180 from there. The sum repeats kWidths: change both
    // together or the table leaves the middle.
    float x = kCentreX - (150 + 60 + 100 + 95 + 95 + 95 + 95) / 2.0f;
    for (size_t c = 0; c < 7; ++c) {
        columns[c].x = x + kWidths[c] / 2.0f;
        x += kWidths[c];
    }
    columns[0].kind = mGUITable::ColumnKind::Text;
    columns[0].header = title(u"Players");
    columns[1].kind = mGUITable::ColumnKind::Number;
    columns[1].header = title(u"Days");
    for (size_t r = 0; r < 5; ++r) {
        columns[2 + r].kind = mGUITable::ColumnKind::Number;
        columns[2 + r].header = title(kResourceHeaders[r]);
        columns[2 + r].headerIconId = r == 0 ? uires::kCoin : uires::kGems;
        // The gems share one sheet with a row each, so ruby (r = 1) takes row 0 and diamond (r =
        // 4) row 3.
        columns[2 + r].headerIconRow = r == 0 ? 0 : uint32_t(r - 1);
    }
    return columns;
}

std::vector<Row> rows() {
    std::vector<Row> rows;
    // Finished games are not cut off here: twelve of them give twelve rows and no built-in player,
    // while four leave room for up to six.
    if (const HighScoresManager* scores = HighScoresManager::instance())
        for (const FinishedGame& game : scores->finishedGames()) {
            Row row{game.name, game.days, {}};
            for (size_t r = 0; r < 5; ++r)
                row.amounts[r] = game.resources[uint32_t(r)];
            rows.push_back(row);
        }
    // The built-in players fill the table up to ten rows.
    if (const UserProfileManager* players = UserProfileManager::instance()) {
        const auto& builtIn = players->builtInPlayers();
        for (size_t i = 0; i < builtIn.size() && rows.size() < mGUITable::kMaxVisibleRows; ++i) {
            // Player numbers start at 1 while the list starts at 0, so entry 0 takes the name of
            // player 1.
            Row row{players->getPlayerName(uint32_t(i + 1)), builtIn[i].days, {}};
            for (size_t r = 0; r < 5; ++r)
                row.amounts[r] = builtIn[i].resources[r];
            rows.push_back(row);
        }
    }
    return rows;
}

} // namespace

GUIWindow& HighScoresDialog::open(GUIWindowStack& stack, uint32_t layerBase, bool highlightCurrent) {
    GUIWindow& w = openWindow(stack, layerBase);
    const mGUIWidget* frame = addWindowFrame(w, GUIWindowStyle::Huge, kCentreX, kCentreY);
    const float half = halfHeight(frame);
    // Taking off half the frame's height ties the title to the frame's top edge, whatever the
    // height of the frame art.
    const float titleY = 343.0f - half;
    addTitle(w, titleY, u"HighScoresTitle");
    const std::vector<Row> shown = rows();
    // The header line's middle half a row below the table's top edge, and lower when the
    // heading's sorters would otherwise reach into the title.
    const std::vector<mGUITable::Column> table = columns();
    const Font* titleFont = gui::font(uires::kInGameFontBig);
    const float titleBottom = titleY + (titleFont ? float(titleFont->cellHeight()) * 0.5f : 0.0f);
    constexpr float kBelowTitle = 4.0f;
    const float headerY = std::max(
        398.0f - half + mGUITable::kRowPitch / 2.0f,
        std::ceil(titleBottom + kBelowTitle + mGUITable::headingRise(uires::kBuildMenuTextFont, table)));
    // The pointer is null when the window does not take the table; the title and the close button
    // are still there then.
    table_ = w.accepted(w.add<mGUITable>(headerY, uires::kBuildMenuTextFont, table, uint32_t(shown.size())));
    if (table_) {
        for (uint32_t i = 0; i < shown.size(); ++i) {
            table_->setText(i, 0, shown[i].name);
            table_->setNumber(i, 1, shown[i].days);
            for (uint32_t r = 0; r < 5; ++r)
                table_->setNumber(i, 2 + r, shown[i].amounts[r]);
        }
        const UserProfileManager* players = UserProfileManager::instance();
        if (highlightCurrent && players && players->currentProfile())
            table_->setHighlightRow(players->currentProfile()->name());
    }
    addDialogButton(w, kClose, u"HighScoresCloseButton", u"button_close");
    setKeys(kClose, kClose);
    return w;
}

void HighScoresDialog::clicked(int32_t id) {
    // The column headers sort the table themselves (ids from mGUITableSorter::kFirstId).
    if (id == kClose)
        finish();
}

} // namespace lv
