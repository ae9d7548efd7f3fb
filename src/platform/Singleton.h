#pragma once
// Long-lived services register themselves when constructed and unregister when
// destroyed, so a test can build just the few it needs. A second construction while
// one is registered is logged and the first stays in use.
#include "platform/Log.h"

namespace lv {

template <class T> class Singleton {
public:
    static T* instance() { return s_instance; }

protected:
    Singleton() {
        if (s_instance)
            logLine(u"!!! - Singleton, construction second time");
        else
            s_instance = static_cast<T*>(this);
    }
    ~Singleton() {
        if (s_instance == static_cast<T*>(this))
            s_instance = nullptr;
    }
    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

private:
    static inline T* s_instance = nullptr;
};

} // namespace lv
