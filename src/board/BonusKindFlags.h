#pragma once
// Which bonus kinds the player has unlocked: only these are generated on the board.
// Part of the player's progress (one byte per kind).
#include "board/LevelRecord.h"
#include "platform/Singleton.h"

namespace lv {

class Stream;

class BonusKindFlags : public Singleton<BonusKindFlags> {
public:
    bool enabled(uint32_t kind) const { return kind < BonusKindCount && enabled_[kind]; }
    void setEnabled(uint32_t kind, bool on) {
        if (kind < BonusKindCount)
            enabled_[kind] = on;
    }
    const bool* flags() const { return enabled_; }
    void reset();
    void enableAll();
    bool load(Stream& in);
    bool save(Stream& out) const;

private:
    bool enabled_[BonusKindCount] = {false, false, false, false, false, false};
};

} // namespace lv
