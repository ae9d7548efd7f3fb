/*
 * Passes a widget's sound to the given manager, else to the registered one, and drops it when
 * there is neither.
 */
#include "ui/GUISoundAdapter.h"

#include "audio/SoundManager.h"

namespace lv {

GUISoundAdapter::GUISoundAdapter(SoundManager* manager) : manager_(manager) {}

void GUISoundAdapter::play(SoundEffect effect) {
    if (SoundManager* m = manager_ ? manager_ : SoundManager::instance())
        m->playEffect(effect);
}

} // namespace lv
