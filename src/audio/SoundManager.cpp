/*
 * Turns the game's requests (effect numbers, menu or level music, volume fractions) into calls on
 * the mixer backend. init loads the samples, keeps their numbers and then raises the enabled flag;
 * playback calls check that flag first, and shutdown lowers it before closing the mixer. Volumes
 * are remembered as plain steps and pass through a lookup table only on their way to the backend.
 * A negative sample number marks a sound that is not loaded, which is then skipped instead of
 * played.
 */
#include "audio/SoundManager.h"

#include "audio/MixerBackend.h"
#include "audio/VolumeTable.h"
#include "data/GameSettings.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Text.h"

#include <atomic>
#include <chrono>
#include <vector>

namespace lv {

namespace {

constexpr int kEffectPriority = 150;
constexpr int kMusicPriority = 550;

// Keeps a volume usable as a table index; the curve is filled from 0 up to and including
// kMaxVolume.
uint32_t clampVolume(uint32_t v) {
    return v > kMaxVolume ? kMaxVolume : v;
}

// "<operation> - Squall: error <name>" for the codes that have a name; the backend's own
// text for a failure none of them fits; nothing for success and other codes.
void reportError(const char* operation, int code, const MixerBackend& backend) {
    if (code >= 0)
        return;
    if (const char* name = mixerErrorName(code))
        logFormat(u"%S - Squall: error %S", operation, name);
    else if (code == kMixerOther)
        logFormat(u"%S - Squall: error %S", operation, backend.errorText().c_str());
}

} // namespace

struct SoundManager::Impl {
    std::unique_ptr<MixerBackend> backend;
    // Set last by init (loading thread), read first by every call (main thread).
    std::atomic<bool> enabled{false};
    int menuMusic = -1;
    std::vector<int> tracks;
    // Index into tracks of the level piece picked last. It starts at 0, so the first level never
    // opens with the first track. shutdown does not reset it.
    uint32_t lastTrack = 0;
    int effects[kSoundEffectCount];
    // Set and cleared together with musicSample: volume changes go to the channel, stopping goes
    // by the sample. Both are -1 while no music plays.
    int musicChannel = -1;
    int musicSample = -1;
    VolumeTable musicTable{};
    VolumeTable soundTable{};
    // The step before the table is applied. On the default curve 50 becomes 70 + (15 * 50 - 750) /
    // 20 = 70, which is what the backend gets.
    uint32_t musicVolume = 50;
    uint32_t soundVolume = 50;

