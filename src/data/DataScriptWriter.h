#pragma once
// Writes the block script format. The caller writes the byte-order mark (and any
// leading text) first; values are always quoted and never escaped, so a value must not
// contain a double quote.
#include <string_view>

namespace lv {

class Stream;

class DataScriptWriter {
public:
    explicit DataScriptWriter(Stream& stream) : stream_(stream) {}

    void beginBlock(std::u16string_view name);
    void writeField(std::u16string_view name, std::u16string_view value);
    void endBlock();
    unsigned level() const { return level_; }

private:
    void put(std::u16string_view text);

    Stream& stream_;
    unsigned level_ = 0;
};

} // namespace lv
