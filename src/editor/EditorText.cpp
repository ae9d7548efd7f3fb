/*
 * Fetches a text by key or falls back to the built-in one, then fills in the marks.
 */
#include "editor/EditorText.h"

#include "data/Titles.h"

namespace lv {

std::u16string editorText(std::u16string_view key, std::u16string_view builtIn,
                          std::initializer_list<std::pair<std::u16string_view, std::u16string>> values) {
    const Titles* titles = Titles::instance();
    const std::u16string* found = titles ? titles->find(key) : nullptr;
    std::u16string out(found ? std::u16string_view(*found) : builtIn);
    // The search goes on behind the inserted value, so a value that contains its own mark is not
    // replaced again.
    for (const auto& [mark, value] : values)
        for (size_t at = out.find(mark); at != std::u16string::npos; at = out.find(mark, at + value.size()))
            out.replace(at, mark.size(), value);
    return out;
}

} // namespace lv
