#pragma once
// The link test and the candidate search, shared by the player's chain building and
// the move finder so that every move found can be built exactly as found.
#include "board/ChainLink.h"

#include <vector>

namespace lv {

class SceneManager;
class Ball;

namespace chain {

// Whether b may follow a (the chain's last sphere); on success `out` holds the line.
// `candidates` are the lines already offered (EasyConnection keeps them apart).
bool canLink(const SceneManager& board, const std::vector<ChainLink>& chain,
             const std::vector<ChainLink>* candidates, const Ball& a, Ball& b, ChainLink& out);
// Fills `out` with the spheres that may follow the chain's last sphere, nearest first.
void findCandidates(const SceneManager& board, const std::vector<ChainLink>& chain,
                    std::vector<ChainLink>& out);
// Proper intersection of two segments (orientation products below -0.01).
bool segmentsCross(float ax, float ay, float bx, float by, float cx, float cy, float dx, float dy);
bool sameColourOrMagic(const Ball& a, const Ball& b);

} // namespace chain
} // namespace lv
