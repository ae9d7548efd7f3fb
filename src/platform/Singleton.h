#pragma once
// Long-lived services register themselves when constructed and unregister when
// destroyed, so a test can build just the few it needs. A second construction while
// one is registered is logged and the first stays in use.
#include "platform/Log.h"

namespace lv {

template <class T> class Singleton {
public:
    // The cast happens only once the object is complete, never inside its constructor.
    static T* instance() { return t_own ? t_own->service : static_cast<T*>(s_instance); }

    // While one lives, instance() on the thread that made it answers `service` (null: no
    // such service), and services built there do not register: a worker playing a copy of
    // the game keeps its hands off the process-wide ones.
    class OnThisThread {
    public:
        explicit OnThisThread(T* service) : service(service), previous_(t_own) { t_own = this; }
        ~OnThisThread() { t_own = previous_; }
        OnThisThread(const OnThisThread&) = delete;
        OnThisThread& operator=(const OnThisThread&) = delete;
        T* service;

    private:
        OnThisThread* previous_;
    };

protected:
    Singleton() {
        if (t_own)
            return;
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
    static inline thread_local OnThisThread* t_own = nullptr;
};

} // namespace lv
