#pragma once
// Long-lived services register themselves when constructed and unregister when
// destroyed, so a test can build just the few it needs. A second construction while
// one is registered is logged and the first stays in use.
#include "platform/Log.h"

namespace lv {

template <class T> class Singleton {
public:
    // The cast happens only once the object is complete, never inside its constructor.
    static T* instance() { return static_cast<T*>(s_instance); }

protected:
    Singleton() {
        if (s_instance)
            logLine(u"!!! - Singleton, construction second time");
        else
            s_instance = this;
    }
    ~Singleton() {
        if (s_instance == this)
            s_instance = nullptr;
    }
    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

private:
    static inline Singleton* s_instance = nullptr;
};

} // namespace lv
