// The profile list, the player folders and the player numbers.
#include "PlayersTestSupport.h"
#include "support/FullDisk.h"

#include <unistd.h>

namespace lv::test {
namespace {

namespace fs = std::filesystem;

// Runs a UserProfileManager over real files and checks what it keeps in memory, on disk and in the
// log. A test first puts a list, folders or score tables on disk, then calls makeProfiles(), which
// reads them. The manager is reached through the returned reference or through profiles_, and the
// helpers here use the latter, so they need makeProfiles() first. A second makeProfiles() stands
// for a restart: what is seen after it must have come from the files. A LogCapture has to exist
// before the call whose messages are compared. Score tables name players by number, 101 being
// profile 0, so the tests also follow those numbers when profiles go.
class ProfilesTest : public PlayersTest {
protected:
    // The parser logs the full path, so the expected text is built from the folder of the running
    // test.
    std::string parsedLine() const {
        return "DataScriptParser: '" + (profilesFolder() / "profiles.txt").string() +
               "' parsed successfully!";
    }
    // Goes through profiles_, so after a restart it shows the names of the new manager, in list
    // order.
    std::vector<std::u16string> names() const {
        std::vector<std::u16string> out;
        for (uint32_t i = 0; i < profiles_->count(); ++i)
            out.push_back(profiles_->profile(i)->name());
        return out;
    }
    // Works on the path text alone: the folder need not exist and links are not resolved. A folder
    // outside would show up with a leading "..".
    std::string folderOf(uint32_t i) const {
        return profiles_->profile(i)->folder().lexically_relative(profilesFolder()).string();
    }
};

// Having no list file is a normal first start: the folder is made, one message is logged and the
// index stays kNoProfile.
TEST_F(ProfilesTest, FirstStartCreatesTheFolderWithNoProfile) {
    LogCapture log;
    UserProfileManager& m = makeProfiles();
    EXPECT_TRUE(fs::is_directory(profilesFolder()));
    EXPECT_EQ(m.count(), 0u);
    EXPECT_EQ(m.currentIndex(), UserProfileManager::kNoProfile);
    EXPECT_EQ(utf8Lines(log.lines()),
              (std::vector<std::string>{
                  "UserProfileManager() - file 'profiles.txt' is either not found or invalid"}));
    // Drops the constructor's message, so the next check sees what postInitialize() alone adds.
    log.clear();
    m.postInitialize();
    EXPECT_EQ(
        utf8Lines(log.lines()),
        (std::vector<std::string>{"UserProfileManager::postInitialize() - invalid current profile index"}));
}

struct SelectedCase {
    // Text placed ahead of the three profile blocks; empty means the list has no globals block.
    const char16_t* globals;
    // The index after start-up. A bad value falls back to 0, while a block without the key leaves
    // kNoProfile.
    uint32_t expected;
    const char* message; // null: none
};

TEST_F(ProfilesTest, SelectedProfileIsCheckedAgainstTheList) {
    // Three profiles make 0 to 2 valid, so "2" is the last good value and "3" the first bad one.
    // "-1" and "one" end the same way as "3": index 0 and the same message. A missing block also
    // gives 0, unlike a missing key.
    const SelectedCase cases[] = {
        {u"globals { selectedProfile \"2\" }", 2, nullptr},
        {u"globals { selectedProfile \"3\" }", 0,
         "UserProfileManager() -'selectedProfile' is invalid  (block 'globals', file 'profiles.txt')"},
        {u"globals { selectedProfile \"-1\" }", 0,
         "UserProfileManager() -'selectedProfile' is invalid  (block 'globals', file 'profiles.txt')"},
        {u"globals { selectedProfile \"one\" }", 0,
         "UserProfileManager() -'selectedProfile' is invalid  (block 'globals', file 'profiles.txt')"},
        {u"globals { other \"1\" }", UserProfileManager::kNoProfile,
         "UserProfileManager() -'selectedProfile' is missing (block 'globals', file 'profiles.txt')"},
        {u"", 0, "UserProfileManager() - block 'globals' not found in profiles.txt"},
    };
    for (const SelectedCase& c : cases) {
        SCOPED_TRACE(toUtf8(c.globals));
        writeProfileList(std::u16string(c.globals) +
                         u" Profile0 { name \"Ann\" } Profile1 { name \"Ben\" } Profile2 { name \"Cid\" }");
        LogCapture log;
        UserProfileManager& m = makeProfiles();
        EXPECT_EQ(m.count(), 3u);
        EXPECT_EQ(m.currentIndex(), c.expected);
        // The parser reports before the manager checks the index, so its line comes first, even in
        // the cases that end with a warning.
        std::vector<std::string> expected = {parsedLine()};
        if (c.message)
            expected.push_back(c.message);
        EXPECT_EQ(utf8Lines(log.lines()), expected);
    }
}

// Compares the raw bytes, so a change of spacing, line ends or encoding fails here even if the
// parser would still accept the file.
TEST_F(ProfilesTest, ListIsWrittenInTheBlockFormatAndReadBack) {
    UserProfileManager& m = makeProfiles();
    ASSERT_TRUE(m.createProfile(u"Ann"));
    ASSERT_TRUE(m.createProfile(u"Ben"));
    ASSERT_TRUE(m.selectProfile(1));
    ASSERT_TRUE(m.saveProfileList(false));
    // Byte order mark and an empty line, then the blocks. In each, the key is indented by two
    // spaces and parted from its quoted value by a tab, and an empty line stands before and after
    // the closing brace.
    const std::u16string expected = u"\xFEFF\r\n"
                                    u"globals { \r\n  selectedProfile\t\"1\"\r\n\r\n}\r\n\r\n"
                                    u"Profile0 { \r\n  name\t\"Ann\"\r\n\r\n}\r\n\r\n"
                                    u"Profile1 { \r\n  name\t\"Ben\"\r\n\r\n}\r\n\r\n";
    EXPECT_EQ(readBytes(profilesFolder() / "profiles.txt"), encodeUtf16LE(expected));
    // The manager is built anew, so the names and the index below come from the file and not from
    // memory.
    makeProfiles();
    EXPECT_EQ(names(), (std::vector<std::u16string>{u"Ann", u"Ben"}));
    EXPECT_EQ(profiles_->currentIndex(), 1u);
}

TEST_F(ProfilesTest, NewProfileFolderIsUnderscoreNameUnlessTheBareFolderExists) {
    // Must exist before createProfile(): a bare folder already there is what makes "Old" keep its
    // plain name, while "New" gets "_New".
    fs::create_directories(profilesFolder() / "Old");
    UserProfileManager& m = makeProfiles();
    ASSERT_TRUE(m.createProfile(u"New"));
    ASSERT_TRUE(m.createProfile(u"Old"));
    EXPECT_EQ(folderOf(0), "_New");
    EXPECT_EQ(folderOf(1), "Old");
    EXPECT_TRUE(fs::is_directory(profilesFolder() / "_New"));
    EXPECT_FALSE(m.createProfile(u"new")); // names compare without regard to case
    // The refused "new" must not leave an entry behind.
    EXPECT_EQ(m.count(), 2u);
}

// "bob" lives in "_bob"; "_bob" must not move in with him, in either list order.
TEST_F(ProfilesTest, TwoNamesNeverShareAFolder) {
    // "_bob" finds a bare folder of its own name, but that one is bob's, so it goes on to "__bob".
    // "__bob" meets the same clash and ends in "___bob".
    UserProfileManager& m = makeProfiles();
    ASSERT_TRUE(m.createProfile(u"bob"));
    ASSERT_TRUE(m.createProfile(u"_bob"));
    EXPECT_EQ(folderOf(0), "_bob");
    EXPECT_EQ(folderOf(1), "__bob");
    ASSERT_TRUE(m.createProfile(u"__bob"));
    EXPECT_EQ(folderOf(2), "___bob");

    // The folders made above are still on disk. With "_bob" listed first, a plain look for an
    // existing bare folder would hand it bob's, so the choice has to take the other names in the
    // list into account.
    for (const char16_t* list : {u"Profile0 { name \"bob\" } Profile1 { name \"_bob\" }",
                                 u"Profile0 { name \"_bob\" } Profile1 { name \"bob\" }"}) {
        SCOPED_TRACE(toUtf8(list));
        writeProfileList(std::u16string(u"globals { selectedProfile \"0\" } ") + list);
        makeProfiles();
        ASSERT_EQ(profiles_->count(), 2u);
        for (uint32_t i = 0; i < 2; ++i)
            EXPECT_EQ(folderOf(i), toUtf8(u"_" + profiles_->profile(i)->name()));
    }
}

TEST_F(ProfilesTest, NamesCutToTheSameThirtyOneCharactersKeepOnlyTheFirst) {
    // Names are cut to 31 characters. The stem fills all of them, so the "A" and "B" that tell the
    // two names apart are lost and both become the same name.
    const std::u16string stem(31, u'x');
    writeProfileList(u"globals { selectedProfile \"2\" } Profile0 { name \"" + stem +
                     u"A\" } Profile1 { name \"" + stem + u"B\" } Profile2 { name \"Cid\" }");
    std::vector<LevelHighScores> levels(kTestLevels);
    // Entries are player number and value: 102 is profile 1, which will be dropped, and 103 is
    // profile 2, Cid.
    levels[0].times[0] = {102, 10};
    levels[0].times[1] = {103, 20};
    // Has to be on disk before makeScores(), so that the tables still carry the numbers from
    // before the removal.
    writeBytes(profilesFolder() / "highscores", HighScoresManager::serialize(levels, {}));
    LogCapture log;
    UserProfileManager& m = makeProfiles();
    ASSERT_EQ(m.count(), 2u);
    EXPECT_EQ(m.profile(0)->name(), stem);
    EXPECT_EQ(m.profile(1)->name(), u"Cid");
    // The file selects index 2. Removing profile 1 moves Cid down to 1, and the selection follows
    // the player, not the number.
    EXPECT_EQ(m.currentIndex(), 1u); // still Cid
    EXPECT_EQ(
        utf8Lines(log.lines()),
        (std::vector<std::string>{
            parsedLine(),
            "UserProfileManager() - removing profile#1 (reason - its folder belongs to another profile)"}));
    HighScoresManager& s = makeScores();
    // The profile is dropped while the manager is built, before the score tables exist here. The
    // change of numbers is therefore applied in this separate step, once they do.
    m.applyStartupRenumbering(s);
    // The dropped player's record is gone, Cid's moved from 103 to 102.
    EXPECT_EQ(s.level(0)->times[0], (HighScoreEntry{102, 20}));
    // Cid's entry moved up into the first place, so the second must be empty and not hold a copy.
    EXPECT_EQ(s.level(0)->times[1], HighScoreEntry());
}

// Names from the list file never reach outside the profiles folder, and removing
// such a profile touches nothing outside.
TEST_F(ProfilesTest, NamesThatTryToEscapeStayInsideTheProfilesFolder) {
    // Two files that must survive the deletes at the end of the test, one in the data folder and
    // one in a folder beside it.
    writeBytes(dataFolder() / "keep.txt", "data");
    writeBytes(root_ / "outside" / "keep.txt", "outside");
    // Gives the cleaned form of "../x" an existing bare folder to meet.
    fs::create_directories(profilesFolder() / "x");
    // Cleaning drops separators, dots and the like: "../x" becomes "x", "a\b" becomes "ab", "/tmp"
    // becomes "tmp". Where nothing is left, as with ".." and " .:|", the name becomes "Player", so
    // profiles 0 and 5 clash.
    const char16_t* list = u"globals { selectedProfile \"0\" } "
                           u"Profile0 { name \"..\" } Profile1 { name \"../x\" } Profile2 { name \"a\\b\" } "
                           u"Profile3 { name \"../../outside\" } Profile4 { name \"/tmp\" } "
                           u"Profile5 { name \" .:|\" } Profile6 { name \"ok\" }";
    writeProfileList(list);
    LogCapture log;
    UserProfileManager& m = makeProfiles();
    // The second "Player" cannot get a folder of its own and is dropped.
    ASSERT_EQ(m.count(), 6u);
    EXPECT_EQ(names(), (std::vector<std::u16string>{u"Player", u"x", u"ab", u"outside", u"tmp", u"ok"}));
    const std::vector<std::string> lines = utf8Lines(log.lines());
    // The numbers are positions in the file, so 5 is the second "Player", reported here although
    // it is dropped afterwards. Only "ok", number 6, needs no cleaning. The messages may stand
    // anywhere in the log.
    for (int i = 0; i < 6; ++i)
        EXPECT_NE(std::find(lines.begin(), lines.end(),
                            "UserProfileManager() - profile#" + std::to_string(i) + " has an invalid name"),
                  lines.end())
            << i;
    // Comparing the parent asks for a direct child of the profiles folder, which is stricter than
    // lying somewhere below it.
    for (uint32_t i = 0; i < m.count(); ++i)
        EXPECT_EQ(m.profile(i)->folder().parent_path(), profilesFolder()) << i;
    // Each delete moves the rest down by one, so index 0 reaches all of them.
    while (m.count() > 0)
        m.deleteProfile(0);
    EXPECT_EQ(readBytes(dataFolder() / "keep.txt"), "data");
    EXPECT_EQ(readBytes(root_ / "outside" / "keep.txt"), "outside");
    EXPECT_TRUE(fs::is_directory(profilesFolder()));
}

TEST_F(ProfilesTest, NamesWithSeparatorsCannotBeCreatedOrRenamedTo) {
    UserProfileManager& m = makeProfiles();
    // Names typed by the player are refused, not cleaned as those from the list file are. A
    // leading space and a tab are refused too.
    for (const char16_t* bad : {u"..", u"../x", u"a/b", u"a\\b", u".", u" lead", u"tab\there"}) {
        SCOPED_TRACE(toUtf8(bad));
        EXPECT_FALSE(m.createProfile(bad));
    }
    EXPECT_EQ(m.count(), 0u);
    ASSERT_TRUE(m.createProfile(u"Ann"));
    // Renaming keeps to the same rule, and the old name stays after a refusal.
    EXPECT_FALSE(m.renameProfile(0, u"../Ann"));
    EXPECT_EQ(m.profile(0)->name(), u"Ann");
    // The whole folder content is compared: the refused names must not have left folders behind.
    EXPECT_EQ(std::vector<fs::path>(fs::directory_iterator(profilesFolder()), fs::directory_iterator()),
              (std::vector<fs::path>{profilesFolder() / "_Ann"}));
}

// A link in the profiles folder is never followed: not as a player folder, never by a delete.
TEST_F(ProfilesTest, SymbolicLinksAreRemovedNotFollowed) {
    writeBytes(root_ / "outside" / "keep.txt", "outside");
    fs::create_directories(profilesFolder());
    // One link sits at the bare name and one at the underscore name, the two places where a new
    // profile looks for its folder.
    fs::create_directory_symlink(root_ / "outside", profilesFolder() / "Bare");
    fs::create_directory_symlink(root_ / "outside", profilesFolder() / "_Linked");
    UserProfileManager& m = makeProfiles();
    ASSERT_TRUE(m.createProfile(u"Bare"));
    ASSERT_TRUE(m.createProfile(u"Linked"));
    EXPECT_EQ(folderOf(0), "_Bare"); // the bare link is not taken as its folder
    EXPECT_EQ(folderOf(1), "_Linked");
    EXPECT_TRUE(m.deleteProfile(1));
    // symlink_status() looks at the link itself. A plain exists() follows it and would also report
    // false for a link left behind with its target gone.
    EXPECT_FALSE(fs::exists(fs::symlink_status(profilesFolder() / "_Linked")));
    EXPECT_EQ(readBytes(root_ / "outside" / "keep.txt"), "outside");
    // Profile 0 has a link under its bare name, so a reset that cleared that path would reach the
    // outside folder.
    m.resetProgress(0);
    EXPECT_EQ(readBytes(root_ / "outside" / "keep.txt"), "outside");
}

TEST_F(ProfilesTest, RenameMovesTheFolderAndAllowsAnotherCase) {
    UserProfileManager& m = makeProfiles();
    ASSERT_TRUE(m.createProfile(u"Ann"));
    ASSERT_TRUE(m.createProfile(u"Ben"));
    ASSERT_TRUE(m.selectProfile(0));
    // Put there by hand so that the move of the folder can be seen by its content.
    writeBytes(profilesFolder() / "_Ann" / "progress", ProgressFixture().bytes());
    // "ben" clashes with the other profile whatever the case. "ANN" matches only the profile being
    // renamed, which must not count as a clash.
    EXPECT_FALSE(m.renameProfile(0, u"ben"));
    ASSERT_TRUE(m.renameProfile(0, u"ANN"));
    EXPECT_EQ(m.profile(0)->name(), u"ANN");
    EXPECT_EQ(folderOf(0), "_ANN");
    EXPECT_TRUE(fs::exists(profilesFolder() / "_ANN" / "progress"));
    // "_Ann" and "_ANN" differ only in case, so this check needs a file system that tells them
    // apart.
    EXPECT_FALSE(fs::exists(profilesFolder() / "_Ann"));
    // Renaming saves the list.
    makeProfiles();
    EXPECT_EQ(names(), (std::vector<std::u16string>{u"ANN", u"Ben"}));
}

// A folder that cannot be moved keeps the progress where it is.
TEST_F(ProfilesTest, FailedFolderRenameKeepsTheOldFolder) {
    UserProfileManager& m = makeProfiles();
    ASSERT_TRUE(m.createProfile(u"Ann"));
    ASSERT_TRUE(m.selectProfile(0));
    const std::string progress = ProgressFixture().bytes();
    writeBytes(profilesFolder() / "_Ann" / "progress", progress);
    // A folder that is not empty already stands at the new place, which makes the move fail.
    writeBytes(profilesFolder() / "_Zed" / "stray.txt", "stray");
    LogCapture log;
    // The rename still counts as done: the name changes, the folder stays "_Ann", and the failure
    // shows only in the log.
    ASSERT_TRUE(m.renameProfile(0, u"Zed"));
    EXPECT_EQ(m.profile(0)->name(), u"Zed");
    EXPECT_EQ(folderOf(0), "_Ann");
    EXPECT_EQ(utf8Lines(log.lines()),
              (std::vector<std::string>{"UserProfileManager::renameProfile() - failed to rename folder " +
                                        (profilesFolder() / "_Ann").string()}));
    // Loading must use the folder the profile really has. A path worked out from the new name
    // would lead to "_Zed", which holds no progress.
    EXPECT_TRUE(m.currentProfile()->loadProfile());
    EXPECT_EQ(money_->wallet()[0], 100u);
    // The old folder can still be removed with its profile; the stray one stays.
    EXPECT_TRUE(m.deleteProfile(0));
    EXPECT_FALSE(fs::exists(profilesFolder() / "_Ann"));
    EXPECT_EQ(readBytes(profilesFolder() / "_Zed" / "stray.txt"), "stray");
}

// Numbers follow list positions, so deleting profile 0 turns 102 into 101 and 103 into 102 in the
// score tables.
TEST_F(ProfilesTest, DeleteKeepsTheSamePlayerCurrentAndRenumbersTheRecords) {
    UserProfileManager& m = makeProfiles();
    for (const char16_t* n : {u"Ann", u"Ben", u"Cid"})
        ASSERT_TRUE(m.createProfile(n));
    ASSERT_TRUE(m.selectProfile(2));
    HighScoresManager& s = makeScores();
    // Ann 101 holds the best time, Ben 102 the second, Cid 103 the third and the chain.
    ASSERT_TRUE(m.selectProfile(0));
    // Results are recorded for the current profile, hence the selectProfile() before each one. The
    // last selection leaves Cid current for the delete.
    s.recordLevelResult(0, 10, ResourceSet{{5, 0, 0, 0, 0}}, 3);
    ASSERT_TRUE(m.selectProfile(1));
    s.recordLevelResult(0, 20, ResourceSet{{9, 0, 0, 0, 0}}, 4);
    ASSERT_TRUE(m.selectProfile(2));
    s.recordLevelResult(0, 30, ResourceSet{{1, 0, 0, 0, 0}}, 8);

    EXPECT_TRUE(m.deleteProfile(0));
    // Cid was at index 2. The index drops by one with the list, so the same player stays current.
    EXPECT_EQ(m.currentIndex(), 1u);
    EXPECT_EQ(m.currentProfile()->name(), u"Cid");
    EXPECT_FALSE(fs::exists(profilesFolder() / "_Ann"));
    const LevelHighScores& r = *s.level(0);
    // Ann's records are cleared, not passed on to Ben who now is 101.
    EXPECT_EQ(r.times[0], (HighScoreEntry{101, 20}));
    EXPECT_EQ(r.times[1], (HighScoreEntry{102, 30}));
    EXPECT_EQ(r.times[2], HighScoreEntry());
    // Ben's 9 was the best amount and keeps its place; only its number changes from 102 to 101.
    EXPECT_EQ(r.resources[0], (HighScoreEntry{101, 9}));
    EXPECT_EQ(r.chain, (HighScoreEntry{102, 8}));
    EXPECT_EQ(m.getPlayerName(101), u"Ben");
    // The tables on disk changed with them.
    std::vector<LevelHighScores> levels;
    std::deque<FinishedGame> games;
    // Nothing in the test saves the tables after the delete, so deleteProfile() itself has to
    // write them.
    ASSERT_TRUE(
        HighScoresManager::parse(readBytes(profilesFolder() / "highscores"), kTestLevels, levels, games));
    EXPECT_EQ(levels[0], r);

    // This removes the current player himself. No other profile is picked in his place, although
    // Ben is still there.
    EXPECT_TRUE(m.deleteProfile(1));
    EXPECT_EQ(m.currentIndex(), UserProfileManager::kNoProfile);
    EXPECT_FALSE(m.deleteProfile(5));
}

TEST_F(ProfilesTest, PlayerNames) {
    UserProfileManager& m = makeProfiles();
    for (const char16_t* n : {u"Ann", u"Ben", u"Cid"})
        ASSERT_TRUE(m.createProfile(n));
    LogCapture log;
    // 0 gives the placeholder without a message, unlike the numbers tried further down.
    EXPECT_EQ(m.getPlayerName(0), u"##INVALID_PLAYER##");
    EXPECT_EQ(m.getPlayerName(2), u"Ben"); // the built-in player's text
    EXPECT_EQ(m.getPlayerName(101), u"Ann");
    EXPECT_EQ(m.getPlayerName(103), u"Cid");
    EXPECT_TRUE(log.lines().empty());
    // The logged number is the index inside its own range, not the ID: 4 is built-in index 4 - 1 =
    // 3, and 150 is profile index 150 - 101 = 49.
    EXPECT_EQ(m.getPlayerName(4), u"##INVALID_PLAYER##");
    EXPECT_EQ(m.getPlayerName(150), u"##INVALID_PLAYER##");
    EXPECT_EQ(utf8Lines(log.lines()),
              (std::vector<std::string>{"UserProfileManager::getPlayerName() - invalid player ID (3)",
                                        "UserProfileManager::getPlayerName() - invalid player ID (49)"}));
}

TEST_F(ProfilesTest, ResetStartsOverAndMarksEveryLevelWon) {
    UserProfileManager& m = makeProfiles();
    ASSERT_TRUE(m.createProfile(u"Ann"));
    ProgressFixture f;
    // Starts from a finished game, so the cleared flag below is the work of the reset.
    f.completed = 1;
    writeBytes(profilesFolder() / "_Ann" / "progress", f.bytes());
    writeBytes(profilesFolder() / "_Ann" / "adventure_level", "saved");
    ASSERT_TRUE(m.selectProfile(0));
    LogCapture log;
    m.resetProgress(0);
    EXPECT_FALSE(m.isGameCompleted());
    EXPECT_EQ(money_->wallet(), ResourceSet());
    EXPECT_EQ(sequence_->day(), 1);
    // Winning is the one thing not set back: after the reset all levels count as done.
    for (uint32_t i = 0; i < kTestLevels; ++i)
        EXPECT_TRUE(sequence_->isDone(i));
    EXPECT_FALSE(fs::exists(profilesFolder() / "_Ann" / "adventure_level"));
    // The reset removes the folder with the saved level and then saves a new progress file. That
    // is why the save warns of a missing directory, and the warning belongs to the expected
    // result.
    EXPECT_TRUE(fs::exists(profilesFolder() / "_Ann" / "progress"));
    EXPECT_EQ(
        utf8Lines(log.lines()),
        (std::vector<std::string>{"UserProfile::saveProfile() - warning! user directory was not found"}));
}

TEST_F(ProfilesTest, CompletingTheGameRecordsItAndSaves) {
    UserProfileManager& m = makeProfiles();
    ASSERT_TRUE(m.createProfile(u"Ann"));
    ASSERT_TRUE(m.selectProfile(0));
    HighScoresManager& s = makeScores();
    // 10 earned and 4 spent leave 6 in the wallet, but the finished game is recorded with 10: what
    // was earned, with spending not taken off.
    money_->addToWallet(ResourceSet{{10, 1, 0, 0, 0}});
    money_->spend(ResourceSet{{4, 0, 0, 0, 0}});
    m.markGameCompleted();
    EXPECT_TRUE(m.isGameCompleted());
    ASSERT_EQ(s.finishedGames().size(), 1u);
    EXPECT_EQ(s.finishedGames()[0].name, u"Ann");
    EXPECT_EQ(s.finishedGames()[0].resources, (ResourceSet{{10, 1, 0, 0, 0}}));
    // The test never saves by itself, so the flag can survive this restart only if
    // markGameCompleted() wrote it.
    makeProfiles();
    EXPECT_TRUE(profiles_->isGameCompleted());
}

struct FPlayersCase {
    const char16_t* text;
    // The number of built-in players, which fixes the size of the result whatever the text holds.
    uint32_t count;
    // Needs exactly count entries, as the check walks both lists with one index.
    std::vector<uint32_t> days; // per record
    std::vector<std::string> log;
};

TEST_F(ProfilesTest, BuiltInPlayersFile) {
    // A line holds days, five amounts and a player ID counted from 1, which chooses the slot: the
    // first case lists ID 2 before ID 1 and comes out as 20, 30. An ID out of range is logged and
    // the record lands in slot 0. A short line reads its missing values as 0, so its ID is out of
    // range as well. With no players there is no slot to fall back on.
    const FPlayersCase cases[] = {
        {u"30, 1, 2, 3, 4, 5, 2\r\n\r\n20, 9, 9, 9, 9, 9, 1\r\n", 2, {20, 30}, {}},
        {u"30, 1, 2, 3, 4, 5, 7\n",
         2,
         {30, 0},
         {"UserProfileManager() - system\\FPlayers.txt - invalid player ID: 7, num fplayers: 2"}},
        {u"30, 1, 2\n",
         2,
         {30, 0},
         {"UserProfileManager() - warning! system\\FPlayers.txt - not all params loaded correctly",
          "UserProfileManager() - system\\FPlayers.txt - invalid player ID: 0, num fplayers: 2"}},
        // No built-in players at all.
        {u"30, 1, 2, 3, 4, 5, 1\n",
         0,
         {},
         {"UserProfileManager() - system\\FPlayers.txt - invalid player ID: 1, num fplayers: 0"}},
    };
    for (const FPlayersCase& c : cases) {
        SCOPED_TRACE(toUtf8(c.text));
        LogCapture log;
        const std::vector<BuiltInPlayer> t = UserProfileManager::parseBuiltInPlayers(c.text, c.count);
        // Stops the test on a wrong size, since the loop would otherwise index past the end of
        // days.
        ASSERT_EQ(t.size(), c.count);
        for (size_t i = 0; i < t.size(); ++i)
            EXPECT_EQ(t[i].days, c.days[i]) << i;
        EXPECT_EQ(utf8Lines(log.lines()), c.log);
    }
    writeBytes(systemFile("FPlayers.txt"), utf16File(u"11, 1, 2, 3, 4, 5, 3\r\n"));
    UserProfileManager& m = makeProfiles();
    ASSERT_EQ(m.builtInPlayers().size(), 3u);
    // ID 3 is slot 2, the last of the three.
    EXPECT_EQ(m.builtInPlayers()[2].days, 11u);
    EXPECT_EQ(m.builtInPlayers()[2].resources[4], 5u);
}

TEST_F(ProfilesTest, ProfileListSaveIsAtomic) {
    UserProfileManager& m = makeProfiles();
    ASSERT_TRUE(m.createProfile(u"Ann"));
    ASSERT_TRUE(m.selectProfile(0));
    ASSERT_TRUE(m.saveProfileList(false));
    // Taken before Ben is created. The file must still equal this afterwards, so createProfile()
    // must not write the list either.
    const std::string before = readBytes(profilesFolder() / "profiles.txt");
    ASSERT_TRUE(m.createProfile(u"Ben"));
    LogCapture log;
    {
        // The inner block ends the full disk before the file is read back.
        FullDisk full(0);
        EXPECT_FALSE(m.saveProfileList(false));
    }
    EXPECT_EQ(readBytes(profilesFolder() / "profiles.txt"), before);
    EXPECT_EQ(
        utf8Lines(log.lines()),
        (std::vector<std::string>{"UserProfileManager::saveProfileList() - failed to save profiles.txt"}));
}

} // namespace
} // namespace lv::test

