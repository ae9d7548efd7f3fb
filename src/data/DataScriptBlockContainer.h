#pragma once
// Base of everything in a block script that holds named child blocks: the parser
// (top-level blocks of one file) and each block (its child blocks).
#include "data/U16Hash.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace lv {

class DataScriptBlock;

using DataScriptBlockMap =
    std::unordered_map<std::u16string, std::unique_ptr<DataScriptBlock>, U16Hash, std::equal_to<>>;

class DataScriptBlockContainer {
public:
    DataScriptBlockContainer();
    virtual ~DataScriptBlockContainer();
    DataScriptBlockContainer(const DataScriptBlockContainer&) = delete;
    DataScriptBlockContainer& operator=(const DataScriptBlockContainer&) = delete;

    // The child block of that exact name, or null.
    const DataScriptBlock* findBlock(std::u16string_view name) const;
    // A later block of the same name replaces (and destroys) the earlier one.
    void addBlock(std::u16string name, std::unique_ptr<DataScriptBlock> block);
    void clearBlocks();
    const DataScriptBlockMap& blocks() const { return blocks_; }

private:
    static void destroyAll(DataScriptBlockMap& blocks);

    DataScriptBlockMap blocks_;
};

// Null-tolerant lookup, so that lookups chain: findField(findBlock(&parser, u"Globals"), u"X").
const DataScriptBlock* findBlock(const DataScriptBlockContainer* container, std::u16string_view name);

} // namespace lv
