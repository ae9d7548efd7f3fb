#include "tutorial/Tutorial_Bonus.h"

#include "board/Ball.h"
#include "board/BoardTypes.h"
#include "board/Bonus.h"
#include "board/SceneManager.h"
#include "platform/Text.h"
#include "tutorial/TutorialManager.h"

namespace lv {

Tutorial_Bonus::Tutorial_Bonus(TutorialManager& manager, uint32_t kind)
    : Tutorial_SimpleHint(tutorial_class::BonusHint, manager, kEndOnChain), kind_(kind) {}

uint32_t Tutorial_Bonus::classId() const {
    return tutorial_class::make(tutorial_class::BonusHint, kind_);
}

void Tutorial_Bonus::start() {
    if (board())
        for (Ball* b : board()->slots())
            if (b && b->bonus() && uint32_t(b->bonus()->kind()) == kind_) {
                const std::u16string key = formatU16(u"%s_desc", kBonusNames[kind_]);
                // The bonus sits on its sphere: the arrow touches the sphere.
                pointAtBallText(key, window().textOf(key), *b);
                return;
            }
    // The bonus went before its turn came: it may be explained next time.
    manager().flags().bonusShown[kind_] = false;
    finish();
}

} // namespace lv
