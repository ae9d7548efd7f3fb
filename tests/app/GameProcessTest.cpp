// The built game as a player starts it: headless, with its own data folder, closing
// itself after a number of frames (the test-only LV_QUIT_AFTER_FRAMES).
#include "platform/SingleInstance.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

const fs::path kGame = fs::path(LV_GAME_DIR) / "lanternvale";

std::string utf16(const std::u16string& text) {
    std::string bytes;
    for (char16_t c : text) {
        bytes += char(c & 0xFF);
        bytes += char(c >> 8);
    }
    return bytes;
}

// The log's ASCII text (every line the game writes here is ASCII).
std::string ascii(const std::string& utf16le) {
    std::string text;
    for (size_t i = 2; i + 1 < utf16le.size(); i += 2)
        text += utf16le[i + 1] == 0 ? utf16le[i] : '?';
    return text;
}

class GameProcessTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(kGame))
            GTEST_SKIP() << "the game is not built";
        {
            // A game already running for this user would answer every start here.
            lv::SingleInstance probe;
            if (probe.acquire() != lv::SingleInstance::Result::First)
                GTEST_SKIP() << "another game is running for this user";
        }
        std::string pattern = (fs::temp_directory_path() / "lv-game-test-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dataHome_ = pattern;
        log_ = dataHome_ / "Lanternvale Divarir" / "log.txt";
    }
    void TearDown() override {
        for (pid_t pid : running_) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
        std::error_code ec;
        if (!dataHome_.empty())
            fs::remove_all(dataHome_, ec);
    }

    pid_t start(int frames, const char* videoDriver = "dummy") {
        pid_t pid = ::fork();
        if (pid == 0) {
            ::setenv("SDL_VIDEODRIVER", videoDriver, 1);
            ::setenv("SDL_AUDIODRIVER", "dummy", 1);
            ::setenv("XDG_DATA_HOME", dataHome_.c_str(), 1);
            ::setenv("LV_QUIT_AFTER_FRAMES", std::to_string(frames).c_str(), 1);
            ::execl(kGame.c_str(), kGame.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        if (pid > 0)
            running_.push_back(pid);
        return pid;
    }
    // The exit code, or -1 when the process did not end normally within the time.
    int wait(pid_t pid, std::chrono::milliseconds limit) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        int status = 0;
        while (std::chrono::steady_clock::now() < deadline) {
            if (::waitpid(pid, &status, WNOHANG) == pid) {
                std::erase(running_, pid);
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            std::this_thread::sleep_for(10ms);
        }
        return -1;
    }
    std::string readLog() const {
        std::ifstream in(log_, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    bool waitForLog(std::chrono::milliseconds limit) const {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < deadline) {
            if (readLog().size() > 2)
                return true;
            std::this_thread::sleep_for(10ms);
        }
        return false;
    }

    fs::path dataHome_;
    fs::path log_;
    std::vector<pid_t> running_;
};

// One case, not two: the cases of a file may run at the same time, and every start
// of the game after the first for this user is turned away.
TEST_F(GameProcessTest, StartsLogsAndRefusesASecondStartWithoutTouchingTheLog) {
    pid_t game = start(20);
    ASSERT_GT(game, 0);
    EXPECT_EQ(wait(game, 20s), 0);
    const std::string log = readLog();
    ASSERT_GT(log.size(), 2u) << log_;
    EXPECT_EQ(log.substr(0, 2), "\xFF\xFE");
    EXPECT_EQ(log.substr(2, utf16(u"Log started, ").size()), utf16(u"Log started, "));
    // The device and the early pictures came up, and nothing on the way failed.
    std::string text = ascii(log);
    EXPECT_NE(text.find("Renderer: Successfully initialized!"), std::string::npos) << text;
    // A first start has no player list yet, and says so; that is not a failure.
    const std::string firstStart =
        "UserProfileManager() - file 'profiles.txt' is either not found or invalid";
    if (const size_t at = text.find(firstStart); at != std::string::npos)
        text.erase(at, firstStart.size());
    EXPECT_NE(text.find("Preload resources loading time"), std::string::npos) << text;
    for (const char* failure : {"FAILED", "failed", "error", "Error", "invalid", "not found"})
        EXPECT_EQ(text.find(failure), std::string::npos) << failure << " in\n" << text;

    // About three seconds at the idle frame cap: long enough to outlive the second start.
    fs::remove(log_);
    pid_t first = start(120);
    ASSERT_GT(first, 0);
    ASSERT_TRUE(waitForLog(10s));
    // A start that recreated the log would lose this line.
    const std::string marker = utf16(u"marker of the running game\r\n");
    std::ofstream(log_, std::ios::binary | std::ios::app) << marker;
    const std::string before = readLog();
    ASSERT_NE(before.find(marker), std::string::npos);

    pid_t second = start(1);
    ASSERT_GT(second, 0);
    EXPECT_EQ(wait(second, 10s), 0);
    const std::string after = readLog();
    EXPECT_EQ(after.substr(0, before.size()), before);

    // The first game ran on undisturbed and still closes in order.
    EXPECT_EQ(wait(first, 30s), 0);
    EXPECT_EQ(readLog().substr(0, before.size()), before);

    // No window system: the box (headless: the log) and a failure status.
    pid_t windowless = start(1, "nonexistent");
    ASSERT_GT(windowless, 0);
    EXPECT_EQ(wait(windowless, 10s), 1);
    EXPECT_NE(readLog().find(utf16(u"Failed to create window")), std::string::npos);
}

} // namespace
