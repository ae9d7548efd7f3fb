#pragma once
// Starting a thread without letting an exception out: the caller logs the error
// code and carries on (the loader then runs on the calling thread).
#include <functional>
#include <thread>

namespace lv {

// On failure returns false, leaves `thread` empty and stores the system error code.
bool startThread(std::thread& thread, std::function<void()> body, int* errorCode = nullptr);

} // namespace lv
