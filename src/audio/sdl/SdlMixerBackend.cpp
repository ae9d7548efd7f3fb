/*
 * Plays effects and music through SDL2_mixer. The constructor starts SDL's audio subsystem, open
 * then opens the device, and until that has worked loading and playing return kMixerUninitialized.
 * loadSample hands out an index into the samples vector, which play, stopSample and lengthMs take
 * back and which stays good until close empties the vector. An effect runs on one of the mixing
 * channels and music on SDL_mixer's separate music stream, so most calls branch between the two.
 * Failures come back as codes, with the text kept in the state for errorText.
 */
#include "audio/sdl/SdlMixerBackend.h"
#include "audio/BeepTone.h"
#include "platform/Thread.h"

#include "platform/Paths.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstring>
#include <string>
#include <vector>

namespace lv {

namespace {

// What open asks for. The device may settle on another rate or channel count, so later sums use
// the values from Mix_QuerySpec. 1024 frames at 44100 Hz are about 23 ms.
constexpr int kFrequency = 44100;
constexpr int kOutputChannels = 2;
constexpr int kChunkFrames = 1024;

// A stored sample has exactly one of the two pointers set, and it owns what that points to until
// close frees it.
struct Sample {
    Mix_Chunk* chunk = nullptr;
    Mix_Music* music = nullptr;
};

// The driver SDL_AUDIODRIVER names, or empty when SDL chooses by itself.
std::string driverAsked() {
    const char* hint = SDL_GetHint(SDL_HINT_AUDIODRIVER);
    return hint && *hint ? hint : "";
}

// The drivers SDL tries in turn when none is named; "dummy" and "disk" only by name.
std::string driversTried() {
    std::string list;
    for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i) {
        const char* name = SDL_GetAudioDriver(i);
        if (!name || std::strcmp(name, "dummy") == 0 || std::strcmp(name, "disk") == 0)
            continue;
        list += list.empty() ? name : std::string(", ") + name;
    }
    return list;
}

// Why there is no sound, in plain words, for the player's log.
std::string noDriverText(const std::string& error) {
    const std::string asked = driverAsked();
    if (!asked.empty())
        return "the audio driver '" + asked + "' (named by SDL_AUDIODRIVER) did not start: " + error;
    return "none of SDL's audio drivers (" + driversTried() + ") started: " + error;
}

std::string dummyDriverText() {
    if (!driverAsked().empty())
        return "SDL_AUDIODRIVER names the audio driver 'dummy', which plays nothing";
    return "SDL found no sound device and chose its audio driver 'dummy', which plays nothing";
}

} // namespace

// frequency, format and channels are zero until the first successful open, and close leaves them
// as they are, so test opened and not these.
struct SdlMixerBackend::State {
    Options options;
    bool subsystem = false;
    bool opened = false;
    bool paused = false;
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    // Index of the piece last started, or -1 after a halt. A piece that ends by itself leaves its
    // index here.
    int currentMusic = -1;
    std::vector<Sample> samples;
    // Success does not clear this, so it describes the last failure and not the last call.
    std::string error;
    // The beep's samples in the mixer's format; the chunk only points into them.
    std::vector<uint8_t> beepBytes;
    // Made by the first beep and kept until close.
    Mix_Chunk* beepChunk = nullptr;

    // SDL's error text is per thread: keep it for whoever asks later.
    int fail(int code) {
        error = Mix_GetError();
        return code;
    }
    const Sample* find(int sample) const {
        // Null for a negative index or one past the end. The pointer leads into the vector, so do
        // not keep it across a loadSample.
        return sample >= 0 && size_t(sample) < samples.size() ? &samples[size_t(sample)] : nullptr;
    }
    void haltMusic() {
        Mix_HaltMusic();
        currentMusic = -1;
    }
    int startEffect(Mix_Chunk* chunk, bool loop, int mixVol);
    bool makeBeep();
};

// The channel is chosen here so that it has its volume before it starts. A full mixer
// drops the new sound: the looping ones ("water", "rain") must not be cut.
int SdlMixerBackend::State::startEffect(Mix_Chunk* chunk, bool loop, int mixVol) {
    int channel = -1;
    for (int ch = 0; ch < kEffectChannels; ++ch) {
        // Mix_Playing also counts paused channels, so a paused sound keeps its place.
        if (!Mix_Playing(ch)) {
            channel = ch;
            break;
        }
    }
    if (channel < 0)
        return kMixerNoFreeChannel;
    // Silent while paused, since the audio thread may mix a little of the sound before Mix_Pause
    // takes hold; the real volume follows once it has.
    Mix_Volume(channel, paused ? 0 : mixVol);
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0)
        return fail(kMixerNoFreeChannel);
    // A channel started after the global pause would play: pause it like the others.
    if (paused) {
        Mix_Pause(channel);
        Mix_Volume(channel, mixVol);
    }
    return channel;
}

