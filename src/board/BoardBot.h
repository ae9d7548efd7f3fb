#pragma once
// A player made of the move finder, for trying levels without a person: it waits like a
// person would, looks for a long chain (rims count extra) and clicks it in through the
// same mouse rules the player uses.
#include "board/ChainLink.h"

#include <cstdint>
#include <random>
#include <vector>

namespace lv {

class BoardSession;
class SceneManager;

class BoardBot {
public:
    BoardBot(BoardSession& session, uint32_t seed);
    void update(float dt);
    uint32_t movesMade() const { return moves_; }
    // The best chain the bot can find now (empty when none); nodes bounds the search.
    static std::vector<ChainLink> bestMove(const SceneManager& board, uint32_t nodes);

private:
    float pause();
    BoardSession& session_;
    std::mt19937 rng_;
    std::vector<ChainLink> plan_;
    size_t next_ = 0;
    float wait_;
    uint32_t moves_ = 0;
};

} // namespace lv
