#pragma once
// The services the land's rules read and change, handed in when the land is built. They
// all outlive the land.
#include <cstdint>

namespace lv {

class GameSettings;
class LevelsSequence;
class MoneyManager;
class RewardRegistry;
class UserProfileManager;

// The player whose land it is: the land stops paying once the game is completed, marks
// it completed with the last upgrade and has the progress saved after every purchase.
class LandPlayer {
public:
    virtual ~LandPlayer() = default;
    virtual bool gameCompleted() const = 0;
    virtual void markGameCompleted() = 0;
    virtual void saveProgress() = 0;
};

// The current profile of the profile list is the land's player.
class ProfileLandPlayer final : public LandPlayer {
public:
    explicit ProfileLandPlayer(UserProfileManager& profiles) : profiles_(profiles) {}
    bool gameCompleted() const override;
    void markGameCompleted() override;
    void saveProgress() override;

private:
    UserProfileManager& profiles_;
};

// A player kept in memory only (the headless tool, the benchmarks): nothing is written.
class UnsavedLandPlayer final : public LandPlayer {
public:
    bool gameCompleted() const override { return completed_; }
    void markGameCompleted() override { completed_ = true; }
    void saveProgress() override { ++saves_; }
    uint32_t saves() const { return saves_; }

private:
    bool completed_ = false;
    uint32_t saves_ = 0;
};

struct LandServices {
    const GameSettings& settings;
    MoneyManager& money;
    RewardRegistry& rewards;
    LevelsSequence& sequence;
    LandPlayer& player;
};

} // namespace lv
