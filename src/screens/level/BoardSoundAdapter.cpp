/*
 * Forwards the board's sound requests to the manager given at construction or else to the
 * registered one; with neither, play and stop do nothing and lengthMs answers 0.
 */
#include "screens/level/BoardSoundAdapter.h"

#include "audio/SoundManager.h"

namespace lv {

BoardSoundAdapter::BoardSoundAdapter(SoundManager* manager) : manager_(manager) {}

SoundManager* BoardSoundAdapter::manager() const {
    return manager_ ? manager_ : SoundManager::instance();
}

void BoardSoundAdapter::play(SoundEffect effect) {
    if (SoundManager* m = manager())
        m->playEffect(effect);
}

void BoardSoundAdapter::stop(SoundEffect effect) {
    if (SoundManager* m = manager())
        m->stopEffect(effect);
}

uint32_t BoardSoundAdapter::lengthMs(SoundEffect effect) {
    if (SoundManager* m = manager())
        return m->effectLengthMs(effect);
    return 0;
}

} // namespace lv
