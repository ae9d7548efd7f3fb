#pragma once
// The few mixer operations the sound manager needs: open, load, play with loop, group
// and volume, per-channel and per-group volume, group stop, sample stop, global pause,
// sample length and a short beep. The game uses SDL2_mixer; tests record the calls without a device.
#include <cstdint>
#include <string>
#include <string_view>

namespace lv {

// Results: a sample or channel number (>= 0) or one of these codes. The names are the
// ones the log reports.
enum MixerError : int {
    kMixerNoSound = -1,
    kMixerMemory = -2,
    kMixerUninitialized = -3,
    kMixerInvalidParam = -4,
    kMixerNoFreeChannel = -10,
    kMixerUnknown = -24,
    kMixerSampleInit = -25,
    kMixerSampleBad = -26,
    // A failure none of the names fits: the backend's errorText() tells what happened.
    kMixerOther = -1000,
};

// The name of a result code (-1 ... -28), or null for codes without one.
const char* mixerErrorName(int code);

class MixerBackend {
public:
    enum class SampleKind {
        Effect, // decoded once, played on the effect channels
        Music,  // streamed; one plays at a time
    };

    // Effects play in group 1, music counts as group 2.
    static constexpr int kEffectGroup = 1;
    static constexpr int kMusicGroup = 2;

    virtual ~MixerBackend() = default;

    // 0, or a negative code when there is no usable sound device.
    virtual int open() = 0;
    virtual void close() = 0;
    // `path` is a content path relative to the game folder ("sound\menu.ogg").
    virtual int loadSample(std::u16string_view path, SampleKind kind) = 0;
    // Volumes are on the manager's scale: 0 silent, 100 full (more is full).
    virtual int play(int sample, bool loop, int group, int priority, uint32_t volume) = 0;
    virtual void stopSample(int sample) = 0;
    virtual void setChannelVolume(int channel, uint32_t volume) = 0;
    virtual void setGroupVolume(int group, uint32_t volume) = 0;
    virtual void stopGroup(int group) = 0;
    virtual void pause(bool paused) = 0;
    virtual uint32_t lengthMs(int sample) = 0;
    // A short tone made by the mixer itself, on an effect channel: the channel or a code.
    virtual int beep(uint32_t volume) = 0;
    // The library's own text for the last failure (for kMixerOther); after open gave
    // kMixerNoSound, which driver was tried and why it failed, in plain words.
    virtual std::string errorText() const = 0;
};

} // namespace lv
