#pragma once
// What a level is played for: the adventure, quick play or the editor's test play.
// The screen that starts a level builds a context and hands it to
// GameManager::startLevel, which owns it from then on; the level play state reads what
// to play from it and calls it back when the player restarts, leaves or wins. The
// context also carries what a saved game keeps: the time left, the longest chain, the
// level's resource totals.
#include "board/BoardTypes.h"

#include <cstdint>
#include <memory>
#include <string>

namespace lv {

struct LevelRecord;
class GUIWindow;
class LevelContextFeedback;

class LevelContext {
public:
    static constexpr size_t kMaxTitle = 63;

    virtual ~LevelContext();
    LevelContext(const LevelContext&) = delete;
    LevelContext& operator=(const LevelContext&) = delete;

    // A context without a level to play is refused by startLevel.
    bool isValid() const { return levelRecord_ != nullptr; }

    virtual void restartLevel() = 0;
    // Writes the saved game; unless keepState, goes back to the screen the level came from.
    virtual void leaveLevel(bool keepState) = 0;
    virtual void levelCompleted() = 0;
    // The results dialog; the level screen owns it from then on.
    virtual std::unique_ptr<GUIWindow> createResultsDialog() = 0;
    virtual void continueAfterResults() = 0;
    // The time ran out and the player gives up this attempt: back to the screen the
    // level came from, keeping nothing of it (no saved game, no totals, no played day).
    virtual void leaveLostLevel() = 0;
    // The text key of the button that does so.
    virtual const char16_t* lostLevelLeaveKey() const = 0;

    // The level the tutorials schedule their lessons for; -1 outside the adventure.
    virtual int32_t tutorialLevel() const { return -1; }
    // BoardEnvironment::dwellers for the level's board: the perks of the land's characters.
    virtual uint32_t boardDwellers() const { return 0; }

    const LevelRecord* levelRecord() const { return levelRecord_; }
    const std::u16string& title() const { return title_; }
    ResourceSet& levelTotals() { return levelTotals_; }
    const ResourceSet& levelTotals() const { return levelTotals_; }
    float timeLeft() const { return timeLeft_; }
    uint32_t longestChain() const { return longestChain_; }
    bool lowTimeMark() const { return lowTimeMark_ != 0; }
    // What the level screen hands back when the level stops or ends.
    void storeProgress(float timeLeft, uint32_t longestChain, bool lowTimeMark);
    LevelContextFeedback* feedback() const { return feedback_; }
    void setFeedback(LevelContextFeedback* feedback) { feedback_ = feedback; }
    int32_t background() const { return background_; }
    int32_t levelIndex() const { return levelIndex_; }
    bool ownsRecord() const { return ownedRecord_ != nullptr; }

protected:
    LevelContext();
    // At most kMaxTitle characters are kept.
    void setTitle(std::u16string_view title);
    // A record read from a saved game: the context keeps it.
    void adoptRecord(std::unique_ptr<LevelRecord> record);
    void useRecord(const LevelRecord* record) { levelRecord_ = record; }

    std::u16string title_;
    ResourceSet levelTotals_;
    const LevelRecord* levelRecord_ = nullptr;
    std::unique_ptr<LevelRecord> ownedRecord_;
    float timeLeft_ = 0.0f;
    uint32_t longestChain_ = 0;
    uint8_t lowTimeMark_ = 0;
    LevelContextFeedback* feedback_ = nullptr;
    int32_t background_ = 0;
    int32_t levelIndex_ = 0;
};

} // namespace lv
