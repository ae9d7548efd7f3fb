#pragma once
// The mixer over SDL2_mixer: effects decoded once into chunks on 32 channels tagged
// group 1, music streamed (one piece at a time) and addressed as group 2. Without a real
// audio driver (none opens, or only the dummy one) open fails and the game is silent.
#include "audio/MixerBackend.h"

#include <memory>

namespace lv {

class SdlMixerBackend : public MixerBackend {
public:
    // What play returns for the music, which is on no mixing channel.
    static constexpr int kMusicChannel = 1000;
    static constexpr int kEffectChannels = 32;

    struct Options {
        // Tests and benchmarks decode and play with the dummy driver; the game does not,
        // since nobody would hear it.
        bool acceptDummyDriver = false;
    };

    // Starts SDL's audio subsystem on the calling (main) thread; open may then run on
    // another thread.
    SdlMixerBackend();
    explicit SdlMixerBackend(Options options);
    ~SdlMixerBackend() override;

    int open() override;
    void close() override;
    int loadSample(std::u16string_view path, SampleKind kind) override;
    int play(int sample, bool loop, int group, int priority, uint32_t volume) override;
    void stopSample(int sample) override;
    void setChannelVolume(int channel, uint32_t volume) override;
    void setGroupVolume(int group, uint32_t volume) override;
    void stopGroup(int group) override;
    void pause(bool paused) override;
    uint32_t lengthMs(int sample) override;
    int beep(uint32_t volume) override;
    std::string errorText() const override;

    // The manager's 0-100 scale on the mixer's 0-128.
    static int mixVolume(uint32_t volume);

private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace lv
