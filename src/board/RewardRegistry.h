#pragma once
// Every reward by its key, filled once at start-up in the order gems, bonuses,
// dwellers. The level sequence and the dweller manager live above the board, so the
// actions that reach them are hooks their owners install.
#include "board/Reward.h"
#include "platform/Singleton.h"

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace lv {

class BonusKindFlags;
class MoneyManager;
class Titles;

class RewardRegistry : public Singleton<RewardRegistry> {
public:
    using ExtraLevelsHook = std::function<void(const std::u16string& prefix)>;
    using DwellerHook = std::function<void(uint32_t kind)>;

    // The rewards reach the wallet and the bonus kinds they unlock through these.
    RewardRegistry(const Titles& titles, MoneyManager& money, BonusKindFlags& bonusKinds);
    Reward* findReward(std::u16string_view key) const;
    const std::vector<std::unique_ptr<Reward>>& rewards() const { return rewards_; }
    const Titles& titles() const { return titles_; }

    void setExtraLevelsHook(ExtraLevelsHook hook) { extraLevels_ = std::move(hook); }
    void setDwellerHook(DwellerHook hook) { dweller_ = std::move(hook); }
    // For the rewards' apply.
    void queueExtraLevels(const std::u16string& prefix) const;
    void addDweller(uint32_t kind) const;

private:
    const Titles& titles_;
    std::vector<std::unique_ptr<Reward>> rewards_;
    ExtraLevelsHook extraLevels_;
    DwellerHook dweller_;
};

} // namespace lv
