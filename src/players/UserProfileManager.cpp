/*
 * Keeps the list of player profiles and ties each index in it to a folder on disk and to a player
 * number in the high-score tables. Construction reads the list and picks a folder per name; the
 * first load of progress waits for postInitialize(), when the owners of the sections exist. The
 * position in profiles_ is the identity, so removing an entry shifts the later ones down, and
 * current_ and the high scores have to move in step. removeFromList() does this at once, while
 * entries dropped at startup are queued for applyStartupRenumbering().
 */
#include "players/UserProfileManager.h"

#include "data/DataScriptParser.h"
#include "data/DataScriptWriter.h"
#include "data/FileStream.h"
#include "data/GameSettings.h"
#include "data/MemoryStream.h"
#include "data/PlayerFile.h"
#include "data/Titles.h"
#include "levels/LevelsSequence.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "players/HighScoresManager.h"
#include "players/ProfileName.h"
#include "players/StatsManager.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <sys/stat.h>
#include <system_error>

namespace lv {
namespace {

std::u16string pathText(const std::filesystem::path& path) {
    return fromUtf8(path.string());
}

std::filesystem::path folderIn(const std::filesystem::path& parent, std::u16string_view component) {
    return parent / toUtf8(component);
}

// A folder of its own, not a link to one somewhere else.
bool isRealFolder(const std::filesystem::path& path) {
    struct stat st {};
    // lstat() reports on a link itself, so a link to a folder fails S_ISDIR; a missing path
    // already fails the first test.
    return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Whole decimal digits only: a sign or anything else makes the value invalid.
std::optional<uint32_t> parseIndex(std::u16string_view text) {
    while (!text.empty() && (text.front() == u' ' || text.front() == u'\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == u' ' || text.back() == u'\t'))
        text.remove_suffix(1);
    // Nine digits give at most 999999999, which fits in 32 bits; a tenth could overflow v, so
    // longer text is refused, leading zeros included.
    if (text.empty() || text.size() > 9)
        return std::nullopt;
    uint32_t v = 0;
    for (char16_t c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        v = v * 10 + uint32_t(c - u'0');
    }
    return v;
}

} // namespace

UserProfileManager::UserProfileManager(const PlayerServices& services,
                                       const std::filesystem::path& dataFolder, bool editorMode,
                                       bool fullscreenDefault)
    : services_(services), profilesFolder_(dataFolder / "profiles"), editorMode_(editorMode),
      fullscreenDefault_(fullscreenDefault),
      sections_(services.money, services.sequence, services.bonusKinds) {
    // The error code overload keeps a failure to create the folder from throwing out of the
    // constructor.
    std::error_code ec;
    std::filesystem::create_directories(profilesFolder_, ec);
    readBuiltInPlayers();
    readProfileList();
}

UserProfileManager::~UserProfileManager() = default;

void UserProfileManager::readBuiltInPlayers() {
    uint32_t count = 0;
    // Titles are probed as player1, player2 and so on, and the first gap ends the count: with
    // player1, player2 and player4 the count is 2.
    while (services_.titles.find(formatU16(u"player%u", count + 1)))
        ++count;
    // Without the file the table still gets one zeroed record per title, because getPlayerName()
    // takes the table's size as the range of valid built-in IDs.
    std::u16string text;
    if (readUtf16File(u"system\\FPlayers.txt", text))
        builtIn_ = parseBuiltInPlayers(text, count);
    else
        builtIn_.assign(count, BuiltInPlayer());
}

std::vector<BuiltInPlayer> UserProfileManager::parseBuiltInPlayers(std::u16string_view text, uint32_t count) {
    std::vector<BuiltInPlayer> table(count);
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(u'\n', start);
        if (end == std::u16string_view::npos)
            end = text.size();
        // Characters after the 255th are ignored, but start still moves past the line break, so
        // the tail is not read as a line of its own.
        std::u16string_view line = text.substr(start, std::min<size_t>(end - start, 255));
        start = end + 1;
        if (line.find_first_not_of(u" \t\r") == std::u16string_view::npos)
            continue;
        // Starting from zeros matters for short lines: values sscanf() does not reach stay 0, and
        // a missing seventh value becomes player 0, which is handled as an invalid ID below.
        unsigned v[7] = {};
        const int got = std::sscanf(toUtf8(line).c_str(), "%u, %u, %u, %u, %u, %u, %u", &v[0], &v[1], &v[2],
                                    &v[3], &v[4], &v[5], &v[6]);
        if (got < 7)
            logLine(
                u"UserProfileManager() - warning! system\\FPlayers.txt - not all params loaded correctly");
        uint32_t player = v[6];
        if (player == 0 || player > count) {
            logFormat(
                u"UserProfileManager() - system\\FPlayers.txt - invalid player ID: %u, num fplayers: %u",
                player, count);
            // With no built-in players there is no first record to fill.
            if (count == 0)
                continue;
            player = 1;
        }
        // IDs in the file count from 1. The line "5, 10, 20, 30, 40, 50, 2" fills table[1] with 5
        // days and the resources 10 to 50; a later line for the same ID overwrites it.
        BuiltInPlayer& p = table[player - 1];
        p.days = v[0];
        for (int k = 0; k < 5; ++k)
            p.resources[k] = v[k + 1];
    }
    return table;
}

// Prefers an existing folder with the bare name, otherwise takes the name with "_" in front. If
// the list holds Ann and _Ann, the folder "_Ann" is reserved for Ann, so the profile _Ann falls
// back to "__Ann" even if "_Ann" exists. Nothing is created here; the UserProfile constructor does
// that.
UserProfileManager::FolderChoice
UserProfileManager::chooseFolder(const std::u16string& name, const std::vector<std::u16string>& otherNames,
                                 const std::vector<std::filesystem::path>& otherFolders) const {
    FolderChoice choice;
    const std::filesystem::path bare = folderIn(profilesFolder_, name);
    const std::filesystem::path prefixed = folderIn(profilesFolder_, u"_" + name);
    const auto chosen = [&](const std::filesystem::path& p) {
        return std::find(otherFolders.begin(), otherFolders.end(), p) != otherFolders.end();
    };
    // A bare folder that another profile would live in is theirs, even before they
    // are read, so the choice does not depend on the order of the list.
    const auto reserved = [&](const std::filesystem::path& p) {
        for (const std::u16string& other : otherNames)
            if (folderIn(profilesFolder_, u"_" + other) == p)
                return true;
        return chosen(p);
    };
    // A bare folder is only used when it is already there, so a new name normally ends up with the
    // prefixed one.
    if (isRealFolder(bare)) {
        if (!reserved(bare)) {
            choice.folder = bare;
            choice.ok = true;
            return choice;
        }
        choice.fellBack = true;
    }
    // If the prefixed folder is chosen too, ok stays false and the caller must drop or refuse the
    // profile.
    if (!chosen(prefixed)) {
        choice.folder = prefixed;
        choice.ok = true;
    }
    return choice;
}

// A skip value of profiles_.size() matches no index, so createProfile() uses it to get the whole
// list. The same holds for foldersExcept() and nameTaken().
std::vector<std::u16string> UserProfileManager::namesExcept(size_t skip) const {
    std::vector<std::u16string> names;
    for (size_t i = 0; i < profiles_.size(); ++i)
        if (i != skip)
            names.push_back(profiles_[i]->name());
    return names;
}

std::vector<std::filesystem::path> UserProfileManager::foldersExcept(size_t skip) const {
    std::vector<std::filesystem::path> folders;
    for (size_t i = 0; i < profiles_.size(); ++i)
        if (i != skip)
            folders.push_back(profiles_[i]->folder());
    return folders;
}

bool UserProfileManager::nameTaken(std::u16string_view name, size_t skip) const {
    for (size_t i = 0; i < profiles_.size(); ++i)
        if (i != skip && equalsIgnoreCase(profiles_[i]->name(), name))
            return true;
    return false;
}

UserProfileManager::ProfileList UserProfileManager::parseProfileList(Stream& in) {
    ProfileList list;
    DataScriptParser parser;
    uint32_t blocks = 0;
    // Blocks are counted up to the first missing number, so Profile0, Profile1 and Profile3 give
    // two profiles and the last one is ignored.
    if (parser.parse(in))
        while (parser.findBlock(formatU16(u"Profile%u", blocks)))
            ++blocks;
    if (blocks == 0) {
        logLine(u"UserProfileManager() - file 'profiles.txt' is either not found or invalid");
        return list;
    }
    list.names.resize(blocks);
    for (uint32_t i = 0; i < blocks; ++i) {
        const std::u16string* raw = findField(parser.findBlock(formatU16(u"Profile%u", i)), u"name");
        std::u16string name = raw ? *raw : std::u16string();
        // Only characters a typed name may hold: the name becomes a folder name.
        std::u16string filtered = filterProfileName(name);
        if (filtered != name)
            logFormat(u"UserProfileManager() - profile#%u has an invalid name", i);
        if (filtered.empty())
            filtered = u"Player";
        // The length is cut after filtering, so characters that were filtered out do not use up
        // room.
        if (filtered.size() > kProfileNameMax)
            filtered.resize(kProfileNameMax);
        list.names[i] = filtered;
    }
    // A missing block or a bad index selects profile 0, and a good index is kept. A block without
    // the field leaves kNoProfile, so no profile is current.
    const DataScriptBlock* globals = parser.findBlock(u"globals");
    if (!globals) {
        logLine(u"UserProfileManager() - block 'globals' not found in profiles.txt");
        list.selected = 0;
    } else if (const std::u16string* selected = globals->findField(u"selectedProfile")) {
        std::optional<uint32_t> index = parseIndex(*selected);
        if (!index || *index >= blocks) {
            logLine(u"UserProfileManager() -'selectedProfile' is invalid  (block 'globals', file "
                    u"'profiles.txt')");
            list.selected = 0;
        } else {
            list.selected = *index;
        }
    } else {
        logLine(u"UserProfileManager() -'selectedProfile' is missing (block 'globals', file 'profiles.txt')");
    }
    return list;
}

void UserProfileManager::readProfileList() {
    ProfileList list;
    {
        // A list that exists but cannot be read leaves no profile in this run, and the
        // file is kept from being saved over (PlayerFile.h).
        std::string bytes;
        if (readPlayerFile(listPath(), bytes, u"UserProfileManager()") == PlayerFileRead::Read) {
            MemoryStream in(std::move(bytes), pathText(listPath()));
            list = parseProfileList(in);
        } else {
            logLine(u"UserProfileManager() - file 'profiles.txt' is either not found or invalid");
        }
    }
    const std::vector<std::u16string>& names = list.names;
    const uint32_t blocks = uint32_t(names.size());
    // Until the dropped entries are taken out below, current_ is an index into the names of the
    // file, not into profiles_.
    current_ = list.selected;
    if (blocks == 0)
        return;

    std::vector<bool> dropped(blocks, false);
    std::vector<std::filesystem::path> folders;
    for (uint32_t i = 0; i < blocks; ++i) {
        std::vector<std::u16string> others;
        for (uint32_t j = 0; j < blocks; ++j)
            if (j != i)
                others.push_back(names[j]);
        // All other names are passed, but only the folders chosen so far. With Ann listed twice
        // and no folder "Ann", the first entry takes "_Ann" and the second finds it chosen and is
        // dropped; if "Ann" exists, the first takes that and the second gets "_Ann".
        FolderChoice choice = chooseFolder(names[i], others, folders);
        if (!choice.ok) {
            logFormat(u"UserProfileManager() - removing profile#%u (reason - its folder belongs to another "
                      u"profile)",
                      i);
            dropped[i] = true;
            continue;
        }
        if (choice.fellBack)
            logFormat(
                u"UserProfileManager() - profile#%u would share a folder with another profile, using %s", i,
                pathText(choice.folder).c_str());
        folders.push_back(choice.folder);
        profiles_.push_back(
            std::make_unique<UserProfile>(*this, names[i], choice.folder, fullscreenDefault_));
    }

    // Dropped profiles leave the list as a deleted one would: later players move down.
    for (uint32_t i = blocks; i-- > 0;) {
        // Going from the last entry to the first keeps i valid as a position, since earlier
        // removals only moved entries behind it.
        if (!dropped[i])
            continue;
        // With four entries and number 1 dropped, this clears player 102 and then moves 103 to 102
        // and 104 to 103; a current_ of 3 becomes 2.
        Renumbering r{playerNumber(i), {}};
        for (uint32_t j = i + 1; j < blocks; ++j)
            r.moves.emplace_back(playerNumber(j), playerNumber(j - 1));
        startupRenumbering_.push_back(std::move(r));
        if (current_ == i)
            current_ = kNoProfile;
        else if (current_ != kNoProfile && current_ > i)
            --current_;
    }
    // Catches a selection outside the profiles that remain; kNoProfile is left alone, so a missing
    // selection is not turned into profile 0.
    if (current_ != kNoProfile && current_ >= profiles_.size())
        current_ = profiles_.empty() ? kNoProfile : 0;
}

// Replays the queue in the order it was recorded, since each entry's numbers assume the earlier
// ones were applied. The queue is emptied afterwards, so a second call does nothing.
void UserProfileManager::applyStartupRenumbering(HighScoresManager& scores) {
    if (startupRenumbering_.empty())
        return;
    for (const Renumbering& r : startupRenumbering_) {
        scores.clearPlayer(r.cleared);
        for (const auto& [from, to] : r.moves)
            scores.renumberPlayer(from, to);
    }
    startupRenumbering_.clear();
    scores._saveHighScores();
}

void UserProfileManager::postInitialize() {
    UserProfile* p = currentProfile();
    if (!p) {
        logLine(u"UserProfileManager::postInitialize() - invalid current profile index");
        return;
    }
    p->loadProfile();
}

// kNoProfile fails the range test like any index past the end, which gives 0, a number that
// belongs to no player.
uint32_t UserProfileManager::currentPlayer() const {
    return current_ < profiles_.size() ? playerNumber(current_) : 0;
}

// IDs 1 to 100 are built-in players with names from the titles, and 101 upwards are profiles, so
// player 103 is profiles_[2]. Every other ID gets the marker text; only 0 does so without a log
// line.
std::u16string UserProfileManager::getPlayerName(uint32_t player) const {
    static const std::u16string kInvalid = u"##INVALID_PLAYER##";
    if (player == 0)
        return kInvalid;
    if (player < kFirstProfilePlayer) {
        if (player - 1 < builtIn_.size())
            return services_.titles.get(formatU16(u"player%u", player));
        logFormat(u"UserProfileManager::getPlayerName() - invalid player ID (%u)", player - 1);
        return kInvalid;
    }
    const uint32_t index = player - kFirstProfilePlayer;
    if (index < profiles_.size())
        return profiles_[index]->name();
    logFormat(u"UserProfileManager::getPlayerName() - invalid player ID (%u)", index);
    return kInvalid;
}

bool UserProfileManager::createProfile(std::u16string_view typed) {
    std::u16string name(typed.empty() ? u"Player" : typed);
    if (name.size() > kProfileNameMax)
        name.resize(kProfileNameMax);
    // Names come from the name-entry box, which never lets these through; anything
    // else could name a folder outside the profiles folder.
    if (!isValidProfileName(name)) {
        logLine(u"UserProfileManager::createProfile() - invalid name");
        return false;
    }
    // The comparison ignores case, so "ann" is refused while "Ann" exists.
    if (nameTaken(name, profiles_.size()))
        return false;
    const FolderChoice choice =
        chooseFolder(name, namesExcept(profiles_.size()), foldersExcept(profiles_.size()));
    if (!choice.ok)
        return false;
    // New profiles go at the end, so the existing player numbers do not change. The new one is not
    // made current.
    profiles_.push_back(std::make_unique<UserProfile>(*this, name, choice.folder, fullscreenDefault_));
    StatsManager::onProfileCreated(name);
    return true;
}

bool UserProfileManager::renameProfile(uint32_t index, std::u16string_view typed) {
    UserProfile* p = profile(index);
    if (!p)
        return false;
    std::u16string name(typed.empty() ? u"Player" : typed);
    if (name.size() > kProfileNameMax)
        name.resize(kProfileNameMax);
    if (!isValidProfileName(name)) {
        logLine(u"UserProfileManager::renameProfile() - invalid name");
        return false;
    }
    if (nameTaken(name, index))
        return false;
    // A rename aims for the prefixed folder even if the profile now lives in a bare one.
    const std::filesystem::path target = folderIn(profilesFolder_, u"_" + name);
    const std::vector<std::filesystem::path> others = foldersExcept(index);
    if (std::find(others.begin(), others.end(), target) != others.end())
        return false;
    std::error_code ec;
    if (target != p->folder_) {
        // symlink_status() looks at the entry itself, so a link whose target is gone still counts
        // as existing.
        if (!std::filesystem::exists(std::filesystem::symlink_status(p->folder_, ec))) {
            // Nothing to carry over.
            p->folder_ = target;
            // folderName_ changes only together with folder_. If renaming Ann to Bob fails on
            // disk, name_ becomes Bob but folderName_ stays Ann, and removeFolder() still
            // recognises "_Ann".
            p->folderName_ = name;
        } else if (::rename(p->folder_.c_str(), target.c_str()) == 0) {
            moveKeptFiles(p->folder_, target);
            p->folder_ = target;
            p->folderName_ = name;
        } else {
            // The progress stays where it is; only the shown name changes.
            logFormat(u"UserProfileManager::renameProfile() - failed to rename folder %s",
                      pathText(p->folder_).c_str());
        }
    }
    p->name_ = name;
    saveProfileList(false);
    return true;
}

bool UserProfileManager::removeFolder(const UserProfile& profile) const {
    const std::filesystem::path& folder = profile.folder();
    const std::u16string last = fromUtf8(folder.filename().string());
    // Only a direct child of the profiles folder named after the profile is ever
    // removed, whatever a damaged list or a renamed folder may point at.
    const bool inside = folder.parent_path() == profilesFolder_ && isValidProfileName(profile.folderName_) &&
                        (last == profile.folderName_ || last == u"_" + profile.folderName_);
    std::error_code ec;
    // remove_all removes a symbolic link itself, never what it points at.
    if (inside) {
        std::filesystem::remove_all(folder, ec);
        // remove_all() reports no error for a folder that does not exist, so that counts as
        // removed too.
        if (!ec) {
            // Its files are gone; the player may start anew there.
            releaseKeptFiles(folder);
            return true;
        }
    }
    logFormat(u"FileOperation error while removing profile directory %s", pathText(folder).c_str());
    return false;
}

// The index must be inside the list, as erase() is not guarded here. Erasing destroys the profile,
// so pointers to it are dead afterwards.
void UserProfileManager::removeFromList(uint32_t index) {
    profiles_.erase(profiles_.begin() + index);
    if (current_ == index)
        current_ = kNoProfile;
    else if (current_ != kNoProfile && current_ > index)
        --current_;
    if (HighScoresManager* scores = scores_) {
        // The number is taken by the next player; the records it held were not theirs.
        scores->clearPlayer(playerNumber(index));
        // Upward order matters: each number moved to has just been cleared or vacated. Deleting
        // the first of three profiles clears 101, then moves 102 to 101 and 103 to 102.
        for (uint32_t j = index; j < profiles_.size(); ++j)
            scores->renumberPlayer(playerNumber(j + 1), playerNumber(j));
        scores->_saveHighScores();
    }
}

bool UserProfileManager::deleteProfile(uint32_t index) {
    UserProfile* p = profile(index);
    if (!p)
        return false;
    // The folder goes first because removeFromList() destroys the profile that p points at.
    const bool removed = removeFolder(*p);
    removeFromList(index);
    return removed;
}

bool UserProfileManager::selectProfile(uint32_t index) {
    // The current progress is saved before the index is checked, so it is written even when the
    // call returns false. It has to come before loadProfile(), which replaces the sections in
    // memory.
    if (UserProfile* p = currentProfile())
        p->saveProfile();
    if (index == current_ || index >= profiles_.size())
        return false;
    current_ = index;
    profiles_[index]->loadProfile();
    return true;
}

void UserProfileManager::setLoading(bool on) {
    loading_ = on;
    if (LevelsSequence* seq = services_.sequence)
        seq->setProfileLoading(on);
}

void UserProfileManager::markAllLevelsDone() {
    // A negative setting is raised to 0 before the conversion; -1 would otherwise become a loop of
    // over four billion steps.
    if (LevelsSequence* seq = services_.sequence)
        for (uint32_t i = 0, n = uint32_t(std::max(setting(Setting::NumLevels), 0)); i < n; ++i)
            seq->markDone(i);
}

void UserProfileManager::resetProgress(uint32_t index) {
    UserProfile* p = profile(index);
    if (!p)
        return;
    removeFolder(*p);
    p->gameCompleted_ = false;
    if (index != current_) {
        // The sections in memory belong to the current player: this one simply starts
        // without a progress file.
        std::error_code ec;
        // removeFolder() took the folder as well, so an empty one is put back for later saves.
        std::filesystem::create_directory(p->folder(), ec);
        return;
    }
    // The loading flag stays set until afterLoaded() has run, so that isLoading() and the sequence
    // cover the whole change; the save comes after it is cleared.
    setLoading(true);
    sections_.reset();
    markAllLevelsDone();
    sections_.afterLoaded();
    setLoading(false);
    p->saveProfile();
}

void UserProfileManager::markGameCompleted() {
    UserProfile* p = currentProfile();
    if (!p)
        return;
    // The flag and the levels are set before saveProfileList(true), which saves the progress along
    // with the list.
    p->gameCompleted_ = true;
    markAllLevelsDone();
    if (scores_)
        scores_->recordFinishedGame();
    saveProfileList(true);
}

bool UserProfileManager::isGameCompleted() const {
    const UserProfile* p = currentProfile();
    return p && p->gameCompleted();
}

bool UserProfileManager::saveProfileList(bool withProgress) {
    if (editorMode_ || !currentProfile())
        return false;
    bool ok = true;
    // A failed progress save does not stop the list from being written; it only makes the result
    // false.
    if (withProgress)
        ok = currentProfile()->saveProfile();
    MemoryStream text;
    // The file starts with a byte order mark and an empty line, encoded as UTF-16LE.
    const char16_t head[] = {0xFEFF, u'\r', u'\n'};
    const std::string mark = encodeUtf16LE(std::u16string_view(head, 3));
    text.write(mark.data(), uint32_t(mark.size()));
    DataScriptWriter writer(text);
    writer.beginBlock(u"globals");
    writer.writeField(u"selectedProfile", formatU16(u"%u", current_));
    writer.endBlock();
    for (uint32_t i = 0; i < profiles_.size(); ++i) {
        writer.beginBlock(formatU16(u"Profile%u", i));
        writer.writeField(u"name", profiles_[i]->name());
        writer.endBlock();
    }
    // The text is complete in memory before the file is opened, so one write whose length can be
    // checked is enough.
    FileStream out(pathText(listPath()), FileStream::ModeWrite);
    bool written = out.isOpen() && out.write(text.bytes().data(), text.getSize()) == text.getSize();
    // close() stands first so that it runs even after a failed write; its own failure counts as
    // well.
    written = out.close() && written;
    if (!written)
        logLine(u"UserProfileManager::saveProfileList() - failed to save profiles.txt");
    return ok && written;
}

} // namespace lv
