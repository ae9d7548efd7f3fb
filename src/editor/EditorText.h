#pragma once
// The editor's words come from the text table; without the key (a table from before the
// editor's texts were in it, a test without one) the built-in text is shown. Each "$Name"
// of the text is replaced by its value.
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace lv {

std::u16string editorText(std::u16string_view key, std::u16string_view builtIn,
                          std::initializer_list<std::pair<std::u16string_view, std::u16string>> values = {});

} // namespace lv
