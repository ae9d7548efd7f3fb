/*
 * Turns the state of an interrupted level into bytes and back, and stores them as a file.
 * writeSavedGameFile() serializes and writes; readSavedGameFile() reads the bytes and hands them
 * to parseSavedGame(), which checks each part before the caller's object is touched. Serializer
 * and parser must keep the same field order, including the parts that depend on the kind. The
 * level record comes last, since its end must also be the end of the data.
 */
#include "levels/SavedLevelGame.h"

#include "data/ByteReader.h"
#include "data/ByteWriter.h"
#include "data/FileStream.h"
#include "data/PlayerFile.h"
#include "levels/LevelsDatabase.h"
#include "platform/Log.h"
#include "platform/Paths.h"

#include <cmath>

namespace lv {
namespace {

// Returns false so that a failed read can log and leave in one statement.
bool truncated(const std::u16string& name) {
    logFormat(u"SavedLevelGame(%s) - file is truncated", name.c_str());
    return false;
}

} // namespace

std::string serializeSavedGame(SavedGameKind kind, const SavedLevelGame& game) {
    std::string bytes;
    ByteWriter out(bytes);
    if (kind == SavedGameKind::Quickplay)
        out.u32(game.levelIndex);
    out.f32(game.timeLeft).u32(game.longestChain).u8(game.lowTimeMark);
    for (uint32_t amount : game.levelTotals.v)
        out.u32(amount);
    if (kind == SavedGameKind::Adventure) {
        out.u32(uint32_t(game.tutorialIds.size()));
        for (uint32_t id : game.tutorialIds)
            out.u32(id);
    }
    LevelsDatabase::appendRecord(bytes, game.record);
    return bytes;
}

bool parseSavedGame(SavedGameKind kind, const std::string& bytes, const std::u16string& name,
                    uint32_t levelCount, SavedLevelGame& out) {
    // Filled locally and moved to out at the very end, so a rejected file leaves the caller's game
    // unchanged.
    SavedLevelGame game;
    ByteReader in(bytes);
    if (kind == SavedGameKind::Quickplay && !in.u32(game.levelIndex))
        return truncated(name);
    if (!in.f32(game.timeLeft) || !in.u32(game.longestChain) || !in.u8(game.lowTimeMark))
        return truncated(name);
    for (uint32_t& amount : game.levelTotals.v)
        if (!in.u32(amount))
            return truncated(name);
    if (kind == SavedGameKind::Adventure) {
        uint32_t n = 0;
        if (!in.u32(n))
            return truncated(name);
        // Checked before resize(), so a damaged count cannot ask for a huge allocation.
        if (n > kMaxSavedTutorialIds) {
            logFormat(u"SavedLevelGame(%s) - %u tutorials is more than the game saves", name.c_str(), n);
            return false;
        }
        game.tutorialIds.resize(n);
        for (uint32_t& id : game.tutorialIds)
            if (!in.u32(id))
                return truncated(name);
    }
    // The index names a background, a high-score row and the title: it must be a level.
    if (kind == SavedGameKind::Quickplay && game.levelIndex >= levelCount) {
        logFormat(u"SavedLevelGame(%s) - level %u is not in the levels database", name.c_str(),
                  game.levelIndex);
        return false;
    }
    if (game.lowTimeMark > 1) {
        logFormat(u"SavedLevelGame(%s) - invalid low-time mark %u", name.c_str(), uint32_t(game.lowTimeMark));
        return false;
    }
    // Receives the position just after the record, which is compared with the size below to find
    // surplus bytes.
    size_t end = 0;
    if (!LevelsDatabase::readOneRecord(bytes, in.pos(), name, game.record, &end))
        return truncated(name);
    if (!LevelsDatabase::fitsBoard(game.record, name, 0))
        return false;
    if (end != bytes.size()) {
        logFormat(u"SavedLevelGame(%s) - %u bytes after the level", name.c_str(),
                  uint32_t(bytes.size() - end));
        return false;
    }
    // Has to follow the record, whose time is the upper limit: with a time of 180, 180.0 passes
    // and 180.5 does not. isfinite() is needed because a NaN compares false with both limits.
    if (!std::isfinite(game.timeLeft) || game.timeLeft < 0.0f || game.timeLeft > float(game.record.time)) {
        logFormat(u"SavedLevelGame(%s) - invalid time left %f", name.c_str(), double(game.timeLeft));
        return false;
    }
    out = std::move(game);
    return true;
}

bool writeSavedGameFile(SavedGameKind kind, const std::u16string& path, const SavedLevelGame& game) {
    const std::string bytes = serializeSavedGame(kind, game);
    FileStream file(path, FileStream::ModeWrite);
    bool ok = file.isOpen() && file.write(bytes.data(), uint32_t(bytes.size())) == bytes.size();
    // close() stands first so that it runs even after a short write; its own failure also makes
    // the result false.
    return file.close() && ok;
}

bool readSavedGameFile(SavedGameKind kind, const std::u16string& path, uint32_t levelCount,
                       SavedLevelGame& out) {
    std::string bytes;
    if (readPlayerFile(toNativePath(path), bytes, u"readSavedGameFile()") != PlayerFileRead::Read)
        return false;
    return parseSavedGame(kind, bytes, path, levelCount, out);
}

} // namespace lv
