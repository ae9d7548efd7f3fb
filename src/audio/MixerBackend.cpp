/*
 * Maps the mixer's negative result codes to the names used in the log, through a table ordered by
 * code.
 */
#include "audio/MixerBackend.h"

namespace lv {

const char* mixerErrorName(int code) {
    // The position is the meaning: code -1 is entry 0 and -10 is entry 9, the free channel error.
    // Inserting or removing a name in the middle would shift all the later ones away from their
    // MixerError values.
    static constexpr const char* kNames[] = {
        "SQUALL_ERROR_NO_SOUND",
        "SQUALL_ERROR_MEMORY",
        "SQUALL_ERROR_UNINITIALIZED",
        "SQUALL_ERROR_INVALID_PARAM",
        "SQUALL_ERROR_CREATE_WINDOW",
        "SQUALL_ERROR_CREATE_DIRECT_SOUND",
        "SQUALL_ERROR_CREATE_THREAD",
        "SQUALL_ERROR_SET_LISTENER_PARAM",
        "SQUALL_ERROR_GET_LISTENER_PARAM",
        "SQUALL_ERROR_NO_FREE_CHANNEL",
        "SQUALL_ERROR_CREATE_CHANNEL",
        "SQUALL_ERROR_CHANNEL_NOT_FOUND",
        "SQUALL_ERROR_SET_CHANNEL_PARAM",
        "SQUALL_ERROR_GET_CHANNEL_PARAM",
        "SQUALL_ERROR_METHOD",
        "SQUALL_ERROR_ALGORITHM",
        "SQUALL_ERROR_NO_EAX",
        "SQUALL_ERROR_EAX_VERSION",
        "SQUALL_ERROR_SET_EAX_PARAM",
        "SQUALL_ERROR_GET_EAX_PARAM",
        "SQUALL_ERROR_NO_ZOOMFX",
        "SQUALL_ERROR_SET_ZOOMFX_PARAM",
        "SQUALL_ERROR_GET_ZOOMFX_PARAM",
        "SQUALL_ERROR_UNKNOWN",
        "SQUALL_ERROR_SAMPLE_INIT",
        "SQUALL_ERROR_SAMPLE_BAD",
        "SQUALL_ERROR_SET_MIXER_PARAM",
        "SQUALL_ERROR_GET_MIXER_PARAM",
    };
    constexpr int count = int(sizeof(kNames) / sizeof(kNames[0]));
    // Sample and channel numbers (0 and up) get null, as does kMixerOther at -1000. The check
    // comes before the negation below, which therefore only sees -1 to -28.
    if (code >= 0 || code < -count)
        return nullptr;
    return kNames[-code - 1];
}

} // namespace lv
