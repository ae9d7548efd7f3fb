/*
 * Feeds each input to the progress round trip with editor mode off.
 */
#include "ProgressTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return lv::fuzz::runProgress(data, size, false);
}
