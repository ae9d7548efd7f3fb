/*
 * Checks each input as an adventure save, after a start-up step that may write seeds and exit.
 */
#include "SavedGameTarget.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    lv::fuzz::writeSavedGameSeeds(lv::SavedGameKind::Adventure);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return lv::fuzz::runSavedGame(data, size, lv::SavedGameKind::Adventure);
}
