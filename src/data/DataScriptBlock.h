#pragma once
// One named block of a block script: text fields and child blocks, each by exact name.
#include "data/DataScriptBlockContainer.h"

namespace lv {

using DataScriptFieldMap = std::unordered_map<std::u16string, std::u16string, U16Hash, std::equal_to<>>;

class DataScriptBlock : public DataScriptBlockContainer {
public:
    // The value of the field of that exact name, or null.
    const std::u16string* findField(std::u16string_view name) const;
    // A later field of the same name replaces the earlier value.
    void setField(std::u16string name, std::u16string value);
    const DataScriptFieldMap& fields() const { return fields_; }

private:
    DataScriptFieldMap fields_;
};

const std::u16string* findField(const DataScriptBlock* block, std::u16string_view name);

} // namespace lv
