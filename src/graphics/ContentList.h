#pragma once
// The built-in content lists: which picture or font every resource id holds, where its
// file is and how an animation sheet is cut. Pure data and game.ini lookups, so the
// table can be checked without a device.
#include <array>
#include <cstdint>
#include <string>

namespace lv {

inline constexpr int kResourceSlots = 445;
inline constexpr int kFirstPreloadId = 1;
inline constexpr int kLastPreloadId = 20;
inline constexpr int kFirstFontId = 8;
inline constexpr int kLastFontId = 15;
inline constexpr int kFirstLandId = 119;
inline constexpr int kLastLandId = 395;
inline constexpr int kFirstPreviewId = 439;
inline constexpr int kLastPreviewId = 444;
inline constexpr int kInterfaceShiningId = 437;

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

inline constexpr int kDwellerKinds = 14;
inline constexpr int kDwellerAnimations = 14;

// What Dwellers.ini says about one character's pictures.
struct DwellerPictureInfo {
    bool blockFound = false;
    bool animFound = false;
    uint32_t frameWidth = 10;
    uint32_t frameHeight = 10;
    std::array<bool, kDwellerAnimations> hasAnimation{};
};
using DwellerPictures = std::array<DwellerPictureInfo, kDwellerKinds>;

const char16_t* dwellerName(int kind);
const char16_t* dwellerAnimationName(int animation);
// 183 + 14 x kind + animation.
int dwellerResourceId(int kind, int animation);

class ContentList {
public:
    // dwellers may be null: every character block then counts as missing.
    ContentList(bool editorMode, const DwellerPictures* dwellers);

    // The definition of one id, with the log lines its game.ini lookups call for.
    // ok becomes false where a missing key makes the start-up fail.
    ResourceDefinition define(int id, bool& ok) const;

    bool editorMode() const { return editorMode_; }

    // Default colours of fonts 8..15 and the image ids they are cut from.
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
