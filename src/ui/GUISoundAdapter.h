#pragma once
// The widgets' sounds through the sound manager. It asks for the manager on every call,
// so it may be installed before the loading thread has opened the mixer (a disabled
// manager plays nothing) and outlive the manager (then the widgets are silent).
#include "ui/GUISoundSink.h"

namespace lv {

class SoundManager;

class GUISoundAdapter : public GUISoundSink {
public:
    // Null: the registered SoundManager, whichever is current.
    explicit GUISoundAdapter(SoundManager* manager = nullptr);
    void play(SoundEffect effect) override;

private:
    SoundManager* manager_;
};

} // namespace lv