// The tone is made at the mixer's own rate and channel count, so only the sample format may need
// converting. On failure beepChunk stays null and the next beep tries again.
bool SdlMixerBackend::State::makeBeep() {
    const std::vector<int16_t> tone = squareWave(frequency, channels);
    if (tone.empty()) {
        error = "the mixer's format has no frames";
        return false;
    }
    const int bytes = int(tone.size() * sizeof(int16_t));
    SDL_AudioCVT cvt;
    const int built =
        SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, Uint8(channels), frequency, format, Uint8(channels), frequency);
    if (built < 0) {
        error = SDL_GetError();
        return false;
    }
    // SDL converts in place, so the buffer needs room for the largest intermediate step: with a
    // len_mult of 2, 1000 bytes of tone get 2000. A built of 0 means that no conversion is needed.
    beepBytes.assign(size_t(bytes) * size_t(built ? cvt.len_mult : 1), 0);
    std::memcpy(beepBytes.data(), tone.data(), size_t(bytes));
    int length = bytes;
    if (built) {
        cvt.buf = beepBytes.data();
        cvt.len = bytes;
        if (SDL_ConvertAudio(&cvt) != 0) {
            error = SDL_GetError();
            beepBytes.clear();
            return false;
        }
        length = cvt.len_cvt;
    }
    // This copies no samples, so beepBytes must neither change nor be resized while the chunk
    // lives.
    beepChunk = Mix_QuickLoad_RAW(beepBytes.data(), Uint32(length));
    if (!beepChunk) {
        error = Mix_GetError();
        beepBytes.clear();
        return false;
    }
    return true;
}

SdlMixerBackend::SdlMixerBackend() : SdlMixerBackend(Options{}) {}

SdlMixerBackend::SdlMixerBackend(Options options) : state_(std::make_unique<State>()) {
    state_->options = options;
    // SDL frees the per-thread state of threads it did not start only when told.
    setThreadExitHook(&SDL_TLSCleanup);
    state_->subsystem = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (!state_->subsystem)
        state_->error = noDriverText(SDL_GetError());
}

// The mixer has to be closed before the subsystem under it goes. SDL counts its starts, so only a
// successful one is paired with a quit.
SdlMixerBackend::~SdlMixerBackend() {
    close();
    if (state_->subsystem)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int SdlMixerBackend::mixVolume(uint32_t volume) {
    if (volume > 100)
        volume = 100;
    // Adding 50 rounds to the nearest step: 99 gives 12722 / 100 = 127, where plain truncation
    // would give 126. 100 gives 128.
    return int((volume * MIX_MAX_VOLUME + 50) / 100);
}

// Opening twice is harmless and returns 0. Each early return leaves opened false, so a later call
// may try again.
int SdlMixerBackend::open() {
    State& s = *state_;
    if (s.opened)
        return 0;
    // The constructor has already stored the reason.
    if (!s.subsystem)
        return kMixerNoSound;
    const char* driver = SDL_GetCurrentAudioDriver();
    if (!driver) {
        s.error = noDriverText("no driver is running");
        return kMixerNoSound;
    }
    if (!s.options.acceptDummyDriver && std::strcmp(driver, "dummy") == 0) {
        s.error = dummyDriverText();
        return kMixerNoSound;
    }
    if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0)
        return s.fail(kMixerOther);
    if (Mix_OpenAudio(kFrequency, AUDIO_S16SYS, kOutputChannels, kChunkFrames) != 0) {
        s.error =
            std::string("the audio driver '") + driver + "' could not open a sound device: " + Mix_GetError();
        // Undoes Mix_Init. The error text is taken before this call, which could replace it.
        Mix_Quit();
        return kMixerNoSound;
    }
    Mix_AllocateChannels(kEffectChannels);
    Mix_GroupChannels(0, kEffectChannels - 1, kEffectGroup);
    // Asks for the format really in use; makeBeep and lengthMs depend on it.
    Mix_QuerySpec(&s.frequency, &s.format, &s.channels);
    s.opened = true;
    s.paused = false;
    return 0;
}

void SdlMixerBackend::close() {
    State& s = *state_;
    if (!s.opened)
        return;
    // Playback stops before anything is freed, because the audio thread reads the chunks while
    // they play.
    Mix_HaltChannel(-1);
    s.haltMusic();
    if (s.beepChunk)
        Mix_FreeChunk(s.beepChunk);
    s.beepChunk = nullptr;
    s.beepBytes.clear();
    for (Sample& sample : s.samples) {
        if (sample.chunk)
            Mix_FreeChunk(sample.chunk);
        if (sample.music)
            Mix_FreeMusic(sample.music);
    }
    s.samples.clear();
    Mix_CloseAudio();
    Mix_Quit();
    s.opened = false;
    s.paused = false;
}

