#pragma once
// A disk that fills up during a save. While a FullDisk lives, no file of this process
// can grow past `bytes`: the write that crosses the limit fails (EFBIG, as ENOSPC does
// on a full disk) instead of raising SIGXFSZ. Saves made meanwhile must fail, say so
// and leave the previous file as it was.
#include <csignal>
#include <sys/resource.h>

namespace lv::test {

class FullDisk {
public:
    explicit FullDisk(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &old_);
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit now = old_;
        now.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &now);
    }
    ~FullDisk() {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    rlimit old_{};
    void (*oldHandler_)(int) = SIG_DFL;
};

} // namespace lv::test
