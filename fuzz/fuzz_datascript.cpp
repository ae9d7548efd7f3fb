// The block script reader ("profiles.txt", "system\Dwellers.ini"): a stream, as the
// profiles are read, and a file by name, as the character pictures are.
#include "FuzzSupport.h"

#include "data/DataScriptBlock.h"
#include "data/DataScriptParser.h"
#include "land/DwellerPictures.h"

using namespace lv;

namespace {

// Touches every block and field, as a reader walking the tree would.
size_t walk(const DataScriptBlockContainer& container, int depth) {
    size_t n = 0;
    for (const auto& [name, block] : container.blocks()) {
        n += name.size();
        if (!block)
            continue;
        for (const auto& [field, value] : block->fields())
            n += field.size() + value.size();
        n += walk(*block, depth + 1);
    }
    return n;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    {
        fuzz::MemoryStream stream(data, size);
        DataScriptParser parser;
        parser.parse(stream);
        walk(parser, 0);
        dwellerPicturesFrom(parser);
    }
    DwellerPictures pictures;
    readDwellerPictures(fuzz::writeInput("Dwellers.ini", data, size), pictures);
    return 0;
}
