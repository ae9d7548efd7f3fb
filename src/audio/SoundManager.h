#pragma once
// Music and the 39 effects. Without a sound device the manager stays disabled and
// every call is a no-op: the game never fails for want of sound.
//
// Threads: the manager is built and used on the main thread, except init, which runs
// once on the loading thread and finishes before the main thread's first real use (the
// loading screen plays nothing and pause is off while it shows). The enabled flag is
// published last, atomically, so a main-thread call that comes early sees a disabled
// manager and does nothing. shutdown runs only after the loading thread has been joined.
#include <cstdint>
#include <memory>
#include <string>

#include "audio/MixerBackend.h"
#include "content/SoundEffect.h"
#include "platform/Singleton.h"

namespace lv {

class MixerBackend;

class SoundManager : public Singleton<SoundManager> {
public:
    // The mixer it plays through: the real one (audio/sdl) or a test's.
    explicit SoundManager(std::unique_ptr<MixerBackend> backend);
    ~SoundManager();

    // Builds the volume tables, opens the mixer and decodes every sample. Runs on the
    // loading thread; false (and disabled) when the mixer cannot open.
    bool init();
    void shutdown();
    bool enabled() const;

    // Channel, or -1 when nothing plays.
    int playEffect(SoundEffect effect, bool loop = false);
    int playEffect(uint32_t index, bool loop = false);
    void stopEffect(SoundEffect effect);
    void stopEffects(); // channel group 1
    uint32_t effectLengthMs(SoundEffect effect) const;
    // The short tone of a refused action, at the effects' volume. Channel, or -1.
    int beep();

    void startMenuMusic();
    void startLevelMusic();
    void stopMusic();

    void setMusicVolume(float fraction);
    void setSoundVolume(float fraction);
    uint32_t musicVolume() const;
    uint32_t soundVolume() const;

    void pauseAll();
    void resumeAll();

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace lv
