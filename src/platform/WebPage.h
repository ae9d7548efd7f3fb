#pragma once
// Opening a web page in the desktop's browser. Only absolute http and https addresses
// are opened, and the opener gets the address as its one argument, never through a
// shell, so a setting can open a page but never start a program.
#include <string_view>

namespace lv {

// "http://" or "https://" (any case) followed by a host, with printable ASCII only (no
// spaces or control characters).
bool isWebPageUrl(std::u16string_view url);
// Starts the desktop's URL opener without waiting for it; false when the address is not
// a web page or the opener cannot be started.
bool openWebPage(std::u16string_view url);

} // namespace lv
