// The progress file: every section reaches its owner, damaged files load as far as
// they go, and a load followed by a save gives back the same bytes.
#include "PlayersTestSupport.h"
#include "support/FullDisk.h"

#include "data/Stream.h"

#include <cmath>
#include <functional>

namespace lv::test {
namespace {

// A tutorial owner as the tutorial manager presents itself.
struct RecordingOwner {
    // Takes exactly 23 bytes and reports a short read as failure. It also notes whether the
    // manager says it is loading at that moment.
    bool readProfileBlock(Stream& in) {
        // Rewards applied while a profile loads must not queue levels again.
        loadingSeen = UserProfileManager::instance()->isLoading();
        // Makes room for the read, which writes straight into the vector, and clears what an
        // earlier load left.
        bytes.assign(23, 0);
        return in.read(bytes.data(), 23) == 23;
    }
    // Needs 23 bytes in the vector, so a read or the reset callback must have filled it first.
    bool writeProfileBlock(Stream& out) const { return out.write(bytes.data(), 23) == 23; }
    std::vector<uint8_t> bytes;
    bool loadingSeen = false;
};

// loadWith() and savedBytes() work on the same "_Ann" file, so a test can compare what it put in
// with what a save gives back.
class ProgressFileTest : public PlayersTest {
protected:
    // One profile "Ann" (folder "_Ann") holding `progress`, made current and loaded.
    UserProfile& loadWith(const std::string& progress, bool editor = false) {
        writeProfileList(u"globals { selectedProfile \"0\" } Profile0 { name \"Ann\" }");
        writeBytes(profilesFolder() / "_Ann" / "progress", progress);
        // Both files must be on disk by now, because the manager reads the list and the head of
        // the progress file while it is built.
        UserProfileManager& m = makeProfiles(editor);
        EXPECT_EQ(m.count(), 1u);
        // This step loads the whole progress and hands the sections to their owners.
        m.postInitialize();
        return *m.currentProfile();
    }
    // Saves through profiles_, so a profile must be current. The file read back replaces the one
    // the test wrote.
    std::string savedBytes() {
        EXPECT_TRUE(profiles_->currentProfile()->saveProfile());
        return readBytes(profilesFolder() / "_Ann" / "progress");
    }
};

TEST_F(ProgressFileTest, EverySectionReachesItsOwnerAndSavesBackByteForByte) {
    const ProgressFixture f;
    const std::string file = f.bytes();
    LogCapture log;
    UserProfile& p = loadWith(file);
    EXPECT_FLOAT_EQ(p.musicVolume(), 0.25f);
    EXPECT_FLOAT_EQ(p.soundVolume(), 0.75f);
    EXPECT_TRUE(p.fullscreen());
    EXPECT_TRUE(p.quickCursor());
    EXPECT_EQ(money_->unlockedKinds(), 3u);
    EXPECT_EQ(money_->wallet(), (ResourceSet{{100, 2, 3, 0, 0}}));
    EXPECT_EQ(money_->spent(), (ResourceSet{{50, 1, 0, 0, 0}}));
    EXPECT_EQ(sequence_->day(), 7);
    EXPECT_EQ(sequence_->position(), 2);
    EXPECT_EQ(sequence_->shuffled(), (std::vector<int32_t>{3, 1, 0, 2}));
    EXPECT_EQ(sequence_->extraQueue().size(), 2u);
    EXPECT_TRUE(sequence_->isDone(3));
    EXPECT_FALSE(sequence_->isDone(2));
    EXPECT_TRUE(flags_->enabled(0));
    EXPECT_FALSE(flags_->enabled(1));
    EXPECT_TRUE(flags_->enabled(5));
    // Nobody owns the land or the tutorials here: their bytes are kept as read.
    const auto& land = profiles_->sections().rawBytes(ProgressSectionId::Land);
    EXPECT_EQ(std::string(land.begin(), land.end()), f.land);
    // Exact bytes, so sections that have an owner must write the same layout they read, and the
    // raw ones must come back untouched.
    EXPECT_EQ(savedBytes(), file);
    EXPECT_EQ(
        utf8Lines(log.lines()),
        (std::vector<std::string>{
            "DataScriptParser: '" + (profilesFolder() / "profiles.txt").string() + "' parsed successfully!",
        }));
}

TEST_F(ProgressFileTest, RegisteredOwnerGetsItsSectionAndWritesIt) {
    ProgressFixture f;
    RecordingOwner tutorials;
    // The callback fills in 23 zero bytes, the size that writeProfileBlock() relies on.
    ProfileBlockSection<RecordingOwner> section(tutorials, [&] { tutorials.bytes.assign(23, 0); });
    writeProfileList(u"globals { selectedProfile \"0\" } Profile0 { name \"Ann\" }");
    writeBytes(profilesFolder() / "_Ann" / "progress", f.bytes());
    UserProfileManager& m = makeProfiles();
    // Must come before postInitialize(), which does the load; the owner would otherwise miss its
    // section.
    m.registerSection(ProgressSectionId::Tutorials, &section);
    m.postInitialize();
    EXPECT_EQ(std::string(tutorials.bytes.begin(), tutorials.bytes.end()), f.tutorials);
    EXPECT_TRUE(tutorials.loadingSeen);
    EXPECT_FALSE(m.isLoading());
    // Changed in the owner only. The saved file must show the 7, which proves that the save asks
    // the owner and does not repeat the bytes it read.
    tutorials.bytes[0] = 7;
    f.tutorials[0] = 7;
    EXPECT_EQ(savedBytes(), f.bytes());
    // The section is a local of this test while the manager lives on in the fixture, so the
    // pointer has to be taken back.
    m.registerSection(ProgressSectionId::Tutorials, nullptr);
}

// The file always holds the land; the editor must not read it as tutorials.
TEST_F(ProgressFileTest, EditorModeSkipsTheLandAndKeepsItForTheNextSave) {
    const ProgressFixture f;
    UserProfile& p = loadWith(f.bytes(), true);
    (void)p;
    // The bonus kinds come last, after the land and the tutorials. Right values here mean that the
    // land was skipped by its full length.
    EXPECT_TRUE(flags_->enabled(0));
    EXPECT_FALSE(flags_->enabled(1));
    EXPECT_TRUE(flags_->enabled(2));
    const auto& tut = profiles_->sections().rawBytes(ProgressSectionId::Tutorials);
    EXPECT_EQ(std::string(tut.begin(), tut.end()), f.tutorials);
    EXPECT_EQ(savedBytes(), f.bytes());
    // The list itself is never written in the editor.
    const std::string list = readBytes(profilesFolder() / "profiles.txt");
    // Returns false in the editor, and the file is compared to show that nothing was written.
    EXPECT_FALSE(profiles_->saveProfileList(true));
    EXPECT_EQ(readBytes(profilesFolder() / "profiles.txt"), list);
}

TEST_F(ProgressFileTest, NoProgressFileStartsANewGameForEveryOwner) {
    // Fills the owners with old progress first. The defaults below then prove a real reset, not
    // just freshly made objects.
    money_->addToWallet(ResourceSet{{5, 5, 5, 5, 5}});
    flags_->enableAll();
    writeProfileList(u"globals { selectedProfile \"0\" } Profile0 { name \"Ann\" }");
    UserProfileManager& m = makeProfiles();
    m.postInitialize();
    EXPECT_EQ(money_->wallet(), ResourceSet());
    EXPECT_EQ(money_->unlockedKinds(), 1u);
    EXPECT_FALSE(flags_->enabled(0));
    EXPECT_EQ(sequence_->day(), 1);
    EXPECT_FALSE(m.currentProfile()->fullscreen());
    EXPECT_FLOAT_EQ(m.currentProfile()->musicVolume(), 0.5f);
    const std::string saved = savedBytes();
    // 12 + 1 + 44 + (13 + 16 + 4 + 4 + 4 + 8 + 4) + 358 + 23 + 6
    EXPECT_EQ(saved.size(), 12u + 1 + 44 + 53 + 358 + 23 + 6);
    // The last 29 bytes are the tutorials (23) and the bonus kinds (6), all zero in a new game.
    EXPECT_EQ(saved.substr(saved.size() - 29), std::string(29, '\0'));
}

struct DamageCase {
    const char* what;
    size_t keep; // bytes of the file kept (0: all)
    // Changes bytes in place; null leaves the file as it is.
    std::function<void(std::string&)> edit;
    std::vector<std::string> log; // after the parser's line
    // What the load must show.
    uint32_t wallet0;
    int32_t day;
    // The bonus kinds are the last section, so true means that the load got that far.
    bool bonus0;
    float music;
};

TEST_F(ProgressFileTest, DamagedFilesLoadAsFarAsTheyGo) {
    const ProgressFixture f;
    const std::string full = f.bytes();
    // Start of the level sequence: 13 bytes, then the order of four levels in 16, then 4 more
    // before the count of the next queue.
    const size_t seq = ProgressFixture::kSequenceAt;
    // Copied byte by byte because the offsets need not be aligned. Four bytes must exist at the
    // offset, so the edits work on the whole file.
    const auto putU32 = [](std::string& s, size_t at, uint32_t v) { std::memcpy(&s[at], &v, 4); };
    const auto putF32 = [](std::string& s, size_t at, float v) { std::memcpy(&s[at], &v, 4); };
    // Sections read before the damage keep their values and later ones stay at their defaults. A
    // cut inside the level order leaves day 1, while an impossible queue count still gives day 7
    // but stops the load there, so the bonus is off. Bad values of the right size do not stop it:
    // volumes are limited to 0 to 1, with 0.5 for those that are not finite.
    const DamageCase cases[] = {
        {"empty file", 1, nullptr, {}, 0, 1, false, 0.5f},
        {"cut in the header", 7, nullptr, {}, 0, 1, false, 0.5f},
        {"cut in the wallet", 30, nullptr, {}, 100, 1, false, 0.25f}, // gold was read whole
        {"cut in the sequence", seq + 20, nullptr, {}, 100, 1, false, 0.25f},
        {"cut in the land", f.landAt() + 100, nullptr, {}, 100, 7, false, 0.25f},
        {"cut in the bonus kinds", full.size() - 3, nullptr, {}, 100, 7, true, 0.25f},
        {"next queue count far beyond the file",
         0,
         [&](std::string& s) { putU32(s, seq + 13 + 16 + 4, 0xFFFFFFFFu); },
         {},
         100,
         7,
         false,
         0.25f},
        {"not-a-number volume",
         0,
         [&](std::string& s) { putF32(s, 0, std::nanf("")); },
         {},
         100,
         7,
         true,
         0.5f},
        {"volume above 1", 0, [&](std::string& s) { putF32(s, 0, 7.0f); }, {}, 100, 7, true, 1.0f},
        {"negative volume", 0, [&](std::string& s) { putF32(s, 0, -3.0f); }, {}, 100, 7, true, 0.0f},
        {"infinite volume", 0, [&](std::string& s) { putF32(s, 0, INFINITY); }, {}, 100, 7, true, 0.5f},
        {"nine resource kinds",
         0,
         [&](std::string& s) { putU32(s, ProgressFixture::kResourcesAt, 9); },
         {"MoneyManager::load...() - Warning! Invalid number of enabled resources"},
         100,
         7,
         true,
         0.25f},
        {"stored order is not a permutation",
         0,
         [&](std::string& s) { putU32(s, seq + 13, 77); },
         {"LevelsSequence::load() - stored level order does not match the level lists, reshuffled"},
         100,
         7,
         true,
         0.25f},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.what);
        // 0 already means the whole file, so an empty one is written as 1 and turned into 0 here.
        // Other sizes are used as they are.
        std::string file = c.keep ? full.substr(0, c.keep - (c.keep == 1 ? 1 : 0)) : full;
        // Calling an empty std::function would throw.
        if (c.edit)
            c.edit(file);
        LogCapture log;
        UserProfile& p = loadWith(file);
        std::vector<std::string> expected = {
            "DataScriptParser: '" + (profilesFolder() / "profiles.txt").string() + "' parsed successfully!"};
        expected.insert(expected.end(), c.log.begin(), c.log.end());
        // The whole log is compared, so the cut files must load without a warning of their own.
        EXPECT_EQ(utf8Lines(log.lines()), expected);
        EXPECT_EQ(money_->wallet()[0], c.wallet0);
        EXPECT_EQ(sequence_->day(), c.day);
        // The owners live on from case to case. The bonus is on after the cut in the bonus kinds
        // and must be off in the next case, so a load has to reset them first.
        EXPECT_EQ(flags_->enabled(0), c.bonus0);
        EXPECT_FLOAT_EQ(p.musicVolume(), c.music);
        // Whatever was read, the next save is a whole file of the same layout.
        const size_t queues = sequence_->nextQueue().size() + sequence_->extraQueue().size();
        EXPECT_EQ(savedBytes().size(), 12u + 1 + 44 + 53 + 4 * queues + 358 + 23 + 6);
        std::filesystem::remove_all(profilesFolder());
    }
}

TEST_F(ProgressFileTest, RepairsOfTheSequenceReachTheFile) {
    ProgressFixture f;
    f.position = -5;
    // There are four levels, so 99 and -1 name none and are dropped, while 2 stays.
    f.next = {2, 99, -1};
    LogCapture log;
    loadWith(f.bytes());
    EXPECT_EQ(sequence_->position(), 0);
    EXPECT_EQ(sequence_->nextQueue(), (std::deque<int32_t>{2}));
    // Only the position and the queue differ from the damaged fixture: a repair must leave the
    // other values alone. The saved file is 8 bytes shorter for the two dropped entries.
    ProgressFixture repaired = f;
    repaired.position = 0;
    repaired.next = {2};
    EXPECT_EQ(savedBytes(), repaired.bytes());
}

TEST_F(ProgressFileTest, CompletedFlagFromTheListHeadStaysWhenTheFileDiffers) {
    ProgressFixture f;
    f.completed = 1;
    writeProfileList(u"globals { selectedProfile \"0\" } Profile0 { name \"Ann\" }");
    writeBytes(profilesFolder() / "_Ann" / "progress", f.bytes());
    UserProfileManager& m = makeProfiles();
    EXPECT_TRUE(m.isGameCompleted()); // read with the head at start-up
    // Someone else's progress put into the folder afterwards.
    f.completed = 0;
    // Replaced between start-up and load, so the head in memory says completed and the file says
    // not.
    writeBytes(profilesFolder() / "_Ann" / "progress", f.bytes());
    LogCapture log;
    m.postInitialize();
    EXPECT_EQ(utf8Lines(log.lines()),
              (std::vector<std::string>{"UserProfile::loadProfile() Ann - game completed flag differs"}));
    // The load logs the difference and keeps the value from start-up, so a finished game is not
    // lost.
    EXPECT_TRUE(m.isGameCompleted());
}

TEST_F(ProgressFileTest, ASaveThatCannotFinishKeepsTheOldFile) {
    const ProgressFixture f;
    loadWith(f.bytes());
    // Makes the progress differ from the file; without it a save that went through would leave the
    // same bytes and the check below would prove nothing.
    money_->addToWallet(ResourceSet{{1, 0, 0, 0, 0}});
    LogCapture log;
    {
        FullDisk full(0);
        EXPECT_FALSE(profiles_->currentProfile()->saveProfile());
    }
    // Read after the full disk is gone. The old file must be whole, not cut short or replaced.
    EXPECT_EQ(readBytes(profilesFolder() / "_Ann" / "progress"), f.bytes());
    EXPECT_EQ(utf8Lines(log.lines()),
              (std::vector<std::string>{"UserProfile::saveProfile() - failed to save Ann profile"}));
}

TEST_F(ProgressFileTest, MissingFolderIsRecreatedOnSave) {
    loadWith(ProgressFixture().bytes());
    // Removed after the load, so the progress exists in memory only and the save has to make the
    // folder again. It warns but still succeeds.
    std::filesystem::remove_all(profilesFolder() / "_Ann");
    LogCapture log;
    EXPECT_TRUE(profiles_->currentProfile()->saveProfile());
    EXPECT_EQ(
        utf8Lines(log.lines()),
        (std::vector<std::string>{"UserProfile::saveProfile() - warning! user directory was not found"}));
    EXPECT_TRUE(std::filesystem::exists(profilesFolder() / "_Ann" / "progress"));
}

} // namespace
} // namespace lv::test

