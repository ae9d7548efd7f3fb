#pragma once
// A developer key of the level and the land screens.

namespace lv {

class MoneyManager;

// Every resource kind unlocked, and plenty of gold and gems (each kept under its cap).
void grantDebugResources(MoneyManager& money);

} // namespace lv
