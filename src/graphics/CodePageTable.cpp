/*
 * Maps glyph cells to characters and back with two arrays, so that both lookups are plain reads.
 * Whenever the entries are filled, buildReverse runs afterwards to bring the reverse map into
 * line. A load that fails puts the identity back, so the table stays usable. The free functions
 * work on one shared instance, created on first use.
 */
#include "graphics/CodePageTable.h"

#include "data/FileStream.h"
#include "data/Language.h"

#include <vector>

namespace lv {
namespace {
CodePageTable& globalTable() {
    static CodePageTable table;
    return table;
}
} // namespace

CodePageTable::CodePageTable() {
    setIdentity();
}

void CodePageTable::setIdentity() {
    for (int k = 0; k < 256; ++k)
        entries_[k] = char16_t(k);
    buildReverse();
}

void CodePageTable::buildReverse() {
    // Ascending order: a later entry wins for a character listed twice.
    std::array<bool, 65536> held{};
    for (int k = 0; k < 256; ++k) {
        reverse_[entries_[k]] = uint8_t(k);
        held[entries_[k]] = true;
    }
    // Needs the finished scan, because '?' may sit in any cell; only then can the characters not
    // held be pointed at it.
    replacement_ = held[kReplacement] ? reverse_[kReplacement] : 0;
    for (size_t c = 0; c < reverse_.size(); ++c)
        if (!held[c])
            reverse_[c] = replacement_;
}

bool CodePageTable::loadBytes(const void* bytes, size_t size) {
    if (size != 512) {
        setIdentity();
        return false;
    }
    const auto* b = static_cast<const uint8_t*>(bytes);
    for (int k = 0; k < 256; ++k)
        entries_[k] = char16_t(b[2 * k] | (b[2 * k + 1] << 8));
    // Runs only after all 256 entries are in place, since it reads every one.
    buildReverse();
    return true;
}

bool CodePageTable::load(const std::u16string& name) {
    FileStream file(name, FileStream::ModeRead);
    if (!file.isOpen()) {
        setIdentity();
        return false;
    }
    // One byte more than needed tells a longer file from an exact one.
    std::vector<uint8_t> bytes(513);
    uint32_t got = file.read(bytes.data(), uint32_t(bytes.size()));
    return loadBytes(bytes.data(), got);
}

const CodePageTable& codePageTable() {
    return globalTable();
}

bool loadCodePageTable() {
    return loadCodePageTable(currentLanguage().codePagePath());
}

bool loadCodePageTable(const std::u16string& name) {
    return globalTable().load(name);
}

void setCodePageTable(const CodePageTable& table) {
    globalTable() = table;
}

} // namespace lv
