#pragma once
// Finds chains the player could build, with the chain rules unchanged, and re-deals
// the board when none of three spheres is left.
#include "board/ChainLink.h"

#include <cstdint>

#include <vector>

namespace lv {

class SceneManager;

namespace moves {

// Depth-first extension of `chain` by `depth` more spheres, nearest neighbours first.
bool extendChain(const SceneManager& board, std::vector<ChainLink>& chain, uint32_t depth);
// A move of `length` spheres from a random start sphere; logs when the board is too small.
bool findRandomMove(std::vector<ChainLink>& chain, const SceneManager& board, uint32_t length);
// Whether any chain of three exists (start spheres in slot order, silent).
bool existsMoveOfThree(const SceneManager& board);

// Re-deals every sphere in place with a new colour, keeping rims, frozen states and
// bonuses. startShuffle also shows the texts and creates the container that holds the
// old spheres until their replacements appear.
void shuffleBoard(SceneManager& board);
void startShuffle(SceneManager& board);

} // namespace moves
} // namespace lv
