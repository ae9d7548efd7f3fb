#include "levels/SavedLevelGame.h"

#include "data/FileStream.h"
#include "data/PlayerFile.h"
#include "levels/LevelsDatabase.h"
#include "platform/Log.h"
#include "platform/Paths.h"

#include <cmath>
#include <cstring>

namespace lv {
namespace {

void putU32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(char((v >> (8 * i)) & 0xFF));
}

void putF32(std::string& out, float f) {
    uint32_t bits;
    std::memcpy(&bits, &f, 4);
    putU32(out, bits);
}

class Reader {
public:
    explicit Reader(const std::string& bytes) : bytes_(bytes) {}
    size_t pos() const { return pos_; }
    size_t left() const { return bytes_.size() - pos_; }
    bool u8(uint8_t& v) {
        if (left() < 1)
            return false;
        v = uint8_t(bytes_[pos_++]);
        return true;
    }
    bool u32(uint32_t& v) {
        if (left() < 4)
            return false;
        const auto* p = reinterpret_cast<const unsigned char*>(bytes_.data() + pos_);
        v = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
        pos_ += 4;
        return true;
    }
    bool f32(float& v) {
        uint32_t bits;
        if (!u32(bits))
            return false;
        std::memcpy(&v, &bits, 4);
        return true;
    }

private:
    const std::string& bytes_;
    size_t pos_ = 0;
};

bool truncated(const std::u16string& name) {
    logFormat(u"SavedLevelGame(%s) - file is truncated", name.c_str());
    return false;
}

} // namespace

std::string serializeSavedGame(SavedGameKind kind, const SavedLevelGame& game) {
    std::string out;
    if (kind == SavedGameKind::Quickplay)
        putU32(out, game.levelIndex);
    putF32(out, game.timeLeft);
    putU32(out, game.longestChain);
    out.push_back(char(game.lowTimeMark));
    for (uint32_t amount : game.levelTotals.v)
        putU32(out, amount);
    if (kind == SavedGameKind::Adventure) {
        putU32(out, uint32_t(game.tutorialIds.size()));
        for (uint32_t id : game.tutorialIds)
            putU32(out, id);
    }
    LevelsDatabase::appendRecord(out, game.record);
    return out;
}

bool parseSavedGame(SavedGameKind kind, const std::string& bytes, const std::u16string& name,
                    uint32_t levelCount, SavedLevelGame& out) {
    SavedLevelGame game;
    Reader in(bytes);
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
