/*
 * Keeps one process-wide sink pointer, which it does not own, and drops sounds while that is null.
 */
#include "ui/GUISoundSink.h"

namespace lv {
namespace {

GUISoundSink* g_sink = nullptr;

} // namespace

void setGUISoundSink(GUISoundSink* sink) {
    g_sink = sink;
}

GUISoundSink* guiSoundSink() {
    return g_sink;
}

void playGUISound(SoundEffect effect) {
    if (g_sink)
        g_sink->play(effect);
}

} // namespace lv
