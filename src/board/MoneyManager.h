#pragma once
// The player's resources: pays every completed chain (it listens to the board), keeps
// the wallet, what was spent and how many resource kinds are unlocked, shows the
// popups that follow a chain, and parses prices.
#include "board/BoardTypes.h"
#include "board/ChainEventListener.h"
#include "board/GemRow.h"
#include "platform/Singleton.h"

#include <string>
#include <vector>

namespace lv {

class Ball;
class GameSettings;
class Barrier;
class SceneManager;
class Stream;

class MoneyManager : public Singleton<MoneyManager>, public ChainEventListener {
public:
    static constexpr uint32_t kGoldLimit = 9999999;
    static constexpr uint32_t kGemLimit = 99999;

    explicit MoneyManager(const GameSettings& settings);

    // Chains.
    void onChainCompleted(const std::vector<ChainLink>& chain) override;
    uint32_t paySphere(const Ball& ball, uint32_t chainLength);
    uint32_t payObstacle(const Barrier& barrier);
    // Gems, popups, flights and level totals after a chain; the chain's gain.
    ResourceSet payChainGems(const std::vector<ChainLink>& chain, SceneManager& board);
    const ResourceSet& chainGain() const { return chainGain_; }
    bool boostInChain() const { return boostInChain_; }

    // The gem a chain of n spheres earns with the kinds unlocked now (before Boost).
    ResourceSet gemAward(uint32_t n, const GemRow** rowUsed = nullptr) const;
    uint32_t goldPerSphere(uint32_t index) const { return goldPerSphere_[index > 50 ? 50 : index]; }

    // A level's running totals (for the "lots of" messages); reset when a level starts.
    void resetLevelTotals() { levelTotals_ = ResourceSet(); }
    const ResourceSet& levelTotals() const { return levelTotals_; }

    // Wallet.
    void addToWallet(const ResourceSet& set);
    bool spend(const ResourceSet& price);
    bool canAfford(const ResourceSet& price) const;
    const ResourceSet& wallet() const { return wallet_; }
    void setWallet(const ResourceSet& set) { wallet_ = set; }
    const ResourceSet& spent() const { return spent_; }
    uint32_t unlockedKinds() const { return unlockedKinds_; }
    void setUnlockedKinds(uint32_t n) { unlockedKinds_ = n > 5 ? 5 : (n < 1 ? 1 : n); }

    // The gem table, rebuilt on profile load and when a Dwarf joins the land.
    void rebuildGemRows(bool dwarf);
    const std::vector<GemRow>& gemRows() const { return gemRows_; }

    // Profile block.
    bool load(Stream& in);
    bool save(Stream& out) const;
    void resetProfile();

    static bool ParsePrice(const std::u16string* text, ResourceSet& price, const char16_t* owner);
    // The titles key of the chain text for n spheres.
    static const char16_t* chainTextKey(uint32_t n);
    static std::u16string chainText(const SceneManager& board, uint32_t n);

private:
    void readGoldTable(const GameSettings& settings);
    void showChainPopups(const std::vector<ChainLink>& chain, SceneManager& board, const GemRow* row,
                         bool lotsShown);

    std::vector<GemRow> gemRows_;
    uint32_t goldPerSphere_[51];
    ResourceSet wallet_;
    uint32_t unlockedKinds_ = 1;
    ResourceSet chainGain_;
    ResourceSet spent_;
    ResourceSet levelTotals_;
    bool boostInChain_ = false;
    bool gemTutorialAsked_[ResourceKindCount] = {};
};

} // namespace lv
