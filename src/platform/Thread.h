#pragma once
// Starting a thread without letting an exception out: the caller logs the error
// code and carries on (the loader then runs on the calling thread).
#include <functional>
#include <thread>

namespace lv {

// On failure returns false, leaves `thread` empty and stores the system error code.
bool startThread(std::thread& thread, std::function<void()> body, int* errorCode = nullptr);

// Called at the end of every thread started here. A library that keeps per-thread state
// for threads it did not start (SDL keeps its error text) installs its clean-up.
void setThreadExitHook(void (*hook)());

} // namespace lv
