/*
 * Points at one gem's row in the panel, with a text key that start() builds from the gem kind.
 */
#include "tutorial/Tutorial_Gem.h"

#include "board/BoardTypes.h"
#include "platform/Text.h"

namespace lv {

// Rows are 24 apart: kind 1 is at y 336, kind 4 at 408.
Tutorial_Gem::Tutorial_Gem(TutorialManager& manager, uint32_t gemKind)
    : Tutorial_PanelHint(tutorial_class::Gem, manager, kEndOnChain, u"", 708.0f,
                         312.0f + 24.0f * float(gemKind)),
      gemKind_(gemKind) {}

uint32_t Tutorial_Gem::classId() const {
    return tutorial_class::make(tutorial_class::Gem, gemKind_);
}

void Tutorial_Gem::start() {
    const std::u16string key = formatU16(u"%s_desc", kResourceNames[gemKind_]);
    window().pointAt(key, HintTarget{708.0f, 312.0f + 24.0f * float(gemKind_), 0.0f, kOffset, kOffset});
}

} // namespace lv
