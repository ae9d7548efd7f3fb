// lvtool dump progress FILE [--editor] [--num-levels N] [--levels-list-length N]
// lvtool dump highscores FILE [--num-levels N]
// lvtool dump profiles FILE
// lvtool progress mark-won FILE --levels N [--editor] [--num-levels N] [--levels-list-length N]
// The player's files as the game reads them (after its own repairs), with the log lines
// the read produced; and a testers' shortcut that marks levels won in a progress file.
#include "ToolArgs.h"
#include "ToolCommand.h"

#include "board/BonusKindFlags.h"
#include "board/MoneyManager.h"
#include "data/FileStream.h"
#include "data/GameSettings.h"
#include "data/MemoryStream.h"
#include "levels/LevelsSequence.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Text.h"
#include "players/HighScoresManager.h"
#include "players/ProgressSections.h"
#include "players/UserProfileManager.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <sstream>

namespace lv::tool {
namespace {

// Reads the player's progress, high score and profile files with the game's own loaders and prints
// them as JSON, or marks levels won and writes the progress file back. Both progress commands take
// the same path: setUpOwners builds the objects that hold the parts of the file, loadProgress
// fills them, and then they are either printed or changed and saved. High scores and profile lists
// need none of these objects and go straight to static parsers. Captured log lines become part of
// the JSON in the dumps and go to standard error when marking.
std::string number(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.9g", v);
    return buf;
}

template <class T> std::string list(const T* values, size_t n) {
    std::ostringstream o;
    o << "[";
    // The unary plus promotes small integers to int; without it a uint8_t of 65 would be printed
    // as the letter A.
    for (size_t i = 0; i < n; ++i)
        o << (i ? ", " : "") << +values[i];
    o << "]";
    return o.str();
}

// Takes a container that offers data() and size(), so the elements must lie in one contiguous
// block.
template <class C> std::string list(const C& values) {
    return list(values.data(), values.size());
}

// Takes the lines captured up to the moment of the call, so it belongs after the work whose
// messages are wanted.
std::string logJson(const LogCapture& capture) {
    std::string out = "[";
    const auto lines = capture.lines();
    for (size_t i = 0; i < lines.size(); ++i)
        out += (i ? ", " : "") + jsonString(lines[i]);
    return out + "]";
}

std::u16string nativeName(const std::string& file) {
    return fromUtf8(std::filesystem::absolute(file).string());
}

// Copies with memcpy because the fields of these blocks need not be aligned. A value that doesn't
// fit wholly inside the block reads as zero: a uint32_t at offset 70 needs at least 74 bytes. The
// bytes are taken in the machine's own order.
template <class T> T at(const std::vector<uint8_t>& bytes, size_t offset) {
    T v{};
    if (offset + sizeof v <= bytes.size())
        std::memcpy(&v, bytes.data() + offset, sizeof v);
    return v;
}

// The services a progress file is spread over, set up as the game has them: the
// settings of the game folder unless the options say otherwise.
struct ProgressOwners {
    // The order of the members matters: the sections are given raw pointers to money, sequence and
    // flags, and two of those are built from the settings. Members are destroyed from the last to
    // the first, so the sections go first and the settings last.
    std::unique_ptr<GameSettings> settings;
    std::unique_ptr<MoneyManager> money;
    std::unique_ptr<LevelsSequence> sequence;
    std::unique_ptr<BonusKindFlags> flags;
    std::unique_ptr<ProgressSections> sections;
};

// Level lists as long as the file's stored order, made of the stored numbers themselves
// (a number that is not a level stands in as 0, so the load's repair still shows): the
// first as the tutorial list, the rest as the general list.
std::u16string listsFromStoredOrder(const std::string& file, uint32_t length, int32_t numLevels) {
    FileStream in(nativeName(file), FileStream::ModeRead);
    // Starts as zeros, so a file that can't be opened or is too short for the seek still yields
    // lists of the requested length.
    std::vector<int32_t> values(length, 0);
    // Skips the header, the completed byte that loadProgress reads after it, the resources section
    // and 13 more bytes to reach the stored order.
    if (in.isOpen() && in.seek(int32_t(kProgressHeaderSize + 1 + kResourcesSectionSize + 13), 0))
        in.read(values.data(), uint32_t(values.size() * 4));
    // With numLevels 8, the stored order 5, 2, 9 sorts to 2, 5, 9. The 2 becomes the tutorial
    // list, 5 stays, and 9 is no level and turns into 0, so the general list is "5,0".
    std::sort(values.begin(), values.end());
    std::u16string tutorial, general;
    for (size_t i = 0; i < values.size(); ++i) {
        const int32_t v = values[i] >= 0 && values[i] < numLevels ? values[i] : 0;
        // A single value goes to the general list and leaves the tutorial list empty.
        std::u16string& to = i == 0 && values.size() > 1 ? tutorial : general;
        to += formatU16(to.empty() ? u"%d" : u",%d", v);
    }
    return u"TutorialLevels=\"" + tutorial + u"\" GeneralLevels=\"" + general + u"\"";
}

// Returns false when an option's value is refused; the owners are then only partly built and must
// not be used. The callers end with exit code 2.
bool setUpOwners(const ToolArgs& options, const std::string& file, ProgressOwners& owners) {
    owners.settings = std::make_unique<GameSettings>();
    // The setting goes in as the default, so without --num-levels the same number is stored back.
    int32_t numLevels = owners.settings->get(Setting::NumLevels);
    if (!options.numLevels(numLevels))
        return false;
    owners.settings->set(Setting::NumLevels, numLevels);
    if (options.has("--levels-list-length")) {
        const uint32_t length = options.u32("--levels-list-length", 0);
        // The length sizes a vector and two text lists, so it is limited before anything is
        // allocated; 100000 values take 400000 bytes.
        if (length == 0 || length > 100000) {
            std::fprintf(stderr, "lvtool: --levels-list-length must be 1 to 100000\n");
            return false;
        }
        owners.settings->readText(
            listsFromStoredOrder(file, length, owners.settings->get(Setting::NumLevels)));
    }
    // Created only now because these constructors receive the settings, and the level count and
    // lists must be final by then.
    owners.money = std::make_unique<MoneyManager>(*owners.settings);
    owners.sequence = std::make_unique<LevelsSequence>(*owners.settings);
    owners.flags = std::make_unique<BonusKindFlags>();
    owners.sections =
        std::make_unique<ProgressSections>(owners.money.get(), owners.sequence.get(), owners.flags.get());
    return true;
}

// Holds what the file stores outside the sections. markWon has to write the header and the
// completed byte back as they were read, so they are kept here.
struct LoadedProgress {
    bool opened = false;
    ProgressHeader header;
    uint8_t completed = 0;
};

// Reads in the file's order: header, completed byte, sections. markWon writes in the same order,
// so a change here needs the same change there. The opened flag tells only whether the file could
// be opened.
LoadedProgress loadProgress(const std::string& file, ProgressOwners& owners, bool editor) {
    LoadedProgress p;
    FileStream in(nativeName(file), FileStream::ModeRead);
    p.opened = in.isOpen();
    if (!p.opened)
        return p;
    // Stays set through both the read and afterLoaded, and is cleared before the caller uses the
    // sequence.
    owners.sequence->setProfileLoading(true);
    readProgressHeader(in, p.header);
    in.read(&p.completed, 1);
    owners.sections->read(in, editor);
    owners.sections->afterLoaded();
    owners.sequence->setProfileLoading(false);
    return p;
}

// The numLevels passed in must be the count the sequence was built with, because the place of the
// tail is computed from it.
std::string sequenceJson(const LevelsSequence& s, uint32_t numLevels) {
    // levelDone and the spare word are the block's tail: read them back from what it writes.
    MemoryStream out;
    s.save(out);
    const std::string& b = out.bytes();
    std::vector<uint16_t> done(numLevels);
    uint32_t spare = 0;
    // For 100 levels the tail is 204 bytes: 200 of levelDone starting at size - 204, then the
    // spare word at size - 4. If the block is shorter than that, zeros are printed instead of
    // reading before its start.
    if (b.size() >= 2 * size_t(numLevels) + 4) {
        std::memcpy(done.data(), b.data() + b.size() - 4 - 2 * numLevels, 2 * size_t(numLevels));
        std::memcpy(&spare, b.data() + b.size() - 4, 4);
    }
    std::ostringstream o;
    // The two queues are copied into vectors, which provide the data() that list() asks for.
    o << "{\"tutorialLeft\": " << s.tutorialLeft() << ", \"extraCountdown\": " << s.extraCountdown()
      << ", \"position\": " << s.position() << ", \"shuffledOrder\": " << (s.shuffledOrder() ? 1 : 0)
      << ", \"shuffled\": " << list(s.shuffled()) << ", \"day\": " << s.day()
      << ", \"nextQueue\": " << list(std::vector<int32_t>(s.nextQueue().begin(), s.nextQueue().end()))
      << ", \"extraQueue\": " << list(std::vector<int32_t>(s.extraQueue().begin(), s.extraQueue().end()))
      << ", \"levelDone\": " << list(done) << ", \"spare\": " << spare << "}";
    return o.str();
}

// Decodes the raw land block by fixed offsets: ten site bytes, a float at 10, fourteen words from
// 14, single words at 70 and 74, then fourteen rows of five words from 78, ending at 358. Nothing
// is padded, so a field that changes size moves all offsets after it. In a short block the missing
// numbers print as 0 and the site list gets shorter.
std::string landJson(const std::vector<uint8_t>& b) {
    std::ostringstream o;
    o << "{\"sites\": " << list(b.data(), std::min<size_t>(b.size(), 10))
      << ", \"dayTimeLeft\": " << number(at<float>(b, 10)) << ", \"dwellers\": [";
    for (int i = 0; i < 14; ++i)
        o << (i ? ", " : "") << at<uint32_t>(b, 14 + 4 * size_t(i));
    o << "], \"storyDay\": " << at<uint32_t>(b, 70) << ", \"incomesPaid\": " << at<uint32_t>(b, 74)
      << ", \"incomes\": [";
    // Each row takes 20 bytes: row 2, column 3 lies at 78 + 40 + 12 = 130.
    for (int i = 0; i < 14; ++i) {
        o << (i ? ", " : "") << "[";
        for (int k = 0; k < 5; ++k)
            o << (k ? ", " : "") << at<uint32_t>(b, 78 + 20 * size_t(i) + 4 * size_t(k));
        o << "]";
    }
    o << "]}";
    return o.str();
}

// The block is 23 single bytes, and a key's meaning depends only on its position, so the indices
// must follow the order in which the block is stored.
std::string tutorialsJson(const std::vector<uint8_t>& b) {
    // Bytes beyond the end read as 0. The cast to unsigned makes the stream print a number instead
    // of a character.
    const auto byteAt = [&](size_t i) { return unsigned(i < b.size() ? b[i] : 0); };
    std::ostringstream o;
    o << "{\"frozenAsked\": " << byteAt(0) << ", \"gradualAsked\": " << byteAt(1) << ", \"bonusShown\": ["
      << byteAt(2) << ", " << byteAt(3) << ", " << byteAt(4) << ", " << byteAt(5) << ", " << byteAt(6) << ", "
      << byteAt(7) << "], \"gemShown\": [" << byteAt(8) << ", " << byteAt(9) << ", " << byteAt(10) << ", "
      << byteAt(11) << "], \"menuTipShown\": [" << byteAt(12) << ", " << byteAt(13) << ", " << byteAt(14)
      << ", " << byteAt(15) << ", " << byteAt(16) << ", " << byteAt(17) << "], \"silverSeen\": " << byteAt(18)
      << ", \"rimsPanelSeen\": " << byteAt(19) << ", \"obstacle3Seen\": " << byteAt(20)
      << ", \"obstacle5Seen\": " << byteAt(21) << ", \"invSeen\": " << byteAt(22) << "}";
    return o.str();
}

// As a namespace-scope object it keeps its underlying array alive for the whole run. markWon
// repeats these three options beside its own --levels; setUpOwners asks for them in both commands,
// so the two lists must stay in step.
const std::initializer_list<ToolOption> kProgressOptions = {
    {"--editor", false}, {"--num-levels", true}, {"--levels-list-length", true}};

// Exit codes are the same across these commands: 2 for wrong arguments, 1 for a file that can't be
// opened or written, 0 for success.
int dumpProgress(const std::vector<std::string>& args) {
    const ToolArgs options("dump progress", args, kProgressOptions);
    if (!options.ok())
        return 2;
    if (options.positional().size() != 1) {
        std::fprintf(
            stderr,
            "usage: lvtool dump progress FILE [--editor] [--num-levels N] [--levels-list-length N]\n");
        return 2;
    }
    const std::string file = options.positional()[0];
    const bool editor = options.has("--editor");
    // A fixed seed, so whatever the set-up or the load draws at random comes out the same in each
    // run and two dumps can be compared.
    seedRandom(1);
    LogCapture capture;
    ProgressOwners owners;
    if (!setUpOwners(options, file, owners))
        return 2;
    // Only what the file's read says belongs in the log.
    capture.clear();
    const LoadedProgress p = loadProgress(file, owners, editor);
    if (!p.opened) {
        std::fprintf(stderr, "lvtool dump progress: cannot open %s\n", file.c_str());
        return 1;
    }
    const MoneyManager& money = *owners.money;
    // Read back from the settings that the sequence was built from, so it already includes
    // --num-levels; a negative count becomes 0.
    const uint32_t numLevels = uint32_t(std::max(owners.settings->get(Setting::NumLevels), 0));
    // Bytes rather than bool, because std::vector<bool> has no data() for list() to use.
    std::vector<uint8_t> bonus(BonusKindCount);
    for (uint32_t k = 0; k < BonusKindCount; ++k)
        bonus[k] = owners.flags->enabled(k) ? 1 : 0;
    std::printf(
        "{\"header\": {\"musicVolume\": %s, \"soundVolume\": %s, \"fullscreen\": %d, \"quickCursor\": %d},\n",
        number(p.header.musicVolume).c_str(), number(p.header.soundVolume).c_str(), p.header.fullscreen,
        p.header.quickCursor);
    std::printf(" \"gameCompleted\": %u,\n", unsigned(p.completed));
    std::printf(" \"resources\": {\"unlockedKinds\": %u, \"wallet\": %s, \"spent\": %s},\n",
                money.unlockedKinds(), list(money.wallet().v, 5).c_str(), list(money.spent().v, 5).c_str());
    std::printf(" \"sequence\": %s,\n", sequenceJson(*owners.sequence, numLevels).c_str());
    // The same flag was given to the sections' read. In editor mode the "land" key is absent
    // altogether, and a reader of the JSON must allow for that.
    if (!editor)
        std::printf(" \"land\": %s,\n", landJson(owners.sections->rawBytes(ProgressSectionId::Land)).c_str());
    std::printf(" \"tutorials\": %s,\n",
                tutorialsJson(owners.sections->rawBytes(ProgressSectionId::Tutorials)).c_str());
    std::printf(" \"bonusKinds\": %s,\n", list(bonus).c_str());
    std::printf(" \"log\": %s}\n", logJson(capture).c_str());
    return 0;
}

int markWon(const std::vector<std::string>& args) {
    const ToolArgs options(
        "progress mark-won", args,
        {{"--levels", true}, {"--editor", false}, {"--num-levels", true}, {"--levels-list-length", true}});
    if (!options.ok())
        return 2;
    if (options.positional().size() != 1 || !options.has("--levels")) {
        std::fprintf(stderr, "usage: lvtool progress mark-won FILE --levels N [--editor] [--num-levels N] "
                             "[--levels-list-length N]\n");
        return 2;
    }
    const std::string file = options.positional()[0];
    const bool editor = options.has("--editor");
    seedRandom(1);
    LogCapture capture;
    ProgressOwners owners;
    if (!setUpOwners(options, file, owners))
        return 2;
    // Drops what the set-up logged, so standard error shows only the lines from loading, marking
    // and writing.
    capture.clear();
    const LoadedProgress p = loadProgress(file, owners, editor);
    if (!p.opened) {
        std::fprintf(stderr, "lvtool progress mark-won: cannot open %s\n", file.c_str());
        return 1;
    }
    // Levels count from 0: --levels 3 marks 0, 1 and 2. The default of 0 marks none and still
    // writes the file back, with the changes loading made to it.
    const uint32_t n = options.u32("--levels", 0);
    for (uint32_t i = 0; i < n; ++i)
        owners.sequence->markDone(i);
    // The reading stream was local to loadProgress and is gone by now, so the same path can be
    // opened for writing.
    FileStream out(nativeName(file), FileStream::ModeWrite);
    // The chain follows the order of loadProgress and stops at the first part that fails.
    bool ok = out.isOpen() && writeProgressHeader(out, p.header) && out.write(&p.completed, 1) == 1 &&
              owners.sections->write(out, editor);
    // close() is called first so that it runs even after a failed write; the other way round, &&
    // would skip it.
    ok = out.close() && ok;
    for (const std::u16string& line : capture.lines())
        std::fprintf(stderr, "%s\n", toUtf8(line).c_str());
    if (!ok) {
        std::fprintf(stderr, "lvtool progress mark-won: cannot write %s\n", file.c_str());
        return 1;
    }
    return 0;
}

int dumpHighScores(const std::vector<std::string>& args) {
    const ToolArgs options("dump highscores", args, {{"--num-levels", true}});
    if (!options.ok())
        return 2;
    if (options.positional().size() != 1) {
        std::fprintf(stderr, "usage: lvtool dump highscores FILE [--num-levels N]\n");
        return 2;
    }
    const std::string file = options.positional()[0];
    int32_t given = -1;
    if (!options.numLevels(given))
        return 2;
    uint32_t numLevels = uint32_t(given);
    // The game's settings are loaded only when the option is absent. Until this branch replaces
    // it, numLevels holds the wrapped-around -1.
    if (given < 0) {
        GameSettings settings;
        numLevels = uint32_t(std::max(settings.get(Setting::NumLevels), 0));
    }
    std::string bytes;
    {
        FileStream in(nativeName(file), FileStream::ModeRead);
        if (!in.isOpen()) {
            std::fprintf(stderr, "lvtool dump highscores: cannot open %s\n", file.c_str());
            return 1;
        }
        // Sized to the file first, then cut to the bytes actually read: of 100 expected and 90
        // read, 90 remain. An empty file skips the read. The enclosing braces end the stream's
        // life before parsing.
        bytes.resize(in.getSize());
        bytes.resize(bytes.empty() ? 0 : in.read(bytes.data(), uint32_t(bytes.size())));
    }
    // Starts after the settings and the file were read, so the printed log holds only what the
    // parse says.
    LogCapture capture;
    std::vector<LevelHighScores> levels;
    std::deque<FinishedGame> games;
    HighScoresManager::parse(bytes, numLevels, levels, games);
    std::printf("{\"levels\": [\n");
    for (size_t i = 0; i < levels.size(); ++i) {
        // Views each level's record as 18 consecutive uint32_t values. LevelHighScores must
        // therefore stay a plain run of at least 72 bytes of such numbers; a change to its layout
        // needs a change here.
        std::printf("  %s%s\n", list(reinterpret_cast<const uint32_t*>(&levels[i]), 18).c_str(),
                    i + 1 < levels.size() ? "," : "");
    }
    std::printf("], \"games\": [");
    for (size_t i = 0; i < games.size(); ++i)
        std::printf("%s{\"name\": %s, \"days\": %u, \"resources\": %s}", i ? ", " : "",
                    jsonString(games[i].name).c_str(), games[i].days, list(games[i].resources.v, 5).c_str());
    std::printf("], \"log\": %s}\n", logJson(capture).c_str());
    return 0;
}

int dumpProfiles(const std::vector<std::string>& args) {
    const ToolArgs options("dump profiles", args, {});
    if (!options.ok())
        return 2;
    if (options.positional().size() != 1) {
        std::fprintf(stderr, "usage: lvtool dump profiles FILE\n");
        return 2;
    }
    const std::string file = options.positional()[0];
    LogCapture capture;
    FileStream in(nativeName(file), FileStream::ModeRead);
    if (!in.isOpen()) {
        std::fprintf(stderr, "lvtool dump profiles: cannot open %s\n", file.c_str());
        return 1;
    }
    const UserProfileManager::ProfileList profiles = UserProfileManager::parseProfileList(in);
    std::printf("{\"names\": [");
    for (size_t i = 0; i < profiles.names.size(); ++i)
        std::printf("%s%s", i ? ", " : "", jsonString(profiles.names[i]).c_str());
    // The marker for "no profile" is printed as null, so a reader can't mistake it for an index
    // into the names.
    if (profiles.selected == UserProfileManager::kNoProfile)
        std::printf("], \"selected\": null");
    else
        std::printf("], \"selected\": %u", profiles.selected);
    std::printf(", \"log\": %s}\n", logJson(capture).c_str());
    return 0;
}

// The handlers are named nowhere else in this file, so a new command needs such an object, built
// at program start from its name, usage line and function.
ToolCommand dumpProgressCommand("dump progress",
                                "dump progress FILE [--editor] [--num-levels N] [--levels-list-length N]",
                                dumpProgress);
ToolCommand dumpHighScoresCommand("dump highscores", "dump highscores FILE [--num-levels N]", dumpHighScores);
ToolCommand dumpProfilesCommand("dump profiles", "dump profiles FILE", dumpProfiles);
ToolCommand
    markWonCommand("progress mark-won",
                   "progress mark-won FILE --levels N [--editor] [--num-levels N] [--levels-list-length N]",
                   markWon);

} // namespace
} // namespace lv::tool
