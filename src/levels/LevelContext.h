#pragma once
// What a level is played for: the adventure, quick play or the editor's test play.
// The screen that starts a level builds a context and hands it to
// GameManager::startLevel, which owns it from then on; the level play state reads what
// to play from it and calls it back when the player restarts, leaves or wins.
namespace lv {

struct LevelRecord;
class mGUIWindow;

class LevelContext {
public:
    virtual ~LevelContext() = default;
    LevelContext(const LevelContext&) = delete;
    LevelContext& operator=(const LevelContext&) = delete;

    // A context without a level to play is refused by startLevel.
    bool isValid() const { return levelRecord_ != nullptr; }

    virtual void restartLevel() = 0;
    // Writes the saved game; unless keepState, goes back to the screen the level came from.
    virtual void leaveLevel(bool keepState) = 0;
    virtual void levelCompleted() = 0;
    virtual mGUIWindow* createResultsDialog() = 0;
    virtual void continueAfterResults() = 0;

protected:
    LevelContext() = default;

    LevelRecord* levelRecord_ = nullptr;
};

} // namespace lv
