#pragma once
// What a level context asks of the screen that plays its level.
namespace lv {

struct LevelRecord;

class LevelContextFeedback {
public:
    virtual ~LevelContextFeedback() = default;
    virtual void restartLevel() = 0;
    // Closes the open dialog, brings the board back if it was away, then lets the
    // context go on after its results.
    virtual void closeDialogAndContinue() = 0;
    // The board as it was put away while it is away, else null (the live board counts).
    virtual const LevelRecord* getPausedBoard() const = 0;
    // The board as it stands, written into a fresh record; false when there is none.
    virtual bool saveLiveBoard(LevelRecord& out) const = 0;
};

} // namespace lv
