#pragma once
// Reader of the block script format ("profiles.txt", "system\Dwellers.ini"): named
// blocks in braces holding fields (a name and a word or quoted value) and child blocks.
// No error is fatal: a faulty block is logged and dropped, and reading goes on after it.
#include "data/DataScriptBlock.h"
#include "data/DataScriptTokenizer.h"

#include <string>
#include <string_view>

namespace lv {

class Stream;

class DataScriptParser : public DataScriptBlockContainer {
public:
    // Reads the whole stream (its first two bytes are the byte-order mark). True when at
    // least one top-level block is stored.
    bool parse(Stream& stream);
    // The same for text without the mark; `sourceName` names it in messages.
    bool parseText(std::u16string_view text, std::u16string_view sourceName);

private:
    bool run(char16_t* text, const std::u16string& sourceName);
    // Reads a block body whose "{" is already consumed. Null when the body is faulty.
    std::unique_ptr<DataScriptBlock> parseBody(const std::u16string& name);

    DataScriptTokenizer tokenizer_;
};

} // namespace lv
