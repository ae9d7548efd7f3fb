/*
 * Builds a Font from an image that another slot already holds, so that slot must be filled before
 * load runs. The image's name leads to a settings key, the key to three metrics, and these go to
 * the Font together with the image's texture.
 */
#include "graphics/FontHandle.h"

#include "data/GameSettings.h"
#include "graphics/ContentList.h"
#include "graphics/Font.h"
#include "graphics/GameContentProvider.h"
#include "graphics/TextureHandle.h"
#include "platform/Log.h"

namespace lv {

FontHandle::FontHandle(std::u16string fontName, int textureId, uint32_t colour)
    : ResourceHandle(std::move(fontName)), textureId_(textureId), colour_(colour) {}

FontHandle::~FontHandle() = default;

bool FontHandle::load(const ResourceLoadContext& context) {
    if (font_)
        return true;
    const TextureHandle* image = context.provider ? context.provider->texture(textureId_) : nullptr;
    const std::u16string imagePath = image ? image->name() : std::u16string();
    std::u16string stripped;
    const std::u16string key = fontParamsKey(imagePath, &stripped);
    if (key.empty()) {
        logFormat(u"%s - invalid texture resource path: %s", name().c_str(), stripped.c_str());
        return false;
    }
    int32_t params[3] = {Font::kDefaultSpacing, Font::kDefaultLineGap, Font::kDefaultSpaceWidth};
    const GameSettings* settings = GameSettings::instance();
    const std::u16string* text = settings ? settings->getText(key) : nullptr;
    // Parsed into a separate array so that a list with fewer than three numbers leaves all the
    // defaults in place.
    int32_t read[3];
    if (text && scanInts(*text, read, 3) == 3) {
        params[0] = read[0];
        params[1] = read[1];
        params[2] = read[2];
    } else {
        logFormat(u"%s - can not find or parse param '%s'", name().c_str(), key.c_str());
    }
    // Without a texture the Font falls back to uniform metrics, and the load still succeeds.
    font_ =
        std::make_unique<Font>(colour_, params[0], params[1], params[2], image ? image->texture() : nullptr);
    return true;
}

} // namespace lv
