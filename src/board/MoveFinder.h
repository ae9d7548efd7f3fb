#pragma once
// Finds chains the player could build, with the chain rules unchanged, and re-deals
// the board when none of three spheres is left.
#include "board/ChainLink.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace lv {

class Ball;
class SceneManager;

namespace moves {

// Depth-first extension of `chain` by `depth` more spheres, nearest neighbours first.
bool extendChain(const SceneManager& board, std::vector<ChainLink>& chain, uint32_t depth);
// A move of `length` spheres from a random start sphere; logs when the board is too small.
bool findRandomMove(std::vector<ChainLink>& chain, const SceneManager& board, uint32_t length);
// Whether any chain of three exists (start spheres in slot order, silent).
bool existsMoveOfThree(const SceneManager& board);

// Re-deals every sphere in place with a new colour, keeping rims, frozen states and
// bonuses. Returns the old spheres by slot; startShuffle also shows the texts and hands
// them to the container that shows them until their replacements appear.
[[nodiscard]] std::vector<std::unique_ptr<Ball>> shuffleBoard(SceneManager& board);
void startShuffle(SceneManager& board);

} // namespace moves
} // namespace lv
