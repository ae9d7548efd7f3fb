/*
 * Turns a parsed script into one record per character kind, noting which blocks exist, the frame
 * size and which animation rows are named. readDwellerPictures opens and parses the file, then
 * passes the parser itself as the block root.
 */
#include "land/DwellerPictures.h"

#include "data/DataScriptBlock.h"
#include "data/DataScriptParser.h"
#include "data/FileStream.h"
#include "land/LandTypes.h"
#include "platform/Text.h"

namespace lv {

// The land's animation kinds are the picture rows of a character.
static_assert(kAnimKindCount == kDwellerAnimationCount);

DwellerPictures dwellerPicturesFrom(const DataScriptBlockContainer& root) {
    DwellerPictures pictures{};
    for (uint32_t kind = 0; kind < kDwellerKindCount; ++kind) {
        DwellerPictureInfo& info = pictures[kind];
        const DataScriptBlock* block = root.findBlock(kDwellerKindNames[kind]);
        info.blockFound = block != nullptr;
        const DataScriptBlock* anim = findBlock(block, u"Anim");
        info.animFound = anim != nullptr;
        // A character without an Anim block keeps the initial frame size and animation flags.
        if (!anim)
            continue;
        const std::u16string* w = anim->findField(u"FrameWidth");
        const std::u16string* h = anim->findField(u"FrameHeight");
        // A missing field counts as 10, while zero or a negative number ends up as 0: -4 is stored
        // as 0, not wrapped to a huge unsigned value.
        const int32_t fw = w ? parseInt(*w) : 10, fh = h ? parseInt(*h) : 10;
        info.frameWidth = fw > 0 ? uint32_t(fw) : 0;
        info.frameHeight = fh > 0 ? uint32_t(fh) : 0;
        for (uint32_t a = 0; a < kAnimKindCount; ++a)
            info.hasAnimation[a] = anim->findBlock(kAnimKindNames[a]) != nullptr;
    }
    return pictures;
}

bool readDwellerPictures(const std::u16string& name, DwellerPictures& pictures) {
    FileStream file(name, FileStream::ModeRead);
    DataScriptParser parser;
    if (!file.isOpen() || !parser.parse(file))
        return false;
    // Assigned after a successful parse, so a failure leaves the caller's pictures as they were.
    pictures = dwellerPicturesFrom(parser);
    return true;
}

} // namespace lv
