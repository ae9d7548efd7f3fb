#pragma once
// The progress file after its completion byte: each section handed to its owner in
// file order. The wallet, the level sequence and the bonus kinds are owned by the
// services given at construction; the land and the tutorials register theirs.
// A section without an owner keeps its bytes as read and writes them back unchanged.
#include "players/ProgressSection.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace lv {

class BonusKindFlags;
class LevelsSequence;
class MoneyManager;
class Stream;

inline constexpr uint32_t kProgressHeaderSize = 12;
inline constexpr uint32_t kResourcesSectionSize = 44;
inline constexpr uint32_t kLandSectionSize = 358;
inline constexpr uint32_t kTutorialsSectionSize = 23;
inline constexpr uint32_t kBonusKindsSectionSize = 6;

// The first section: the player's options.
struct ProgressHeader {
    float musicVolume = 0.5f;
    float soundVolume = 0.5f;
    bool fullscreen = false;
    bool quickCursor = false;
    // In the first of the two bytes that older files leave 0, so they read as off.
    bool sharpPixels = false;
};

// A volume from a file: not a number becomes 0.5, then kept within 0 to 1.
float repairVolume(float v);
// False when fewer than 12 bytes arrived (the header then stays as it was).
bool readProgressHeader(Stream& in, ProgressHeader& header);
bool writeProgressHeader(Stream& out, const ProgressHeader& header);

class ProgressSections {
public:
    // A null service leaves its section without a built-in owner.
    ProgressSections(MoneyManager* money, LevelsSequence* sequence, BonusKindFlags* bonusKinds);
    ~ProgressSections();
    ProgressSections(const ProgressSections&) = delete;
    ProgressSections& operator=(const ProgressSections&) = delete;

    // Null removes a registration; the built-in owner (if any) then applies again.
    void setOwner(ProgressSectionId id, ProgressSection* owner);
    // The registered owner, else the built-in one when its service was given, else null.
    ProgressSection* owner(ProgressSectionId id) const;

    // Every owner is reset first, so a file that ends early leaves new-game values.
    // In editor mode the land's bytes are kept aside unread (the file always holds them).
    bool read(Stream& in, bool editorMode);
    bool write(Stream& out, bool editorMode) const;
    // A new game for every section.
    void reset();
    void afterLoaded();

    // The bytes kept for a section that had no owner (or the land in editor mode).
    const std::vector<uint8_t>& rawBytes(ProgressSectionId id) const { return raw_[uint32_t(id)]; }

private:
    static uint32_t fixedSize(ProgressSectionId id);
    bool readRaw(ProgressSectionId id, Stream& in);
    bool writeRaw(ProgressSectionId id, Stream& out) const;

    struct BuiltIn;
    std::unique_ptr<BuiltIn> builtIn_;
    ProgressSection* registered_[kProgressSectionCount] = {};
    std::vector<uint8_t> raw_[kProgressSectionCount];
    // Without a sequence owner its size is unknown: its raw bytes then hold the rest
    // of the file, and the later sections are not read on their own.
    bool rawTail_ = false;
};

} // namespace lv
