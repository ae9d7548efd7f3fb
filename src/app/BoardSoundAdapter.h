#pragma once
// The board names its sounds; this finds them among the sound manager's effects. It asks
// for the manager on every call, so it may outlive or predate it: without one the board
// is silent.
#include "board/BoardSoundSink.h"
#include "content/SoundEffect.h"

namespace lv {

class SoundManager;

class BoardSoundAdapter : public BoardSoundSink {
public:
    // Null: the registered SoundManager, whichever is current.
    explicit BoardSoundAdapter(SoundManager* manager = nullptr);

    void play(const char16_t* name) override;
    void stop(const char16_t* name) override;
    uint32_t lengthMs(const char16_t* name) override;

    // The effect of a file name ("freeze"); false for a name the game has no sound for.
    static bool findEffect(const char16_t* name, SoundEffect& effect);

private:
    SoundManager* manager() const;
    SoundManager* manager_;
};

} // namespace lv
