/*
 * Turns a sound's file name into an effect by searching the name table, then passes the request to
 * whichever manager is found at that moment. Without a manager, or with a null or unknown name,
 * play and stop do nothing and a length is 0.
 */
#include "app/BoardSoundAdapter.h"

#include "audio/SoundManager.h"

#include <string_view>

namespace lv {

BoardSoundAdapter::BoardSoundAdapter(SoundManager* manager) : manager_(manager) {}

SoundManager* BoardSoundAdapter::manager() const {
    return manager_ ? manager_ : SoundManager::instance();
}

bool BoardSoundAdapter::findEffect(const char16_t* name, SoundEffect& effect) {
    if (!name)
        return false;
    const std::u16string_view wanted(name);
    for (uint32_t i = 0; i < kSoundEffectCount; ++i) {
        // The index of the matching name becomes the enum value, so kSoundEffectNames must keep
        // the order of SoundEffect.
        if (wanted == kSoundEffectNames[i]) {
            effect = SoundEffect(i);
            return true;
        }
    }
    return false;
}

void BoardSoundAdapter::play(const char16_t* name) {
    SoundEffect effect;
    if (SoundManager* m = manager(); m && findEffect(name, effect))
        m->playEffect(effect);
}

void BoardSoundAdapter::stop(const char16_t* name) {
    SoundEffect effect;
    if (SoundManager* m = manager(); m && findEffect(name, effect))
        m->stopEffect(effect);
}

uint32_t BoardSoundAdapter::lengthMs(const char16_t* name) {
    SoundEffect effect;
    if (SoundManager* m = manager(); m && findEffect(name, effect))
        return m->effectLengthMs(effect);
    return 0;
}

} // namespace lv
