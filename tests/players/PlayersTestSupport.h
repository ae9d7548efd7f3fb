/*
 * Builds a temporary folder tree, the services a player's progress touches, and exact binary input
 * files for the player tests. PlayersTest makes the services in its constructor but leaves
 * profiles and records to makeProfiles() and makeScores(), so a test can put files in place first.
 * Records refer to profiles and profiles to the services, so objects are built and destroyed along
 * that chain. Bytes and ProgressFixture assemble file contents that a test can alter field by
 * field before writing them.
 */
#pragma once
// A private game folder (system files) and data folder per test, with the services a
// player's progress is spread over: settings, texts, wallet, level sequence, bonus kinds.
#include "board/BonusKindFlags.h"
#include "board/MoneyManager.h"
#include "data/GameSettings.h"
#include "data/PlayerFile.h"
#include "data/Titles.h"
#include "levels/LevelsSequence.h"
#include "platform/Log.h"
#include "platform/Paths.h"
#include "platform/Random.h"
#include "platform/Text.h"
#include "players/HighScoresManager.h"
#include "players/UserProfileManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace lv::test {

// A file that cannot be opened gives an empty string, the same as an empty file.
inline std::string readBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces the whole file, making missing folders first. The temporary stream closes at the end of
// its statement, so the bytes are there for a reader once this returns.
inline void writeBytes(const std::filesystem::path& p, const std::string& bytes) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
}

inline std::string utf16File(std::u16string_view text) {
    return std::string("\xFF\xFE", 2) + encodeUtf16LE(text);
}

inline std::vector<std::string> utf8Lines(const std::vector<std::u16string>& lines) {
    std::vector<std::string> out;
    for (const auto& l : lines)
        out.push_back(toUtf8(l));
    return out;
}

// Little-endian byte builder for binary fixtures.
struct Bytes {
    std::string s;
    Bytes& u8(uint8_t v) {
        s += char(v);
        return *this;
    }
    Bytes& u16(uint16_t v) {
        // Copies the bytes as they lie in memory, so the result is little-endian only on a
        // little-endian host; u32 and f32 work the same way.
        s.append(reinterpret_cast<const char*>(&v), 2);
        return *this;
    }
    Bytes& u32(uint32_t v) {
        s.append(reinterpret_cast<const char*>(&v), 4);
        return *this;
    }
    Bytes& f32(float v) {
        s.append(reinterpret_cast<const char*>(&v), 4);
        return *this;
    }
    Bytes& raw(const std::string& b) {
        s += b;
        return *this;
    }
};

inline std::filesystem::path makeTempFolder(const char* prefix) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    // mkdtemp writes the chosen name over the six X characters, so it needs a writable,
    // zero-terminated copy.
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    return mkdtemp(buf.data());
}

// Four levels: tutorial level 0, general levels 1 to 3; three built-in players.
inline constexpr uint32_t kTestLevels = 4;
inline constexpr uint32_t kTestListLength = 4;

