#pragma once
// The high-score table: the finished games, then the built-in players up to the
// table's rows, each with its days and its gold and gems; the columns sort themselves.
#include "screens/dialogs/ModalDialog.h"

namespace lv {

class mGUITable;

class HighScoresDialog final : public ModalDialog {
public:
    enum WidgetId : int32_t { kClose = 36 };

    // highlightCurrent: the current player's row stands out (after a finished game).
    GUIWindow& open(GUIWindowStack& stack, uint32_t layerBase, bool highlightCurrent);
    mGUITable* table() const { return isOpen() ? table_ : nullptr; }

private:
    void clicked(int32_t id) override;

    mGUITable* table_ = nullptr;
};

} // namespace lv
