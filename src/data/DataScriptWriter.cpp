/*
 * Builds each line as UTF-16 and passes it to put, which writes it to the stream as little-endian
 * bytes. level_ counts the blocks still open and sets the indent, so every beginBlock needs its
 * endBlock.
 */
#include "data/DataScriptWriter.h"

#include "data/Stream.h"
#include "platform/Log.h"
#include "platform/Text.h"

#include <string>

namespace lv {
namespace {

constexpr std::u16string_view kIndent = u"  ";

std::u16string indent(unsigned level) {
    std::u16string out;
    for (unsigned i = 0; i < level; ++i)
        out += kIndent;
    return out;
}

} // namespace

void DataScriptWriter::beginBlock(std::u16string_view name) {
    std::u16string line = indent(level_);
    line += name;
    line += u" { \r\n";
    put(line);
    ++level_;
}

// At level 1, name a and value b give two spaces, a, a tab and "b".
void DataScriptWriter::writeField(std::u16string_view name, std::u16string_view value) {
    std::u16string line = indent(level_);
    line += name;
    line += u"\t\"";
    line += value;
    line += u"\"\r\n";
    put(line);
}

void DataScriptWriter::endBlock() {
    // Without this check the unsigned level would wrap round to a huge indent.
    if (level_ == 0) {
        logLine(u"DataScriptWriter: endBlock() called while level is 0");
        return;
    }
    --level_;
    std::u16string text = indent(level_);
    text += u"\r\n}\r\n\r\n";
    put(text);
}

void DataScriptWriter::put(std::u16string_view text) {
    std::string bytes = encodeUtf16LE(text);
    stream_.write(bytes.data(), uint32_t(bytes.size()));
}

} // namespace lv