    bool on() const { return enabled.load(std::memory_order_acquire); }
    void playMusic(int sample);
};

SoundManager::SoundManager(std::unique_ptr<MixerBackend> backend) : m_impl(std::make_unique<Impl>()) {
    m_impl->backend = std::move(backend);
    for (int& e : m_impl->effects)
        e = -1;
    fillDefaultVolumeCurve(m_impl->musicTable);
    fillDefaultVolumeCurve(m_impl->soundTable);
}

SoundManager::~SoundManager() {
    shutdown();
}

bool SoundManager::init() {
    Impl& s = *m_impl;
    if (s.on())
        return true;
    const GameSettings* settings = GameSettings::instance();
    // Each table starts again from the default curve and then takes the numbered settings
    // (MusicVolumeFilter1, MusicVolumeFilter2 and so on) until one is missing. Null settings leave
    // the plain curve.
    s.musicTable = buildVolumeTable(u"MusicVolumeFilter", settings);
    s.soundTable = buildVolumeTable(u"SoundVolumeFilter", settings);

    const int opened = s.backend->open();
    if (opened < 0) {
        reportError("SoundManager initialization", opened, *s.backend);
        // The next line says in plain words which driver was tried and why it failed.
        if (opened == kMixerNoSound && !s.backend->errorText().empty())
            logFormat(u"SoundManager initialization - no sound: %S", s.backend->errorText().c_str());
        return false;
    }

    s.menuMusic = s.backend->loadSample(u"sound\\menu.ogg", MixerBackend::SampleKind::Music);
    reportError("Menu music load", s.menuMusic, *s.backend);

    // The tracks are numbered without gaps; the first missing number ends the list.
    s.tracks.clear();
    for (unsigned n = 1;; ++n) {
        // Gives "sound\track01.ogg" for n = 1. The failed load that ends the loop is the normal
        // way out, so it is not logged; if track03 fails, track04 is not tried.
        const std::u16string path = formatU16(u"sound\\track%02u.ogg", n);
        const int track = s.backend->loadSample(path, MixerBackend::SampleKind::Music);
        if (track < 0)
            break;
        s.tracks.push_back(track);
    }

    for (uint32_t i = 0; i < kSoundEffectCount; ++i) {
        const std::u16string path = formatU16(u"sound\\%s.ogg", kSoundEffectNames[i]);
        // One bad file does not fail init: its slot stays negative, and the effect methods test
        // for that before using the number.
        s.effects[i] = s.backend->loadSample(path, MixerBackend::SampleKind::Effect);
        if (s.effects[i] < 0)
            logFormat(u"Sound effect '%s' - failed to load", kSoundEffectNames[i]);
    }

    // The release store pairs with the acquire load in on(): a thread that sees true also sees the
    // tables and sample numbers written above.
    s.enabled.store(true, std::memory_order_release);
    return true;
}

void SoundManager::shutdown() {
    Impl& s = *m_impl;
    if (!s.on())
        return;
    const auto start = std::chrono::steady_clock::now();
    // Lowered before the mixer closes, so that later calls turn back at on() and do not use sample
    // numbers of a closed mixer. It also makes a second shutdown, such as the destructor's, return
    // early.
    s.enabled.store(false, std::memory_order_release);
    s.backend->close();
    s.menuMusic = -1;
    s.tracks.clear();
    for (int& e : s.effects)
        e = -1;
    s.musicChannel = -1;
    s.musicSample = -1;
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    logFormat(u"SoundManager deinitialization time: %3.2f ms", took.count());
}

bool SoundManager::enabled() const {
    return m_impl->on();
}

int SoundManager::playEffect(SoundEffect effect, bool loop) {
    return playEffect(uint32_t(effect), loop);
}

int SoundManager::playEffect(uint32_t index, bool loop) {
    Impl& s = *m_impl;
    if (!s.on() || index >= kSoundEffectCount)
        return -1;
    const int sample = s.effects[index];
    if (sample < 0)
        return -1;
    const int channel = s.backend->play(sample, loop, MixerBackend::kEffectGroup, kEffectPriority,
                                        s.soundTable[clampVolume(s.soundVolume)]);
    // The backend's various error codes are folded into the single -1 callers test for.
    return channel < 0 ? -1 : channel;
}

int SoundManager::beep() {
    Impl& s = *m_impl;
    if (!s.on())
        return -1;
    const int channel = s.backend->beep(s.soundTable[clampVolume(s.soundVolume)]);
    return channel < 0 ? -1 : channel;
}

void SoundManager::stopEffect(SoundEffect effect) {
    Impl& s = *m_impl;
    const uint32_t index = uint32_t(effect);
    if (!s.on() || index >= kSoundEffectCount || s.effects[index] < 0)
        return;
    s.backend->stopSample(s.effects[index]);
}

void SoundManager::stopEffects() {
    if (m_impl->on())
        m_impl->backend->stopGroup(MixerBackend::kEffectGroup);
}

uint32_t SoundManager::effectLengthMs(SoundEffect effect) const {
    const Impl& s = *m_impl;
    const uint32_t index = uint32_t(effect);
    if (!s.on() || index >= kSoundEffectCount || s.effects[index] < 0)
        return 0;
    return s.backend->lengthMs(s.effects[index]);
}

void SoundManager::Impl::playMusic(int sample) {
    if (!on())
        return;
    // Music streams one piece at a time: a new piece replaces the one playing.
    if (musicSample >= 0)
        backend->stopSample(musicSample);
    // Cleared before the new sample is looked at, so asking for a piece that did not load still
    // ends the old one, and a failed play leaves no stale channel behind.
    musicChannel = -1;
    musicSample = -1;
    if (sample < 0)
        return;
    const int channel = backend->play(sample, true, MixerBackend::kMusicGroup, kMusicPriority,
                                      musicTable[clampVolume(musicVolume)]);
    if (channel >= 0) {
        musicChannel = channel;
        musicSample = sample;
    }
}

void SoundManager::startMenuMusic() {
    m_impl->playMusic(m_impl->menuMusic);
}

void SoundManager::startLevelMusic() {
    Impl& s = *m_impl;
    // With fewer than two tracks there is no other one to change to, and with exactly one the
    // remainder below would divide by zero. Music already playing goes on.
    if (!s.on() || s.tracks.size() < 2)
        return;
    // Never the track the previous level played.
    uint32_t h = randomU32() % uint32_t(s.tracks.size() - 1);
    // The draw covers one value less than there are tracks, and stepping over lastTrack shifts the
    // rest up. With 3 tracks and lastTrack 1, the draws 0 and 1 become tracks 0 and 2.
    if (h >= s.lastTrack)
        ++h;
    s.lastTrack = h;
    s.playMusic(s.tracks[h]);
}

void SoundManager::stopMusic() {
    Impl& s = *m_impl;
    if (!s.on())
        return;
    if (s.musicSample >= 0)
        s.backend->stopSample(s.musicSample);
    s.musicChannel = -1;
    s.musicSample = -1;
}

// Without sound the volumes are still remembered, so that a profile saved on a machine
// without a device keeps the player's choice.
void SoundManager::setMusicVolume(float fraction) {
    Impl& s = *m_impl;
    s.musicVolume = volumeFromFraction(fraction);
    // Only a playing piece needs the change now; the next one reads the stored step when playMusic
    // starts it.
    if (s.on() && s.musicChannel >= 0)
        s.backend->setChannelVolume(s.musicChannel, s.musicTable[clampVolume(s.musicVolume)]);
}

void SoundManager::setSoundVolume(float fraction) {
    Impl& s = *m_impl;
    s.soundVolume = volumeFromFraction(fraction);
    // Reaches the effects already playing through their group; later ones get the stored step in
    // playEffect.
    if (s.on())
        s.backend->setGroupVolume(MixerBackend::kEffectGroup, s.soundTable[clampVolume(s.soundVolume)]);
}

uint32_t SoundManager::musicVolume() const {
    return m_impl->musicVolume;
}

uint32_t SoundManager::soundVolume() const {
    return m_impl->soundVolume;
}

void SoundManager::pauseAll() {
    if (m_impl->on())
        m_impl->backend->pause(true);
}

void SoundManager::resumeAll() {
    if (m_impl->on())
        m_impl->backend->pause(false);
}

} // namespace lv
