#pragma once
#include "board/BallColorGenerator.h"

namespace lv {

class SceneManager;

// Any of the board's colours with equal chance.
class BallColorGenerator_Random : public BallColorGenerator {
public:
    explicit BallColorGenerator_Random(const SceneManager& board) : board_(board) {}
    uint32_t nextColour() override;

private:
    const SceneManager& board_;
};

} // namespace lv
