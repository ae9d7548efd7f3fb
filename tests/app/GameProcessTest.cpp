// The built game as a player starts it: headless, with its own data folder, closing
// itself after a number of frames (the test-only LV_QUIT_AFTER_FRAMES).
#include "platform/SingleInstance.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sched.h>
#include <string>
#include <sys/mount.h>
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
        root_ = pattern;
        dataHome_ = root_ / "data";
        fs::create_directories(dataHome_);
        stderrFile_ = root_ / "stderr.txt";
        log_ = dataHome_ / "Lanternvale Divarir" / "log.txt";
    }
    void TearDown() override {
        for (pid_t pid : running_) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
        std::error_code ec;
        if (!root_.empty()) {
            fs::permissions(dataHome_, fs::perms::owner_all, ec);
            fs::remove_all(root_, ec);
        }
    }

    pid_t start(int frames, const char* videoDriver = "dummy") {
        Launch launch;
        launch.frames = frames;
        launch.env = {{"SDL_VIDEODRIVER", videoDriver}};
        return start(launch);
    }

    // A start with more said about it; its standard error goes to errors().
    struct Launch {
        int frames = 1;
        fs::path game = kGame;
        // Set, or unset with a null value, after the usual headless ones.
        std::vector<std::pair<const char*, const char*>> env;
        // Runs in the child before the game; a non-zero result ends the child with it.
        std::function<int()> before;
    };
    pid_t start(const Launch& launch) {
        const std::string err = stderrFile_.string();
        pid_t pid = ::fork();
        if (pid == 0) {
            ::setenv("SDL_VIDEODRIVER", "dummy", 1);
            ::setenv("SDL_AUDIODRIVER", "dummy", 1);
            ::setenv("XDG_DATA_HOME", dataHome_.c_str(), 1);
            ::setenv("LV_QUIT_AFTER_FRAMES", std::to_string(launch.frames).c_str(), 1);
            ::unsetenv("LANTERNVALE_LOG");
            for (const auto& [name, value] : launch.env) {
                if (value)
                    ::setenv(name, value, 1);
                else
                    ::unsetenv(name);
            }
            const int fd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (fd >= 0) {
                ::dup2(fd, STDERR_FILENO);
                ::close(fd);
            }
            if (launch.before)
                if (const int failed = launch.before())
                    ::_exit(failed);
            ::execl(launch.game.c_str(), launch.game.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        if (pid > 0)
            running_.push_back(pid);
        return pid;
    }
    std::string errors() const {
        std::ifstream in(stderrFile_, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // A game folder of its own: the executable copied, the content linked, except one file.
    fs::path gameWithout(const fs::path& missing) {
        const fs::path copy = root_ / "game";
        mirror(kGame.parent_path(), copy, missing);
        return copy / kGame.filename();
    }
    static void mirror(const fs::path& from, const fs::path& to, const fs::path& missing) {
        fs::create_directories(to);
        const std::string first = missing.empty() ? std::string() : missing.begin()->string();
        for (const fs::directory_entry& entry : fs::directory_iterator(from)) {
            const std::string name = entry.path().filename().string();
            if (name == first && std::next(missing.begin()) == missing.end())
                continue;
            if (name == first) {
                mirror(entry.path(), to / name, missing.lexically_relative(first));
            } else if (entry.path() == kGame) {
                // The game finds its content beside its own real path: a copy, not a link.
                std::error_code ec;
                fs::create_hard_link(entry.path(), to / name, ec);
                if (ec)
                    fs::copy_file(entry.path(), to / name);
            } else {
                fs::create_symlink(entry.path(), to / name);
            }
        }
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

    fs::path root_;
    fs::path dataHome_;
    fs::path stderrFile_;
    fs::path log_;
    std::vector<pid_t> running_;
};

// One case, not two: the second start must meet the first one still running. The
// cases of this file share one lock, since every start of the game after the first for
// this user is turned away.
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

// A stop on an error tells why and ends with a failure status; nothing goes into the
// game's own folder.
TEST_F(GameProcessTest, MissingContentStopsWithAFailureStatus) {
    const fs::path game = gameWithout("gfx/interface/font0.png");
    Launch launch;
    launch.game = game;
    launch.frames = 200;
    pid_t pid = start(launch);
    ASSERT_GT(pid, 0);
    EXPECT_EQ(wait(pid, 20s), 1);
    const std::string text = ascii(readLog());
    EXPECT_NE(text.find("font0.png"), std::string::npos) << text;
    // Headless, the box reaches standard error.
    EXPECT_NE(errors().find("One or more game resources were failed to load"), std::string::npos) << errors();
    for (const char* written : {"profiles", "previews", "log.txt"})
        EXPECT_FALSE(fs::exists(game.parent_path() / written)) << written;
}

TEST_F(GameProcessTest, WithoutADisplayTheGameSaysSoAndFails) {
    // SDL left to choose, or told to use X11: neither finds a desktop. A desktop that is
    // named but not there is told apart.
    const struct {
        const char* driver;
        const char* display;
        const char* reason;
    } cases[] = {
        {nullptr, nullptr, "neither DISPLAY nor WAYLAND_DISPLAY is set"},
        {"x11", nullptr, "neither DISPLAY nor WAYLAND_DISPLAY is set"},
        {nullptr, ":4711", "the desktop DISPLAY=:4711 does not answer"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.driver ? c.driver : "(SDL chooses)") + ", DISPLAY " +
                     (c.display ? c.display : "unset"));
        Launch launch;
        launch.frames = 50;
        launch.env = {{"SDL_VIDEODRIVER", c.driver}, {"DISPLAY", c.display}, {"WAYLAND_DISPLAY", nullptr}};
        pid_t pid = start(launch);
        ASSERT_GT(pid, 0);
        EXPECT_EQ(wait(pid, 20s), 1);
        const std::string err = errors();
        EXPECT_NE(err.find("lanternvale: no display to open the window on: "), std::string::npos) << err;
        EXPECT_NE(err.find(c.reason), std::string::npos) << err;
        EXPECT_NE(err.find("Failed to create window"), std::string::npos) << err;
    }
}

// The data folder on a read-only file system: the game names the folder and the reason,
// writes nowhere else and fails. Root passes permission bits, so it gets a read-only mount
// of its own; others a folder without write permission.
TEST_F(GameProcessTest, AnUnwritableDataFolderStopsTheStartWithItsReason) {
    const fs::path game = gameWithout({});
    const std::string base = dataHome_.string();
    Launch launch;
    launch.game = game;
    launch.frames = 50;
    if (::geteuid() == 0) {
        launch.before = [base] {
            const bool mounted = ::unshare(CLONE_NEWNS) == 0 &&
                                 ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
                                 ::mount("tmpfs", base.c_str(), "tmpfs", MS_RDONLY, "size=64k") == 0;
            return mounted ? 0 : 99;
        };
    } else {
        fs::permissions(dataHome_, fs::perms::owner_read | fs::perms::owner_exec);
    }
    pid_t pid = start(launch);
    ASSERT_GT(pid, 0);
    const int status = wait(pid, 20s);
    if (status == 99)
        GTEST_SKIP() << "no mounts allowed here";
    EXPECT_EQ(status, 1);
    const std::string err = errors();
    EXPECT_NE(err.find(base + "/Lanternvale Divarir"), std::string::npos) << err;
    EXPECT_NE(err.find(std::strerror(::geteuid() == 0 ? EROFS : EACCES)), std::string::npos) << err;
    for (const fs::directory_entry& entry : fs::directory_iterator(game.parent_path()))
        EXPECT_TRUE(entry.is_symlink() || entry.path() == game) << entry.path();
}

// The log stays UTF-16 in its file and is also written, in UTF-8, to standard error.
TEST_F(GameProcessTest, TheLogIsMirroredToStandardErrorWhenAsked) {
    Launch launch;
    launch.frames = 20;
    launch.env = {{"LANTERNVALE_LOG", "stderr"}};
    pid_t pid = start(launch);
    ASSERT_GT(pid, 0);
    EXPECT_EQ(wait(pid, 20s), 0);
    const std::string err = errors();
    EXPECT_EQ(err.rfind("Log started, ", 0), 0u) << err;
    EXPECT_NE(err.find("\nRenderer: Successfully initialized!\n"), std::string::npos) << err;
    // Where the file is, for whoever reads the terminal.
    EXPECT_NE(err.find(log_.string()), std::string::npos) << err;
    const std::string log = readLog();
    EXPECT_EQ(log.substr(0, 2), "\xFF\xFE");
    EXPECT_NE(log.find(utf16(u"Renderer: Successfully initialized!\r\n")), std::string::npos);
    // Not asked, and standard error is no terminal: nothing but what SDL itself prints.
    launch.env.clear();
    pid = start(launch);
    ASSERT_GT(pid, 0);
    EXPECT_EQ(wait(pid, 20s), 0);
    EXPECT_EQ(errors().find("Log started"), std::string::npos) << errors();
}

} // namespace
