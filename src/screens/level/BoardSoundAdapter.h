#pragma once
// The board's sounds played by the sound manager. It asks for the manager on every call,
// so it may outlive or predate it: without one the board is silent.
#include "board/BoardSoundSink.h"

namespace lv {

class SoundManager;

class BoardSoundAdapter : public BoardSoundSink {
public:
    // Null: the registered SoundManager, whichever is current.
    explicit BoardSoundAdapter(SoundManager* manager = nullptr);

    void play(SoundEffect effect) override;
    void stop(SoundEffect effect) override;
    uint32_t lengthMs(SoundEffect effect) override;

private:
    SoundManager* manager() const;
    SoundManager* manager_;
};

} // namespace lv
