#pragma once
// A language pack checked the way the game will read it, without a device: every key of
// the English table present, every character of every text in the pack's code page, and
// every such character inked in each of the pack's font images. Used by
// "lvtool content check" and the content tests.
#include "data/Language.h"
#include "graphics/Font.h"

#include <memory>
#include <string>
#include <vector>

namespace lv {

class Titles;

// A font image ("gfx\interface\font1.png", a pack's own copy) decoded and measured as the
// game measures it, with the spacing of its "<name>_params" setting; null (logged) when
// it cannot be read.
std::unique_ptr<Font> measureFontFile(const std::u16string& path);

// The font images of a pack: the pack's own when it has its own page, else the English ones.
std::vector<std::u16string> fontImagesOf(const LanguagePack& pack);

// Each problem in words; empty when the pack is whole. `english` is the English table.
std::vector<std::u16string> languagePackProblems(const LanguagePack& pack, const Titles& english);

} // namespace lv
