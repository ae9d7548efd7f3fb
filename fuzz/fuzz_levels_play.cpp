/*
 * Feeds each input to the levels database check with editor mode off.
 */
#include "LevelsTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return lv::fuzz::runLevelsDatabase(data, size, false);
}