namespace lv::test {
namespace {

// A game without some of the owners (the editor, an early start-up) still saves the
// player's whole progress back unchanged.
TEST_F(ProgressFileTest, WithoutOwnersEveryByteIsKept) {
    // Done before loadWith(), so the load finds no owner and has to keep these sections as raw
    // bytes.
    money_.reset();
    sequence_.reset();
    flags_.reset();
    const std::string file = ProgressFixture().bytes();
    loadWith(file);
    EXPECT_EQ(savedBytes(), file);
}

} // namespace
} // namespace lv::test

namespace lv::test {
namespace {

// The running program's options: applied when a profile loads, read back before it saves.
struct OptionsHost : ProfileOptionsHost {
    void applyProfileOptions(const UserProfile& p, bool editor) override {
        // Copies the header, so the test can look at the options as they were at the moment of the
        // call.
        applied = p.header();
        appliedInEditor = editor;
    }
    // Sets three options only. The quick cursor and the sharp pixels are left alone and must be
    // saved as they were loaded.
    void collectProfileOptions(UserProfile& p) override {
        p.setMusicVolume(0.125f);
        // Not a number, to show that the value is repaired on its way to the file: the test
        // expects 0.5 there.
        p.setSoundVolume(std::nanf(""));
        p.setFullscreen(false);
    }
    ProgressHeader applied;
    // Starts as true, so finding false later proves that the call was made.
    bool appliedInEditor = true;
};

// Sharp pixels live in the first of the header's two spare bytes: files written before
// the option (both bytes 0) read as off, any other value as on, and the last spare byte
// is written as 0 whatever was read.
TEST_F(ProgressFileTest, SharpPixelsReadFromTheSpareHeaderByteAndSaveBack) {
    struct Case {
        uint8_t stored, alignment;
        bool on;
        // The byte expected after a save: any value that reads as on is written as 1, so 7 becomes
        // 1.
        uint8_t saved;
    } cases[] = {{0, 0, false, 0}, {1, 0, true, 1}, {7, 0, true, 1}, {0, 1, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << int(c.stored) << " " << int(c.alignment));
        ProgressFixture f;
        f.sharpPixels = c.stored;
        f.alignment = c.alignment;
        UserProfile& p = loadWith(f.bytes());
        EXPECT_EQ(p.sharpPixels(), c.on);
        // The neighbouring options must not change with the spare bytes.
        EXPECT_TRUE(p.fullscreen());
        EXPECT_TRUE(p.quickCursor());
        f.sharpPixels = c.saved;
        f.alignment = 0;
        EXPECT_EQ(savedBytes(), f.bytes());
        // Turns the option over in memory and saves again, so writing is tested in both
        // directions.
        p.setSharpPixels(!c.on);
        f.sharpPixels = c.on ? 0 : 1;
        EXPECT_EQ(savedBytes(), f.bytes());
    }
}

TEST_F(ProgressFileTest, OptionsReachTheProgramAndComeBackFromIt) {
    ProgressFixture f;
    writeProfileList(u"globals { selectedProfile \"0\" } Profile0 { name \"Ann\" }");
    writeBytes(profilesFolder() / "_Ann" / "progress", f.bytes());
    UserProfileManager& m = makeProfiles();
    OptionsHost host;
    // Must be set before postInitialize(), because the options are applied during that load.
    m.setOptionsHost(&host);
    m.postInitialize();
    EXPECT_FLOAT_EQ(host.applied.musicVolume, 0.25f);
    EXPECT_TRUE(host.applied.fullscreen);
    EXPECT_FALSE(host.applied.sharpPixels);
    EXPECT_FALSE(host.appliedInEditor);
    // The save asks the host first, so the file gets its values and not those that were loaded:
    // 0.125 for music, the repaired 0.5 for sound, fullscreen off.
    f.music = 0.125f;
    f.sound = 0.5f;
    f.fullscreen = 0;
    EXPECT_EQ(savedBytes(), f.bytes());
    // The host is a local and the manager outlives it, so the pointer is cleared before the test
    // ends.
    m.setOptionsHost(nullptr);
}

} // namespace
} // namespace lv::test