int SdlMixerBackend::loadSample(std::u16string_view path, SampleKind kind) {
    State& s = *state_;
    if (!s.opened)
        return kMixerUninitialized;
    const std::string file = resolveContentPath(path).string();
    Sample sample;
    if (kind == SampleKind::Effect)
        sample.chunk = Mix_LoadWAV(file.c_str());
    else
        sample.music = Mix_LoadMUS(file.c_str());
    if (!sample.chunk && !sample.music)
        return s.fail(kMixerSampleBad);
    // The first sample gets 0, the next 1. Single samples are never removed, which would shift the
    // indexes after them.
    s.samples.push_back(sample);
    return int(s.samples.size() - 1);
}

int SdlMixerBackend::play(int sample, bool loop, int group, int priority, uint32_t volume) {
    (void)group;
    (void)priority; // music never competes with effects for a channel
    State& s = *state_;
    if (!s.opened)
        return kMixerUninitialized;
    const Sample* found = s.find(sample);
    if (!found)
        return kMixerInvalidParam;
    const int mixVol = mixVolume(volume);

    if (found->music) {
        // Started silent when paused, so that nothing is heard before the pause holds.
        Mix_VolumeMusic(s.paused ? 0 : mixVol);
        // For music 1 means play once, while Mix_PlayChannel takes 0 for that; -1 loops in both.
        if (Mix_PlayMusic(found->music, loop ? -1 : 1) != 0)
            return s.fail(kMixerOther);
        s.currentMusic = sample;
        if (s.paused) {
            Mix_PauseMusic();
            Mix_VolumeMusic(mixVol);
        }
        return kMusicChannel;
    }

    return s.startEffect(found->chunk, loop, mixVol);
}

// The beep shares the effect channels, so it is dropped too when all of them are busy.
int SdlMixerBackend::beep(uint32_t volume) {
    State& s = *state_;
    if (!s.opened)
        return kMixerUninitialized;
    if (!s.beepChunk && !s.makeBeep())
        return kMixerOther;
    return s.startEffect(s.beepChunk, false, mixVolume(volume));
}

void SdlMixerBackend::stopSample(int sample) {
    State& s = *state_;
    const Sample* found = s.opened ? s.find(sample) : nullptr;
    if (!found)
        return;
    if (found->music) {
        // Stopping a piece that another has since replaced must not silence the new one.
        if (s.currentMusic == sample)
            s.haltMusic();
        return;
    }
    // The same effect may be on several channels at once. Mix_GetChunk can still name a chunk that
    // has ended, hence the check for playing.
    for (int ch = 0; ch < kEffectChannels; ++ch)
        if (Mix_Playing(ch) && Mix_GetChunk(ch) == found->chunk)
            Mix_HaltChannel(ch);
}

void SdlMixerBackend::setChannelVolume(int channel, uint32_t volume) {
    if (!state_->opened)
        return;
    // kMusicChannel lies far above the mixing channels, so the two kinds of number cannot clash.
    if (channel == kMusicChannel)
        Mix_VolumeMusic(mixVolume(volume));
    else if (channel >= 0 && channel < kEffectChannels)
        Mix_Volume(channel, mixVolume(volume));
}

void SdlMixerBackend::setGroupVolume(int group, uint32_t volume) {
    if (!state_->opened)
        return;
    // Every mixing channel belongs to the effects.
    if (group == kEffectGroup)
        Mix_Volume(-1, mixVolume(volume));
    else if (group == kMusicGroup)
        Mix_VolumeMusic(mixVolume(volume));
}

void SdlMixerBackend::stopGroup(int group) {
    if (!state_->opened)
        return;
    if (group == kEffectGroup)
        Mix_HaltGroup(kEffectGroup);
    else if (group == kMusicGroup)
        state_->haltMusic();
}

void SdlMixerBackend::pause(bool paused) {
    State& s = *state_;
    if (!s.opened)
        return;
    // Remembered for sounds started later, since Mix_Pause reaches only the channels active now.
    s.paused = paused;
    if (paused) {
        Mix_Pause(-1);
        Mix_PauseMusic();
    } else {
        Mix_Resume(-1);
        Mix_ResumeMusic();
    }
}

uint32_t SdlMixerBackend::lengthMs(int sample) {
    const State& s = *state_;
    const Sample* found = s.opened ? s.find(sample) : nullptr;
    if (!found)
        return 0;
    if (found->music) {
        // SDL_mixer gives a negative duration when it cannot tell, which becomes 0 here.
        const double seconds = Mix_MusicDuration(found->music);
        return seconds > 0.0 ? uint32_t(seconds * 1000.0) : 0;
    }
    // 16-bit stereo has 2 * 2 = 4 bytes a frame, so 176400 bytes are 44100 frames, or 1000 ms at
    // 44100 Hz.
    const uint32_t frameBytes = uint32_t(SDL_AUDIO_BITSIZE(s.format) / 8) * uint32_t(s.channels);
    if (frameBytes == 0 || s.frequency <= 0)
        return 0;
    const uint64_t frames = found->chunk->alen / frameBytes;
    // In 32 bits the product would overflow after some 97 seconds at 44100 Hz.
    return uint32_t(frames * 1000u / uint64_t(s.frequency));
}

std::string SdlMixerBackend::errorText() const {
    return state_->error;
}

} // namespace lv
