/*
 * Measures text for the editor, either with one fixed advance per UTF-16 unit or through a bitmap
 * font that may be absent.
 */
#include "editor/EditorFont.h"

#include "graphics/Font.h"

#include <algorithm>

namespace lv {

int FixedEditorFont::measure(std::u16string_view text, uint32_t count) const {
    // With an advance of 6, "abcd" measures 24 for count 0 or 9, and 12 for count 2.
    const size_t n = count == 0 ? text.size() : std::min<size_t>(count, text.size());
    return int(n) * advance_;
}

int BitmapEditorFont::measure(std::u16string_view text, uint32_t count) const {
    if (!font_ || text.empty())
        return 0;
    if (count > text.size())
        count = uint32_t(text.size());
    return measureText(count, text, *font_);
}

int BitmapEditorFont::cellHeight() const {
    return font_ ? int(font_->cellHeight()) : 0;
}

int BitmapEditorFont::lineGap() const {
    return font_ ? font_->lineGap() : 0;
}

} // namespace lv