namespace lv::test {
namespace {

TEST_F(ProfilesTest, CutListKeepsTheWholeBlocks) {
    // The file is UTF-16, two bytes a character, so the cuts below are counted in bytes and may
    // fall inside a character.
    const std::string whole = utf16File(u"globals { selectedProfile \"1\" } Profile0 { name \"Ann\" } "
                                        u"Profile1 { name \"Ben\" }");
    struct Case {
        // Bytes kept from the start of the file.
        size_t keep;
        size_t profiles;
        // The list selects 1. When only Ann is left that is out of range and falls back to 0.
        uint32_t current;
    } cases[] = {
        {whole.size(), 2, 1},
        {whole.size() - 3, 2,
         1}, // only the closing brace lost (and an odd byte count): the text ends the block
        {whole.size() - 30, 1, 0},
        {40, 0, UserProfileManager::kNoProfile}, // inside "globals": nothing at all
        {1, 0, UserProfileManager::kNoProfile},
    };
    // Losing 30 bytes takes away 15 characters, exactly the text after the word "Profile1". A name
    // without its block is no profile, so one is left. The cut at 40 falls inside the key
    // "selectedProfile", so there is neither a selection nor a profile.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keep);
        writeBytes(profilesFolder() / "profiles.txt", whole.substr(0, c.keep));
        UserProfileManager& m = makeProfiles();
        EXPECT_EQ(m.count(), c.profiles);
        EXPECT_EQ(m.currentIndex(), c.current);
        // With an empty list there is no profile 0 to ask for a name.
        if (c.profiles) {
            EXPECT_EQ(m.profile(0)->name(), u"Ann");
        }
    }
}

} // namespace
} // namespace lv::test
