#include "data/DataScriptBlockContainer.h"

#include "data/DataScriptBlock.h"

namespace lv {

DataScriptBlockContainer::DataScriptBlockContainer() = default;
DataScriptBlockContainer::~DataScriptBlockContainer() = default;

const DataScriptBlock* DataScriptBlockContainer::findBlock(std::u16string_view name) const {
    auto it = blocks_.find(name);
    return it == blocks_.end() ? nullptr : it->second.get();
}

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
