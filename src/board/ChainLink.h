#pragma once
namespace lv {

class Ball;

// One sphere of a chain or of the candidate list, with the line that joins it to the
// sphere before it (all zero for a chain's first sphere).
struct ChainLink {
    float fromX = 0.0f;
    float fromY = 0.0f;
    float toX = 0.0f;
    float toY = 0.0f;
    Ball* ball = nullptr;
};

} // namespace lv
