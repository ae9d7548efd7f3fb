#pragma once
// What one level's board is played with: the land's perks, the bonus kinds the player
// has unlocked, the art's frame counts and the optional sinks. The long-lived services
// come apart, in BoardServices.
#include "board/BoardArt.h"
#include "board/BoardTypes.h"

namespace lv {

class BoardSoundSink;
class BoardTutorialSink;
class BoardHost;
class BoardTextMetrics;

struct BoardEnvironment {
    uint32_t dwellers = 0; // bit k set: the land holds a dweller of kind k
    bool bonusEnabled[BonusKindCount] = {false, false, false, false, false, false};
    BoardArt art;
    BoardSoundSink* sound = nullptr;
    BoardTutorialSink* tutorial = nullptr;
    BoardHost* host = nullptr;
    // Sizes of texts on the board; null uses a fixed estimate.
    const BoardTextMetrics* textMetrics = nullptr;

    bool has(DwellerKind k) const { return (dwellers >> uint32_t(k)) & 1u; }
};

} // namespace lv
