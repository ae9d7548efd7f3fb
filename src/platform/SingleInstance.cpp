#include "platform/SingleInstance.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace lv {
namespace {

constexpr char kRequest[] = "raise";
constexpr size_t kMaxPending = 8;

socklen_t abstractAddress(const std::string& name, sockaddr_un& addr) {
    std::memset(&addr, 0, sizeof(addr));
    addr.sun_family = AF_UNIX;
    // sun_path[0] stays 0: the abstract namespace, no file on disk.
    size_t length = std::min(name.size(), sizeof(addr.sun_path) - 1);
    std::memcpy(addr.sun_path + 1, name.data(), length);
    return socklen_t(offsetof(sockaddr_un, sun_path) + 1 + length);
}

// Abstract names are visible to every user of the machine: only talk to our own.
bool peerIsSameUser(int fd) {
    ucred cred{};
    socklen_t size = sizeof(cred);
    if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &size) != 0)
        return false;
    return cred.uid == getuid();
}

bool sendRequest(int fd) {
    size_t done = 0;
    const size_t total = sizeof(kRequest) - 1;
    while (done < total) {
        ssize_t n = ::send(fd, kRequest + done, total - done, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += size_t(n);
    }
    return true;
}

} // namespace

std::string SingleInstance::defaultName() {
    return "Lanternvale Divarir." + std::to_string(getuid());
}

SingleInstance::SingleInstance(std::string name) : name_(std::move(name)) {
    pending_.reserve(kMaxPending);
}

SingleInstance::~SingleInstance() {
    closeAll();
}

void SingleInstance::closeAll() {
    for (int fd : pending_)
        ::close(fd);
    pending_.clear();
    if (listenFd_ >= 0)
        ::close(listenFd_);
    listenFd_ = -1;
}

SingleInstance::Result SingleInstance::acquire() {
    if (listenFd_ >= 0)
        return Result::First;
    sockaddr_un addr;
    const socklen_t length = abstractAddress(name_, addr);
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return Result::Unavailable;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), length) == 0) {
        if (::listen(fd, 8) == 0) {
            listenFd_ = fd;
            return Result::First;
        }
        ::close(fd);
        return Result::Unavailable;
    }
    const int bindError = errno;
    ::close(fd);
    if (bindError != EADDRINUSE)
        return Result::Unavailable;

    // The holder binds and listens in two steps: a start in between is refused for a
    // moment, so try a few times.
    for (int attempt = 0; attempt < 20; ++attempt) {
        int client = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (client < 0)
            return Result::Unavailable;
        if (::connect(client, reinterpret_cast<sockaddr*>(&addr), length) == 0) {
            if (!peerIsSameUser(client)) {
                ::close(client);
                return Result::Unavailable;
            }
            sendRequest(client);
            ::shutdown(client, SHUT_WR);
            ::close(client);
            return Result::AnotherRunning;
        }
        const int connectError = errno;
        ::close(client);
        if (connectError != ECONNREFUSED && connectError != EAGAIN)
            break;
        ::usleep(10 * 1000);
    }
    // The name is held, so another game is running even though it does not answer.
    return Result::AnotherRunning;
}

bool SingleInstance::poll() {
    if (listenFd_ < 0)
        return false;
    bool raise = false;
    for (;;) {
        int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0)
            break;
        if (!peerIsSameUser(fd) || pending_.size() >= kMaxPending) {
            ::close(fd);
            continue;
        }
        pending_.push_back(fd);
    }
    for (size_t i = 0; i < pending_.size();) {
        char buffer[16];
        ssize_t n = ::recv(pending_[i], buffer, sizeof(buffer), MSG_DONTWAIT);
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) {
            ++i;
            continue;
        }
        // Any message counts: there is only one request, and a start that got as far as
        // connecting wants the window.
        if (n > 0)
            raise = true;
        ::close(pending_[i]);
        pending_.erase(pending_.begin() + std::ptrdiff_t(i));
    }
    return raise;
}

} // namespace lv
