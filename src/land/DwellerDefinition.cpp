/*
 * Reads one character's settings from its parsed script block into a DwellerDefinition. Fields
 * that are missing or unreadable keep their defaults, and the more important ones are logged, so a
 * partly written block still gives a usable result. The found, animBlock and present flags record
 * how far the reading got, and later code tests them before relying on the values.
 */
#include "land/DwellerDefinition.h"

#include "data/DataScriptBlock.h"
#include "data/GameSettings.h"
#include "platform/Log.h"
#include "platform/Text.h"

#include <cstdlib>

namespace lv {

namespace {

// A null text means the field is absent. On failure out is left alone, which is how callers keep
// their defaults.
bool readFloat(const std::u16string* text, float& out) {
    if (!text)
        return false;
    float v[1];
    if (scanFloats(*text, v, 1) != 1)
        return false;
    out = v[0];
    return true;
}

bool readInt(const std::u16string* text, int32_t& out) {
    if (!text)
        return false;
    int32_t v[1];
    if (scanInts(*text, v, 1) != 1)
        return false;
    out = v[0];
    return true;
}

} // namespace

uint32_t defaultAnimRows(uint32_t anim) {
    switch (anim) {
    case AnimWalk:
    case AnimPosition:
        return 8;
    case AnimStay:
    case AnimTalk:
    case AnimSing:
        return 4;
    case AnimCast:
    case AnimTeleport:
    case AnimFall:
        return 2;
    default:
        return 1;
    }
}

// Splits at commas and reads each item as a number or a range. An unreadable item is dropped
// without spoiling the others: "2, x, 4" gives 2 and 4.
bool parseFrameList(std::u16string_view text, std::vector<uint32_t>& out) {
    out.clear();
    size_t pos = 0;
    // pos may equal the size, as after a final comma; the item is then empty and adds nothing.
    while (pos <= text.size()) {
        size_t comma = text.find(u',', pos);
        std::u16string_view item =
            text.substr(pos, comma == std::u16string_view::npos ? text.npos : comma - pos);
        // -1 marks an end that was not read, and one such end drops the whole range.
        int32_t a = -1, b = -1;
        size_t dash = item.find(u'-');
        if (dash == item.npos) {
            int32_t v[1];
            if (scanInts(item, v, 1) == 1)
                a = b = v[0];
        } else {
            int32_t v[1];
            if (scanInts(item.substr(0, dash), v, 1) == 1)
                a = v[0];
            if (scanInts(item.substr(dash + 1), v, 1) == 1)
                b = v[0];
        }
        if (a >= 0 && b >= 0) {
            if (a <= b)
                for (int32_t f = a; f <= b; ++f)
                    out.push_back(uint32_t(f));
            else
                for (int32_t f = a; f >= b; --f)
                    out.push_back(uint32_t(f));
        }
        if (comma == std::u16string_view::npos)
            break;
        pos = comma + 1;
    }
    return !out.empty();
}

DwellerDefinition readDwellerDefinition(const DataScriptBlock* block, uint32_t kind) {
    DwellerDefinition def;
    // A kind out of range borrows the first name, for the log lines only.
    const char16_t* name = kDwellerKindNames[kind < kDwellerKindCount ? kind : 0];
    // Row counts are set before any early return, so they hold even when the block is missing.
    for (uint32_t a = 0; a < kAnimKindCount; ++a)
        def.anims[a].rows = defaultAnimRows(a);
    if (!block) {
        logFormat(u"Dweller %s: could not find params!", name);
        return def;
    }
    def.found = true;
    if (!readFloat(block->findField(u"Speed"), def.speed))
        logFormat(u"Dweller %s: missing param 'Speed'", name);
    readInt(block->findField(u"CoordShiftX"), def.shiftX);
    readInt(block->findField(u"CoordShiftY"), def.shiftY);
    if (const std::u16string* talk = block->findField(u"TalkAnim"))
        def.talkAnim = animKindFromName(*talk);
    if (const std::u16string* preview = block->findField(u"Preview")) {
        def.hasPreview = true;
        def.preview = *preview;
    }
    if (const std::u16string* preview = block->findField(u"PreviewAnim")) {
        def.hasPreviewAnim = true;
        def.previewAnim = *preview;
    }
    const DataScriptBlock* anim = findBlock(block, u"Anim");
    if (!anim) {
        logFormat(u"Dweller %s: missing block 'Anim'", name);
        return def;
    }
    def.animBlock = true;
    int32_t v = 0;
    if (readInt(anim->findField(u"FrameWidth"), v))
        def.frameWidth = uint32_t(v);
    if (readInt(anim->findField(u"FrameHeight"), v))
        def.frameHeight = uint32_t(v);
    for (uint32_t a = 0; a < kAnimKindCount; ++a) {
        const DataScriptBlock* ab = findBlock(anim, kAnimKindNames[a]);
        if (!ab)
            continue;
        DwellerAnimDef& d = def.anims[a];
        float fps = 0.0f, period = 0.0f;
        // FPS wins over Period: 20 FPS gives 0.05 s a frame. Zero or negative values are passed
        // over, which also avoids dividing by zero, and with neither the default period stays.
        if (readFloat(ab->findField(u"FPS"), fps) && fps > 0.0f)
            d.period = 1.0f / fps;
        else if (readFloat(ab->findField(u"Period"), period) && period > 0.0f)
            d.period = period;
        else
            logFormat(u"Dweller %s: missing param FPS or Period in animation: %s", name, kAnimKindNames[a]);
        // Lists are numbered from anim0 without gaps: with anim0 and anim2 only the first is read.
        // A list that yields no frames is left out, so the ones after it move down an index.
        for (uint32_t s = 0;; ++s) {
            const std::u16string* list = ab->findField(formatU16(u"anim%u", s));
            if (!list)
                break;
            std::vector<uint32_t> frames;
            if (parseFrameList(*list, frames))
                d.sequences.push_back(std::move(frames));
        }
        // Set even without lists; the whole row then counts as the single sequence.
        d.present = true;
    }
    return def;
}

} // namespace lv
