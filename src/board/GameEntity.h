#pragma once
// Base of every board effect: something that happens over time without being a board
// item. Identifiers tell the rules which effects are running.
#include <cstdint>

namespace lv {

class BoardCanvas;
class GameEntityManager;

namespace effect {
inline constexpr uint32_t kAppear = 1;           // + size
inline constexpr uint32_t kRespawn = 16;         // + size
inline constexpr uint32_t kLevelEndRespawn = 19; // + size
inline constexpr uint32_t kBarriersDamage = 32;  // + type
inline constexpr uint32_t kBarriersExplode = 48; // + type
inline constexpr uint32_t kResourcePopup = 64;
inline constexpr uint32_t kStringPopup = 80;
inline constexpr uint32_t kLevelEnder = 96;
inline constexpr uint32_t kShuffle = 14803683;
inline constexpr uint32_t kShort = 0xFFFFFF;
inline constexpr uint32_t kLong = 0xFFFFFFF;
} // namespace effect

class GameEntity {
public:
    explicit GameEntity(uint32_t id) : id_(id) {}
    virtual ~GameEntity() = default;
    GameEntity(const GameEntity&) = delete;
    GameEntity& operator=(const GameEntity&) = delete;

    virtual void draw(BoardCanvas& canvas) const = 0;
    virtual void update(float dt) = 0;
    // A rim or gem flying to the panel.
    virtual bool isFlight() const { return false; }
    uint32_t id() const { return id_; }
    void setManager(GameEntityManager* m) { manager_ = m; }

protected:
    GameEntityManager* manager_ = nullptr;
    uint32_t id_;
};

} // namespace lv
