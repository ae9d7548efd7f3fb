#pragma once
// One game per user. The first start holds an abstract UNIX socket named after the
// game and the user; a second start finds the name taken, asks the first one to come
// to the front and exits. The kernel frees the name however the holder ends.
#include <string>
#include <vector>

namespace lv {

class SingleInstance {
public:
    enum class Result {
        First,          // we hold the name; poll() once per frame
        AnotherRunning, // the running game was asked to come to the front: exit 0
        Unavailable,    // no lock could be had (sockets unusable, name held by another
                        // user): run without one
    };

    // "Lanternvale Divarir.<uid>"; the leading zero byte of the abstract name is added here.
    static std::string defaultName();

    explicit SingleInstance(std::string name = defaultName());
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    Result acquire();
    // Never blocks. True when another start asked for the window since the last call.
    bool poll();

private:
    void closeAll();

    std::string name_;
    int listenFd_ = -1;
    // Connections whose request has not fully arrived yet.
    std::vector<int> pending_;
};

} // namespace lv
