// The settings file as the game reads it at start-up ("system\game.ini" is opened by
// name), then what reads its values: the level lists, the font params and the number
// lists.
#include "FuzzSupport.h"

#include "data/GameSettings.h"
#include "graphics/Font.h"
#include "levels/LevelsSequence.h"

#include <cstdlib>
#include <vector>

using namespace lv;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::u16string path = fuzz::writeInput("game.ini", data, size);
    GameSettings settings(GameSettings::NoFile{});
    settings.readFile(path);
    const int32_t colours = settings.get(Setting::NumColors);
    const int32_t levels = settings.get(Setting::NumLevels);
    if (colours < 1 || colours > 7 || levels < 0 || levels > kMaxLevels)
        std::abort();

    // "TutorialLevels", "GeneralLevels" and every "<prefix>Levels" list.
    LevelsSequence sequence;
    std::vector<uint8_t> ink(16 * 16, 0xFF);
    const FontPixels pixels{ink.data(), 16, 8, 0xFF, 16, 16};
    for (const auto& [key, value] : settings.texts()) {
        const std::u16string_view k(key);
        if (k.size() > 6 && k.ends_with(u"Levels"))
            sequence.addExtraLevels(key.substr(0, key.size() - 6));
        if (k.ends_with(u"_params")) {
            int32_t p[3] = {0, 0, 0};
            scanInts(value, p, 3);
            Font font(0, p[0], p[1], p[2], nullptr, pixels);
            measureText(0, value, font);
        }
        float f[4];
        scanFloats(value, f, 4);
    }
    for (int i = 0; i < 8 && sequence.currentLevel(); ++i)
        sequence.advance();
    return 0;
}
