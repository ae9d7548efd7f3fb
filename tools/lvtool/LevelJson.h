#pragma once
// The JSON form of one level record, shared by the commands that print levels.
#include "board/LevelRecord.h"

#include <string>

namespace lv::tool {

std::string levelRecordJson(const LevelRecord& record);

} // namespace lv::tool
