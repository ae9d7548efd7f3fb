/*
 * Owns the named child blocks in a hash map and hands out plain pointers for lookups. Destruction
 * goes through destroyAll, which takes a whole tree apart from a list, so the destructors it sets
 * off find no children left.
 */
#include "data/DataScriptBlockContainer.h"

#include "data/DataScriptBlock.h"

#include <vector>

namespace lv {

// Both are defined here because destroying the map needs the complete DataScriptBlock, which the
// header only declares.
DataScriptBlockContainer::DataScriptBlockContainer() = default;
DataScriptBlockContainer::~DataScriptBlockContainer() {
    destroyAll(blocks_);
}

void DataScriptBlockContainer::destroyAll(DataScriptBlockMap& blocks) {
    // Children are detached before their parent goes, so destroying a deeply nested
    // file takes no more stack than a flat one.
    std::vector<std::unique_ptr<DataScriptBlock>> pending;
    for (auto& entry : blocks)
        pending.push_back(std::move(entry.second));
    blocks.clear();
    while (!pending.empty()) {
        std::unique_ptr<DataScriptBlock> block = std::move(pending.back());
        pending.pop_back();
        DataScriptBlockMap& children = static_cast<DataScriptBlockContainer&>(*block).blocks_;
        for (auto& entry : children)
            pending.push_back(std::move(entry.second));
        // The block dies at the end of this pass with an empty map, so its own destroyAll has
        // nothing to do.
        children.clear();
    }
}

const DataScriptBlock* DataScriptBlockContainer::findBlock(std::u16string_view name) const {
    auto it = blocks_.find(name);
    return it == blocks_.end() ? nullptr : it->second.get();
}

// The block must not be null, since destroyAll dereferences every entry it takes.
void DataScriptBlockContainer::addBlock(std::u16string name, std::unique_ptr<DataScriptBlock> block) {
    blocks_.insert_or_assign(std::move(name), std::move(block));
}

void DataScriptBlockContainer::clearBlocks() {
    blocks_.clear();
}

const DataScriptBlock* findBlock(const DataScriptBlockContainer* container, std::u16string_view name) {
    return container ? container->findBlock(name) : nullptr;
}

} // namespace lv