class PlayersTest : public ::testing::Test {
protected:
    PlayersTest() : root_(makeTempFolder("lvplayers")) {
        setGameFolder(root_ / "game");
        std::filesystem::create_directories(root_ / "game" / "system");
        std::filesystem::create_directories(dataFolder());
        seedRandom(7);
        settings_ = std::make_unique<GameSettings>(GameSettings::NoFile{});
        settings_->set(Setting::NumLevels, int32_t(kTestLevels));
        settings_->readText(u"TutorialLevels=\"0\" GeneralLevels=\"1-3\"");
        titles_ = std::make_unique<Titles>(Titles::NoFile{});
        titles_->parse(u"player1 = \"Ann\" player2 = \"Ben\" player3 = \"Cid\"");
        money_ = std::make_unique<MoneyManager>(*settings_);
        sequence_ = std::make_unique<LevelsSequence>(*settings_);
        flags_ = std::make_unique<BonusKindFlags>();
        clearKeptFiles();
    }
    // Destroys in reverse order of construction, as the records use the profiles and the profiles
    // are given pointers to the services. The game folder is a process-wide setting and is cleared
    // for the next test.
    ~PlayersTest() override {
        clearKeptFiles();
        scores_.reset();
        profiles_.reset();
        flags_.reset();
        sequence_.reset();
        money_.reset();
        titles_.reset();
        settings_.reset();
        setGameFolder({});
        // The error code keeps a failed cleanup from throwing out of the destructor. The owner's
        // rights come back first because a folder without them could not be emptied.
        std::error_code ec;
        std::filesystem::permissions(root_, std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(root_, ec);
    }

    std::filesystem::path dataFolder() const { return root_ / "data"; }
    std::filesystem::path profilesFolder() const { return dataFolder() / "profiles"; }
    std::filesystem::path systemFile(const char* name) const { return root_ / "game" / "system" / name; }

    // Destroys the records and profiles of earlier calls, so references to them end here. The
    // wallet, sequence and bonus flags stay the same objects across calls.
    UserProfileManager& makeProfiles(bool editor = false) {
        scores_.reset();
        profiles_.reset();
        // The owners still alive own their progress sections.
        const PlayerServices services{*titles_, money_.get(), sequence_.get(), flags_.get()};
        profiles_ = std::make_unique<UserProfileManager>(services, dataFolder(), editor, false);
        return *profiles_;
    }
    // Reuses the profiles a test has already made and makes default ones only if there are none.
    HighScoresManager& makeScores() {
        scores_.reset();
        // The records are the current player's: they always come with the profiles.
        if (!profiles_)
            makeProfiles();
        scores_ =
            std::make_unique<HighScoresManager>(*profiles_, profilesFolder() / "highscores", kTestLevels);
        return *scores_;
    }
    void writeProfileList(std::u16string_view blocks) {
        writeBytes(profilesFolder() / "profiles.txt", utf16File(blocks));
    }

    std::filesystem::path root_;
    std::unique_ptr<GameSettings> settings_;
    std::unique_ptr<Titles> titles_;
    std::unique_ptr<MoneyManager> money_;
    std::unique_ptr<LevelsSequence> sequence_;
    std::unique_ptr<BonusKindFlags> flags_;
    std::unique_ptr<UserProfileManager> profiles_;
    std::unique_ptr<HighScoresManager> scores_;
};

// A whole progress file for the test configuration (list length 4, four levels).
struct ProgressFixture {
    float music = 0.25f, sound = 0.75f;
    uint8_t fullscreen = 1, quickCursor = 1, sharpPixels = 0, alignment = 0, completed = 0;
    uint32_t kinds = 3;
    uint32_t wallet[5] = {100, 2, 3, 0, 0};
    uint32_t spent[5] = {50, 1, 0, 0, 0};
    int32_t tutorialLeft = 0, extraCountdown = 2, position = 2;
    uint8_t shuffledOrder = 1;
    int32_t shuffled[4] = {3, 1, 0, 2};
    int32_t day = 7;
    std::vector<int32_t> next = {2};
    std::vector<int32_t> extra = {1, 3};
    uint16_t done[4] = {1, 1, 0, 1};
    uint32_t spare = 9;
    std::string land = defaultLand();
    // The length is passed because the bytes contain zeros: built from the bare literal, the
    // string would end after its first byte.
    std::string tutorials =
        std::string("\x01\x00\x01\x01\x00\x00\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00\x00\x00"
                    "\x01\x01\x00\x01\x00",
                    23);
    uint8_t bonus[6] = {1, 0, 1, 0, 0, 1};

    // Gives 10 + 4 + 14 * 4 + 2 * 4 + 70 * 4 = 358 bytes. The two long runs count upwards from
    // different starts, so a read at the wrong offset yields visibly wrong numbers.
    static std::string defaultLand() {
        Bytes b;
        for (int i = 0; i < 10; ++i)
            b.u8(uint8_t(i % 3));
        b.f32(42.5f);
        for (int i = 0; i < 14; ++i)
            b.u32(uint32_t(i));
        b.u32(5).u32(1);
        for (int i = 0; i < 70; ++i)
            b.u32(uint32_t(1000 + i));
        return b.s;
    }
    // Where each section starts in the file.
    static constexpr size_t kResourcesAt = 13, kSequenceAt = 57;
    // Depends on the lengths of both queues, so call it after changing them. The defaults give 57
    // + 13 + 16 + 4 + 4 + 4 + 4 + 8 + 8 + 4 = 122. The 57 is the 13-byte header plus 4 for kinds
    // and 2 * 20 for wallet and spent.
    size_t landAt() const {
        return kSequenceAt + 13 + 16 + 4 + 4 + 4 * next.size() + 4 + 4 * extra.size() + 8 + 4;
    }

    // Writes the fields in file order without padding, each queue after its own count. Without the
    // land, the tutorials follow the spare word directly. The defaults give 509 bytes with the
    // land and 151 without.
    std::string bytes(bool withLand = true) const {
        Bytes b;
        b.f32(music).f32(sound).u8(fullscreen).u8(quickCursor).u8(sharpPixels).u8(alignment).u8(completed);
        b.u32(kinds);
        for (uint32_t v : wallet)
            b.u32(v);
        for (uint32_t v : spent)
            b.u32(v);
        b.u32(uint32_t(tutorialLeft)).u32(uint32_t(extraCountdown)).u32(uint32_t(position)).u8(shuffledOrder);
        for (int32_t v : shuffled)
            b.u32(uint32_t(v));
        b.u32(uint32_t(day)).u32(uint32_t(next.size()));
        for (int32_t v : next)
            b.u32(uint32_t(v));
        b.u32(uint32_t(extra.size()));
        for (int32_t v : extra)
            b.u32(uint32_t(v));
        for (uint16_t v : done)
            b.u16(v);
        b.u32(spare);
        if (withLand)
            b.raw(land);
        b.raw(tutorials);
        for (uint8_t v : bonus)
            b.u8(v);
        return b.s;
    }
};

} // namespace lv::test
