// The text table, read from an open stream as the game reads "system\titles.txt".
#include "FuzzSupport.h"

#include "data/Titles.h"

using namespace lv;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::MemoryStream stream(data, size);
    Titles titles(Titles::NoFile{});
    titles.load(stream);
    for (const auto& [key, value] : titles.entries())
        if (!titles.find(key))
            __builtin_trap();
    return 0;
}
