/*
 * Keeps a level's progress, its title cut to length, and the record it is played from.
 */
#include "contexts/LevelContext.h"

#include "board/LevelRecord.h"

namespace lv {

LevelContext::LevelContext() = default;
LevelContext::~LevelContext() = default;

void LevelContext::storeProgress(float timeLeft, uint32_t longestChain, bool lowTimeMark) {
    timeLeft_ = timeLeft;
    longestChain_ = longestChain;
    lowTimeMark_ = lowTimeMark ? 1 : 0;
}

void LevelContext::setTitle(std::u16string_view title) {
    title_.assign(title.substr(0, kMaxTitle));
}

// levelRecord_ aliases ownedRecord_, so adopting another record frees the earlier one.
void LevelContext::adoptRecord(std::unique_ptr<LevelRecord> record) {
    ownedRecord_ = std::move(record);
    levelRecord_ = ownedRecord_.get();
}

} // namespace lv
