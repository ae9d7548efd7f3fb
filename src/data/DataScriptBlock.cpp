/*
 * Stores and finds text fields by name; setting an existing name replaces its value.
 */
#include "data/DataScriptBlock.h"

namespace lv {

const std::u16string* DataScriptBlock::findField(std::u16string_view name) const {
    auto it = fields_.find(name);
    return it == fields_.end() ? nullptr : &it->second;
}

void DataScriptBlock::setField(std::u16string name, std::u16string value) {
    fields_.insert_or_assign(std::move(name), std::move(value));
}

// A null block gives null, just as a missing name does.
const std::u16string* findField(const DataScriptBlock* block, std::u16string_view name) {
    return block ? block->findField(name) : nullptr;
}

} // namespace lv
