#pragma once
// How the board reaches the tutorials: requests by tutorial class id and the events
// the tutorials react to. The tutorial manager implements it.
#include <cstdint>

namespace lv {

class Ball;
class ChainBuilder;
class SceneManager;

enum class BoardEvent : uint32_t {
    ChainChanged,   // a sphere joined or left the chain under construction; param = length
    SphereAdded,    // a sphere was added to the chain by the player
    ChainCompleted, // param = chain length
    SphereFrozen,
    BonusPlaced, // param = bonus kind
    Shuffle
};

class BoardTutorialSink {
public:
    // Tutorial class ids the board asks for.
    static constexpr uint32_t kFrozenSpheres = 10;
    static constexpr uint32_t kGradualFreeze = 11;
    static uint32_t gemClass(uint32_t gemKind) { return gemKind * 65536u + 15u; }

    virtual ~BoardTutorialSink() = default;
    virtual void request(uint32_t classId) = 0;
    virtual void onBoardEvent(BoardEvent event, uint32_t param) = 0;
    // Whether tutorials are on for this profile.
    virtual bool running() const = 0;
    // The move tip waits again after a completed chain.
    virtual void restartMoveTip() = 0;
    // The board a level is played on and its chain, or null when the board goes away.
    virtual void attachBoard(SceneManager* /*board*/, const ChainBuilder* /*chain*/) {}
};

} // namespace lv
