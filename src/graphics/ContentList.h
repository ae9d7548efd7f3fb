#pragma once
// The built-in content lists: which picture or font every resource id holds, where its
// file is and how an animation sheet is cut. Pure data and game.ini lookups, so the
// table can be checked without a device.
#include "content/DwellerPictures.h"
#include "content/ResourceIds.h"

#include <cstdint>
#include <string>

namespace lv {

enum class HandleKind { None, Texture, Animation, Font };

struct ResourceDefinition {
    HandleKind kind = HandleKind::None;
    std::u16string name; // file path, or the font's name; also set when a missing key leaves the slot empty
    uint32_t frameWidth = 0;
    uint32_t frameHeight = 0;
    bool singleTexture = false;
    int fontTextureId = 0;
    uint32_t fontColour = 0;
};

inline constexpr int kDwellerKinds = int(kDwellerKindCount);
inline constexpr int kDwellerAnimations = int(kDwellerAnimationCount);

const char16_t* dwellerName(int kind);
const char16_t* dwellerAnimationName(int animation);
// The slot of one character animation (see dweller() in ResourceIds.h).
int dwellerResourceId(int kind, int animation);

class ContentList {
public:
    // dwellers may be null: every character block then counts as missing.
    ContentList(bool editorMode, const DwellerPictures* dwellers);

    // The definition of one id, with the log lines its game.ini lookups call for.
    // ok becomes false where a missing key makes the start-up fail.
    ResourceDefinition define(int id, bool& ok) const;

    bool editorMode() const { return editorMode_; }

    // Default colours of the eight fonts (kFirstFontId..kLastFontId) and the image ids they are cut from.
    static uint32_t defaultFontColour(int fontId);
    static int fontTextureId(int fontId);
    static const char16_t* fontName(int fontId);

private:
    ResourceDefinition defineFont(int id) const;
    ResourceDefinition defineDweller(int id, bool& ok) const;

    bool editorMode_;
    const DwellerPictures* dwellers_;
};

// The "%s_params" key of a font image path ("gfx\interface\font1.png" -> font1_params),
// or empty when the file name has no three-letter extension. strippedName receives the
// file name without its folders.
std::u16string fontParamsKey(const std::u16string& imagePath, std::u16string* strippedName);

} // namespace lv
