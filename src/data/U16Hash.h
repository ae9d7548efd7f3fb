#pragma once
// Hash for UTF-16 keys that also accepts views, so lookups by name need no copy.
#include <functional>
#include <string>
#include <string_view>

namespace lv {

struct U16Hash {
    using is_transparent = void;
    size_t operator()(std::u16string_view text) const { return std::hash<std::u16string_view>{}(text); }
};

} // namespace lv
