/*
 * Finds, collects and removes saved games, and passes a finished level's result on to the high
 * scores. Every path is built on savedGameFolder, so a change of current player or of the override
 * redirects all later calls. collectSavedGame fills the structure from a context, its board and,
 * for the adventure, the tutorial queue; restoreTutorialQueue feeds those ids back through the
 * same block layout, a count followed by the ids.
 */
#include "contexts/SavedGames.h"

#include "board/LevelRecord.h"
#include "contexts/LevelContext.h"
#include "contexts/LevelContextFeedback.h"
#include "data/ByteReader.h"
#include "data/ByteWriter.h"
#include "data/MemoryStream.h"
#include "data/PlayerFile.h"
#include "platform/Text.h"
#include "players/HighScoresManager.h"
#include "players/UserProfile.h"
#include "players/UserProfileManager.h"
#include "tutorial/TutorialManager.h"

#include <system_error>

namespace lv {
namespace {

// A function-local static is built on first use, so it does not depend on the order in which other
// globals are initialised.
std::filesystem::path& folderOverride() {
    static std::filesystem::path folder;
    return folder;
}

} // namespace

// The override wins, then the current player's folder. Without a profile manager the result is
// relative to the working directory.
std::filesystem::path savedGameFolder() {
    if (!folderOverride().empty())
        return folderOverride();
    const UserProfileManager* profiles = UserProfileManager::instance();
    if (!profiles)
        return "profiles";
    if (const UserProfile* current = profiles->currentProfile())
        return current->folder();
    // Without a player the games go beside the profiles.
    return profiles->profilesFolder();
}

void setSavedGameFolder(const std::filesystem::path& folder) {
    folderOverride() = folder;
}

std::u16string savedGamePath(const char16_t* name) {
    return fromUtf8((savedGameFolder() / toUtf8(name)).string());
}

// With the error code overload, a missing or unreachable file gives false instead of throwing.
bool savedGameExists(const char16_t* name) {
    std::error_code ec;
    return std::filesystem::is_regular_file(savedGameFolder() / toUtf8(name), ec);
}

// An errorCode of 0 does not prove the file is gone: it also covers a file that is kept. A file
// that was already missing counts as success.
void removeSavedGame(const char16_t* name, int& errorCode) {
    errorCode = 0;
    const std::filesystem::path path = savedGameFolder() / toUtf8(name);
    // A saved game that could not be read stays for a later run that can read it.
    if (isKeptUnchanged(path))
        return;
    std::error_code ec;
    std::filesystem::remove(path, ec);
    if (ec && ec != std::errc::no_such_file_or_directory)
        errorCode = ec.value();
}

// Returns false when there is no board to save; out is then already partly filled and must not be
// written. A paused board is taken before the live one.
bool collectSavedGame(const LevelContext& context, SavedGameKind kind, SavedLevelGame& out) {
    out = SavedLevelGame();
    out.levelIndex = uint32_t(context.levelIndex());
    out.timeLeft = context.timeLeft();
    out.longestChain = context.longestChain();
    out.lowTimeMark = context.lowTimeMark() ? 1 : 0;
    out.levelTotals = context.levelTotals();
    const LevelContextFeedback* feedback = context.feedback();
    if (const LevelRecord* paused = feedback ? feedback->getPausedBoard() : nullptr)
        out.record = *paused;
    else if (!feedback || !feedback->saveLiveBoard(out.record))
        return false;
    if (kind == SavedGameKind::Adventure)
        if (const TutorialManager* tm = TutorialManager::instance()) {
            MemoryStream block;
            tm->writeLevelBlock(block);
            // The ids after the block's count.
            ByteReader in(block.bytes());
            // The count is read only to step past it; the ids run to the end of the block. The
            // words 2, 7, 9 give the ids 7 and 9.
            uint32_t id = 0;
            if (in.u32(id))
                while (in.u32(id))
                    out.tutorialIds.push_back(id);
        }
    return true;
}

void restoreTutorialQueue(const std::vector<uint32_t>& ids) {
    TutorialManager* tm = TutorialManager::instance();
    if (!tm)
        return;
    MemoryStream block;
    ByteWriter out(block);
    out.u32(uint32_t(ids.size()));
    for (uint32_t id : ids)
        out.u32(id);
    // The writes leave the position at the end, so it goes back to the start for reading.
    block.seek(0, 0);
    // An id the manager does not know (a damaged file) empties the queue.
    if (!tm->readLevelBlock(block)) {
        // Four zero bytes are a count of 0, which is a block without ids.
        MemoryStream empty(std::string(4, '\0'));
        tm->readLevelBlock(empty);
    }
}

// A negative index is refused before the cast, which would turn -1 into a huge level number.
void recordLevelResult(const LevelContext& context) {
    HighScoresManager* scores = HighScoresManager::instance();
    const LevelRecord* record = context.levelRecord();
    if (!scores || !record || context.levelIndex() < 0)
        return;
    scores->recordLevelResult(uint32_t(context.levelIndex()),
                              HighScoresManager::timeSpent(record->time, context.timeLeft()),
                              context.levelTotals(), context.longestChain());
}

void saveProfiles() {
    if (UserProfileManager* profiles = UserProfileManager::instance())
        profiles->saveProfileList(true);
}

} // namespace lv
