/*
 * Sizes a gift from the wallet's current amounts so that the sum stays within each kind's ceiling.
 */
#include "contexts/DebugResources.h"

#include "board/MoneyManager.h"

#include <algorithm>

namespace lv {

void grantDebugResources(MoneyManager& money) {
    money.setUnlockedKinds(5);
    const ResourceSet& wallet = money.wallet();
    ResourceSet gift;
    // The inner min keeps the unsigned subtraction from wrapping; holding 9950000 yields a gift of
    // 49999.
    gift[0] = std::min<uint32_t>(100000u, 9999999u - std::min(wallet[0], 9999999u));
    for (uint32_t k = 1; k < ResourceKindCount; ++k)
        gift[k] = std::min<uint32_t>(500u, 99999u - std::min(wallet[k], 99999u));
    money.addToWallet(gift);
}

} // namespace lv
