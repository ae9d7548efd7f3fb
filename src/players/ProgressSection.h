#pragma once
// One section of a player's progress file, read and written by the subsystem that owns
// that state. Owners register with the UserProfileManager; a section without an owner
// keeps the bytes it was read with, so that saving never loses another subsystem's state.
#include <cstdint>
#include <functional>
#include <utility>

namespace lv {

class Stream;

// The sections in file order.
enum class ProgressSectionId : uint32_t { Resources, Sequence, Land, Tutorials, BonusKinds, Count };
inline constexpr uint32_t kProgressSectionCount = uint32_t(ProgressSectionId::Count);

class ProgressSection {
public:
    virtual ~ProgressSection() = default;
    // False when the stream ended inside the section; what was not read keeps the
    // values of resetProgress().
    virtual bool readProgress(Stream& in) = 0;
    virtual bool writeProgress(Stream& out) const = 0;
    // The state of a new game.
    virtual void resetProgress() = 0;
    // After every section of a profile has been read or reset (derived tables that
    // depend on other sections are rebuilt here).
    virtual void afterProgressLoaded() {}
};

// The section of an owner that reads and writes its block itself
// (readProfileBlock(Stream&) / writeProfileBlock(Stream&) returning success).
template <class Owner> class ProfileBlockSection final : public ProgressSection {
public:
    ProfileBlockSection(Owner& owner, std::function<void()> reset)
        : owner_(owner), reset_(std::move(reset)) {}
    bool readProgress(Stream& in) override { return owner_.readProfileBlock(in); }
    bool writeProgress(Stream& out) const override { return owner_.writeProfileBlock(out); }
    void resetProgress() override {
        if (reset_)
            reset_();
    }

private:
    Owner& owner_;
    std::function<void()> reset_;
};

} // namespace lv
