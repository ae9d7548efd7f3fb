/*
 * Reads and writes the options header of a progress file and, separately, the sections after its
 * completion byte. Small adapters give three services the ProgressSection interface, and an owner
 * set through setOwner takes precedence over them. Reading resets the sections, then walks them in
 * file order until one fails; writing follows the same order. Sections without an owner pass
 * through the raw_ buffers, and rawTail_ marks that one buffer holds the rest of the file.
 */
#include "players/ProgressSections.h"

#include "board/BonusKindFlags.h"
#include "board/MoneyManager.h"
#include "data/Stream.h"
#include "levels/LevelsSequence.h"

#include <algorithm>
#include <cmath>

namespace lv {
namespace {

// The adapters hold only references, so the services must outlive the ProgressSections built on
// them.
class MoneySection final : public ProgressSection {
public:
    explicit MoneySection(MoneyManager& money) : money_(money) {}
    bool readProgress(Stream& in) override { return money_.load(in); }
    bool writeProgress(Stream& out) const override { return money_.save(out); }
    void resetProgress() override { money_.resetProfile(); }
    // Left until afterLoaded because the wallet comes first in the file, when the later sections
    // are not yet read.
    void afterProgressLoaded() override { money_.rebuildGemRows(false); }

private:
    MoneyManager& money_;
};

class SequenceSection final : public ProgressSection {
public:
    explicit SequenceSection(LevelsSequence& sequence) : sequence_(sequence) {}
    bool readProgress(Stream& in) override { return sequence_.load(in); }
    bool writeProgress(Stream& out) const override { return sequence_.save(out); }
    void resetProgress() override { sequence_.reset(); }

private:
    LevelsSequence& sequence_;
};

class BonusKindsSection final : public ProgressSection {
public:
    explicit BonusKindsSection(BonusKindFlags& flags) : flags_(flags) {}
    bool readProgress(Stream& in) override { return flags_.load(in); }
    bool writeProgress(Stream& out) const override { return flags_.save(out); }
    void resetProgress() override { flags_.reset(); }

private:
    BonusKindFlags& flags_;
};

// A null service gives a null pointer, which owner() passes on as "no owner" and so selects the
// raw path.
template <class Section, class Service> std::unique_ptr<ProgressSection> sectionFor(Service* service) {
    return service ? std::make_unique<Section>(*service) : nullptr;
}

} // namespace

struct ProgressSections::BuiltIn {
    std::unique_ptr<ProgressSection> money;
    std::unique_ptr<ProgressSection> sequence;
    std::unique_ptr<ProgressSection> bonusKinds;
};

float repairVolume(float v) {
    // Clamping alone would let a NaN through, as its comparisons are false. Infinity also becomes
    // 0.5, while 1.7 becomes 1 and -0.2 becomes 0.
    if (!std::isfinite(v))
        v = 0.5f;
    return std::clamp(v, 0.0f, 1.0f);
}

// Takes all 12 bytes before touching the header. Bytes 0 to 7 are the two volumes and 8 to 10 the
// flags, where any nonzero value means on; byte 11 is ignored here and written as 0.
bool readProgressHeader(Stream& in, ProgressHeader& header) {
    uint8_t bytes[kProgressHeaderSize];
    if (in.read(bytes, sizeof bytes) != sizeof bytes)
        return false;
    float music, sound;
    std::copy(bytes, bytes + 4, reinterpret_cast<uint8_t*>(&music));
    std::copy(bytes + 4, bytes + 8, reinterpret_cast<uint8_t*>(&sound));
    header.musicVolume = repairVolume(music);
    header.soundVolume = repairVolume(sound);
    header.fullscreen = bytes[8] != 0;
    header.quickCursor = bytes[9] != 0;
    header.sharpPixels = bytes[10] != 0;
    return true;
}

bool writeProgressHeader(Stream& out, const ProgressHeader& header) {
    uint8_t bytes[kProgressHeaderSize] = {};
    std::copy_n(reinterpret_cast<const uint8_t*>(&header.musicVolume), 4, bytes);
    std::copy_n(reinterpret_cast<const uint8_t*>(&header.soundVolume), 4, bytes + 4);
    bytes[8] = header.fullscreen ? 1 : 0;
    bytes[9] = header.quickCursor ? 1 : 0;
    bytes[10] = header.sharpPixels ? 1 : 0;
    return out.write(bytes, sizeof bytes) == sizeof bytes;
}

ProgressSections::ProgressSections(MoneyManager* money, LevelsSequence* sequence, BonusKindFlags* bonusKinds)
    : builtIn_(std::make_unique<BuiltIn>(BuiltIn{sectionFor<MoneySection>(money),
                                                 sectionFor<SequenceSection>(sequence),
                                                 sectionFor<BonusKindsSection>(bonusKinds)})) {}
// Defined here because unique_ptr needs the complete BuiltIn to delete it.
ProgressSections::~ProgressSections() = default;

// Stores a plain pointer and takes no ownership, so an owner must be unregistered with null before
// it is destroyed.
void ProgressSections::setOwner(ProgressSectionId id, ProgressSection* owner) {
    if (id < ProgressSectionId::Count)
        registered_[uint32_t(id)] = owner;
}

ProgressSection* ProgressSections::owner(ProgressSectionId id) const {
    if (id >= ProgressSectionId::Count)
        return nullptr;
    if (ProgressSection* s = registered_[uint32_t(id)])
        return s;
    switch (id) {
    case ProgressSectionId::Resources:
        return builtIn_->money.get();
    case ProgressSectionId::Sequence:
        return builtIn_->sequence.get();
    case ProgressSectionId::BonusKinds:
        return builtIn_->bonusKinds.get();
    default:
        return nullptr;
    }
}

// Returns 0 for Sequence, whose length is not known in advance; readRaw then reads to the end.
uint32_t ProgressSections::fixedSize(ProgressSectionId id) {
    switch (id) {
    case ProgressSectionId::Resources:
        return kResourcesSectionSize;
    case ProgressSectionId::Land:
        return kLandSectionSize;
    case ProgressSectionId::Tutorials:
        return kTutorialsSectionSize;
    case ProgressSectionId::BonusKinds:
        return kBonusKindsSectionSize;
    default:
        return 0;
    }
}

// Also drops the bytes kept from a previously read profile, so they cannot be saved into the next
// one.
void ProgressSections::reset() {
    rawTail_ = false;
    for (uint32_t i = 0; i < kProgressSectionCount; ++i) {
        const auto id = ProgressSectionId(i);
        raw_[i].assign(fixedSize(id), 0);
        if (ProgressSection* s = owner(id))
            s->resetProgress();
    }
}

void ProgressSections::afterLoaded() {
    for (uint32_t i = 0; i < kProgressSectionCount; ++i)
        if (ProgressSection* s = owner(ProgressSectionId(i)))
            s->afterProgressLoaded();
}

bool ProgressSections::readRaw(ProgressSectionId id, Stream& in) {
    std::vector<uint8_t>& bytes = raw_[uint32_t(id)];
    uint32_t size = fixedSize(id);
    if (size == 0) {
        // A section of unknown length takes everything that is left.
        rawTail_ = true;
        // In a 1000-byte file at position 57 (12 header, 1 completion, 44 resources) this gives
        // 943. The min keeps a position past the end from wrapping the unsigned subtraction.
        size = in.getSize() - std::min(in.getSize(), in.tell());
    }
    bytes.assign(size, 0);
    const uint32_t got = size ? in.read(bytes.data(), size) : 0;
    // Only the tail shrinks to what arrived; a fixed section cut short keeps its full size.
    if (rawTail_)
        bytes.resize(got);
    return got == size;
}

bool ProgressSections::writeRaw(ProgressSectionId id, Stream& out) const {
    const std::vector<uint8_t>& bytes = raw_[uint32_t(id)];
    std::vector<uint8_t> zeros;
    const std::vector<uint8_t>* data = &bytes;
    // A section never read (no file yet) is written as a new game's zeros.
    if (bytes.size() != fixedSize(id) && !(id == ProgressSectionId::Sequence && rawTail_)) {
        // Brought to the fixed size so that later sections keep their offsets: an empty land
        // buffer becomes 358 zeros.
        zeros.assign(fixedSize(id), 0);
        std::copy_n(bytes.begin(), std::min(bytes.size(), zeros.size()), zeros.begin());
        data = &zeros;
    }
    return data->empty() || out.write(data->data(), uint32_t(data->size())) == data->size();
}

bool ProgressSections::read(Stream& in, bool editorMode) {
    reset();
    // A raw tail ends the loop, since it already holds the bytes of the sections after Sequence.
    for (uint32_t i = 0; i < kProgressSectionCount && !rawTail_; ++i) {
        const auto id = ProgressSectionId(i);
        ProgressSection* s = owner(id);
        // The editor has no land: its bytes are kept, not misread as the sections after it.
        if (id == ProgressSectionId::Land && editorMode)
            s = nullptr;
        // After a section that ended early (or held an impossible count) the bytes
        // no longer line up with the later sections: those keep new-game values.
        if (!(s ? s->readProgress(in) : readRaw(id, in)))
            return false;
    }
    return true;
}

bool ProgressSections::write(Stream& out, bool editorMode) const {
    bool ok = true;
    for (uint32_t i = 0; i < kProgressSectionCount && ok; ++i) {
        const auto id = ProgressSectionId(i);
        const ProgressSection* s = owner(id);
        if (id == ProgressSectionId::Land && editorMode)
            s = nullptr;
        ok = s ? s->writeProgress(out) : writeRaw(id, out);
        // The tail just written includes the later sections, so going on would write them twice.
        if (id == ProgressSectionId::Sequence && !s && rawTail_)
            break;
    }
    return ok;
}

} // namespace lv
