#pragma once
// One character's block of "system\Dwellers.ini": speed, sprite offset, the animation
// used for talking, the portrait and its animations with their frame timing.
#include "land/LandTypes.h"

#include <string>
#include <vector>

namespace lv {

class DataScriptBlock;

struct DwellerAnimDef {
    bool present = false;
    float period = 0.1f;
    uint32_t rows = 1;
    uint32_t columns = 8;
    // Frame lists counted inside a row; empty: one sequence of the whole row.
    std::vector<std::vector<uint32_t>> sequences;

    uint32_t sequenceCount() const { return sequences.empty() ? 1u : uint32_t(sequences.size()); }
    uint32_t sequenceLength(uint32_t s) const {
        return sequences.empty() ? columns : uint32_t(sequences[s < sequences.size() ? s : 0].size());
    }
    float playLength(uint32_t s = 0) const { return float(sequenceLength(s)) * period; }
};

struct DwellerDefinition {
    bool found = false;
    float speed = 0.0f;
    int32_t shiftX = 0;
    int32_t shiftY = 0;
    uint32_t talkAnim = kNoAnim;
    uint32_t frameWidth = 0;
    uint32_t frameHeight = 0;
    DwellerAnimDef anims[kAnimKindCount];
    // The portrait fields as written ("Preview": animation, row, frame; "PreviewAnim":
    // animation, row); read and checked when a portrait is asked for.
    bool animBlock = false;
    bool hasPreview = false;
    bool hasPreviewAnim = false;
    std::u16string preview;
    std::u16string previewAnim;

    bool has(uint32_t anim) const { return anim < kAnimKindCount && anims[anim].present; }
};

// The rows each animation kind's picture has (the grid's height in frames).
uint32_t defaultAnimRows(uint32_t anim);
// Reads a character's block (null: the block is missing), logging what is wrong.
DwellerDefinition readDwellerDefinition(const DataScriptBlock* block, uint32_t kind);
// "0-3, 5" → 0 1 2 3 5; a descending range counts down. False when nothing was read.
bool parseFrameList(std::u16string_view text, std::vector<uint32_t>& out);

} // namespace lv
