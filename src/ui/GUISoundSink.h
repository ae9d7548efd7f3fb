#pragma once
// How the widgets ask for their sounds. The sound manager installs itself here; with no
// sink the widgets are silent (tools, tests).
#include "content/SoundEffect.h"

namespace lv {

class GUISoundSink {
public:
    virtual ~GUISoundSink() = default;
    virtual void play(SoundEffect effect) = 0;
};

// Process-wide; null = silent. The sink must outlive its installation.
void setGUISoundSink(GUISoundSink* sink);
GUISoundSink* guiSoundSink();
void playGUISound(SoundEffect effect);

} // namespace lv
