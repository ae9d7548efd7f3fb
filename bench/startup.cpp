// Start-up: from the game's start to the main menu's first frame, against the bare
// decode of every picture of the pack in the same run (target: within 1.5x). Loading
// decodes the pack; everything else before the menu (settings, texts, levels, the
// reader thread's hand-over, the loading screen's frames, the profiles) should add
// little to that.
//
// The game runs from a copy of its folder whose game.ini moves on at once after loading
// (LoadingScreenTime 0) and that holds no splash pictures (a splash has a fixed length),
// with the real clock (the frame cap's sleeps count). Two devices: one that records
// nothing (which the bare decode uses too), so the figure is the game's own work, and
// SDL's on a hidden window of the offscreen video driver, which adds the texture uploads
// before the menu's first frame. Each start gets a fresh user folder: the first start.
// What a process does before the manager exists (the single-instance check, the crash
// handler, the log) is not in those figures; the real launch is: the built game started
// as a process from the same folder (its executable copied, so that it finds the folder
// as its own), with the offscreen or the dummy video driver and SDL's own device and
// window, timed from the spawn to the log's "Main menu: first frame" line. The log is
// written line by line, so the line is in the file when the frame has been presented.
// The ratios are of medians: a shared machine makes single runs wander.
#include "app/GameManager.h"
#include "app/GameWindow.h"
#include "app/ShellWindow.h"
#include "board/MoneyManager.h"
#include "contexts/GameState.h"
#include "data/FileStream.h"
#include "data/GameSettings.h"
#include "graphics/ContentList.h"
#include "graphics/FileImage.h"
#include "graphics/FrameGrid.h"
#include "graphics/FrameGridLoader.h"
#include "graphics/GameContentProvider.h"
#include "graphics/ImageArena.h"
#include "graphics/ImageDecoder.h"
#include "graphics/Renderer.h"
#include "graphics/Surface.h"
#include "graphics/sdl/SdlDeviceBackend.h"
#include "land/DwellerPictures.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "support/ContentPictures.h"
#include "testing/FakeDeviceBackend.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <signal.h>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

using namespace lv;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

class BenchWindow final : public ShellWindow {
public:
    explicit BenchWindow(SDL_Window* window) : window_(window) {}
    bool isMinimized() const override { return false; }
    void pointerPosition(int& x, int& y) const override {
        x = 400;
        y = 300;
    }
    void warpPointer(int, int) override {}
    bool setFullscreen(bool) override { return true; }
    void postClose() override {}
    int showCursor(bool show) override { return counter += show ? 1 : -1; }
    bool isAltDown() const override { return false; }
    void raise() override {}
    void* nativeHandle() const override {
        return window_ ? static_cast<void*>(window_) : const_cast<int*>(&counter);
    }
    mutable int counter = 0;

private:
    SDL_Window* window_;
};

// The game folder with the start-up waits taken out: files are linked, not copied.
struct TestFolder {
    fs::path root;
    bool ok = false;

    TestFolder() {
        const fs::path game = LV_GAME_DIR;
        if (!fs::exists(game / "system" / "game.ini") || !fs::exists(game / "gfx"))
            return;
        root = fs::temp_directory_path() / "lv_bench_startup";
        std::error_code ec;
        fs::remove_all(root, ec);
        for (const auto& entry : fs::recursive_directory_iterator(game)) {
            const fs::path rel = fs::relative(entry.path(), game);
            const fs::path to = root / rel;
            if (entry.is_directory()) {
                fs::create_directories(to);
                continue;
            }
            const bool splash = rel.parent_path() == fs::path("gfx") / "logos" &&
                                rel.filename().string().find("splash") != std::string::npos;
            if (splash || rel == fs::path("system") / "game.ini")
                continue;
            fs::create_directories(to.parent_path());
            // The game takes the folder its executable lies in for its own.
            if (rel == fs::path("lanternvale"))
                fs::copy_file(entry.path(), to, ec);
            else
                fs::create_symlink(entry.path(), to, ec);
        }
        std::u16string ini;
        if (!readUtf16File((game / "system" / "game.ini").u16string(), ini))
            return;
        std::string text = toUtf8(ini);
        const std::string key = "LoadingScreenTime";
        size_t at = text.find("\n" + key);
        if (at == std::string::npos)
            text += "\r\n" + key + " = 0\r\n";
        else
            text.replace(at + 1, text.find('\n', at + 1) - at - 1, key + " = 0\r");
        std::ofstream(root / "system" / "game.ini", std::ios::binary)
            << "\xFF\xFE" + encodeUtf16LE(fromUtf8(text));
        ok = true;
    }
};

TestFolder& testFolder() {
    static TestFolder f;
    return f;
}

// Wall time, and the processor time of all threads, which a busy machine disturbs less.
struct Figures {
    double wallMs = 0.0;
    double cpuMs = 0.0;
    // Real launches only: the process's peak resident memory at the menu's first frame,
    // and the bytes of the textures the renderer reported as held by then.
    double peakMb = 0.0;
    double textureMb = 0.0;
};
Figures g_startup, g_startupSdl, g_decode;
// Per run, for the medians.
std::vector<double> g_decodeRuns;
struct LaunchRuns {
    std::vector<double> wallMs, cpuMs, peakMb, textureMb;
};
LaunchRuns g_launchOffscreen, g_launchDummy;

double median(std::vector<double> v) {
    if (v.empty())
        return 0.0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}

double cpuNowMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1000.0 + double(t.tv_nsec) / 1e6;
}

// One start, in milliseconds to the main menu's first frame (wall time negative: it
// did not come up).
Figures startOnce(bool sdlDevice) {
    std::string pattern = (fs::temp_directory_path() / "lv-bench-startup-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        return {-1.0, 0.0};
    ::setenv("XDG_DATA_HOME", pattern.c_str(), 1);
    LogCapture quiet;
    SDL_Window* sdlWindow =
        sdlDevice ? SDL_CreateWindow("startup", 0, 0, 800, 600, SDL_WINDOW_HIDDEN) : nullptr;
    if (sdlDevice && !sdlWindow)
        return {-1.0, 0.0};
    BenchWindow shell(sdlWindow);
    GameWindow window;
    Figures f{-1.0, 0.0};
    const double cpu0 = cpuNowMs();
    const auto t0 = Clock::now();
    {
        // A null device: SDL's own, on the window above.
        std::unique_ptr<DeviceBackend> device;
        if (!sdlDevice)
            device = std::make_unique<FakeDeviceBackend>();
        auto manager = std::make_unique<GameManager>(shell, systemClock(),
                                                     ServicesConfig{.device = std::move(device)}, true);
        window.attachManager(*manager);
        window.onCreate();
        const auto deadline = t0 + std::chrono::seconds(60);
        while (manager->isRunning() && Clock::now() < deadline) {
            const GameState* before = manager->currentState();
            manager->runFrame();
            // The frame that ran with the menu current from its start is its first one.
            if (before && before == manager->currentState() &&
                before->id() == GameStateId::GameStateMainMenu) {
                f.wallMs = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
                f.cpuMs = cpuNowMs() - cpu0;
                break;
            }
        }
        manager.reset();
    }
    if (sdlWindow)
        SDL_DestroyWindow(sdlWindow);
    std::error_code ec;
    fs::remove_all(pattern, ec);
    return f;
}

void BM_StartToMainMenu(benchmark::State& state, bool sdlDevice) {
    if (!testFolder().ok) {
        state.SkipWithError("no built game folder");
        return;
    }
    setGameFolder(testFolder().root);
    Figures total;
    for (auto _ : state) {
        const Figures f = startOnce(sdlDevice);
        if (f.wallMs < 0.0) {
            state.SkipWithError("the main menu did not come up");
            return;
        }
        state.SetIterationTime(f.wallMs / 1000.0);
        total.wallMs += f.wallMs;
        total.cpuMs += f.cpuMs;
    }
    const double n = double(state.iterations());
    (sdlDevice ? g_startupSdl : g_startup) = {total.wallMs / n, total.cpuMs / n};
    state.counters["cpu_ms"] = total.cpuMs / n;
}

// The log line the game writes once the main menu's first frame is on the screen, as
// the UTF-16LE bytes of the file.
const std::string& firstFrameLine() {
    static const std::string bytes = encodeUtf16LE(u"Main menu: first frame\r\n");
    return bytes;
}

// Processor time of every thread of a running process, from /proc (clock ticks).
double processCpuMs(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), {});
    const size_t close = stat.rfind(')');
    if (close == std::string::npos)
        return 0.0;
    // After the command's closing parenthesis: state is field 3, utime 14, stime 15.
    std::istringstream rest(stat.substr(close + 2));
    std::string field;
    unsigned long long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && rest >> field; ++i) {
        if (i == 14)
            utime = std::stoull(field);
        if (i == 15)
            stime = std::stoull(field);
    }
    return double(utime + stime) * 1000.0 / double(::sysconf(_SC_CLK_TCK));
}

// A process's peak resident memory (VmHWM) in MB.
double processPeakMb(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line))
        if (line.starts_with("VmHWM:"))
            return std::stod(line.substr(6)) / 1024.0;
    return 0.0;
}

// The texture bytes of the renderer's line "Renderer: N textures on the device, K KiB"
// in a UTF-16LE log (its text is ASCII), in MB; 0 without the line.
double loggedTextureMb(const std::string& utf16le) {
    std::string text;
    for (size_t i = 0; i + 1 < utf16le.size(); i += 2)
        text += utf16le[i + 1] == 0 ? utf16le[i] : '?';
    const std::string key = "textures on the device, ";
    const size_t at = text.find(key);
    return at == std::string::npos ? 0.0 : std::atof(text.c_str() + at + key.size()) / 1024.0;
}

// One launch of the real game: milliseconds from the spawn to the menu's first frame
// (negative: it did not come up within a minute).
Figures launchOnce(const char* videoDriver) {
    std::string pattern = (fs::temp_directory_path() / "lv-bench-launch-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        return {-1.0, 0.0};
    const fs::path user = pattern;
    fs::create_directories(user / "data");
    fs::create_directories(user / "home");
    const fs::path log = user / "data" / "Lanternvale Divarir" / "log.txt";

    // The bench's own environment without what the game reads, then the headless start.
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string var = *e;
        const std::string name = var.substr(0, var.find('='));
        if (name != "XDG_DATA_HOME" && name != "HOME" && name != "SDL_VIDEODRIVER" &&
            name != "SDL_AUDIODRIVER" && name != "LANTERNVALE_LOG" && name != "LANTERNVALE_DATA_DIR" &&
            !name.starts_with("LV_"))
            env.push_back(var);
    }
    env.push_back("XDG_DATA_HOME=" + (user / "data").string());
    env.push_back("HOME=" + (user / "home").string());
    env.push_back(std::string("SDL_VIDEODRIVER=") + videoDriver);
    env.push_back("SDL_AUDIODRIVER=dummy");
    std::vector<char*> envp;
    for (std::string& var : env)
        envp.push_back(var.data());
    envp.push_back(nullptr);
    const std::string game = (testFolder().root / "lanternvale").string();
    char* argv[] = {const_cast<char*>(game.c_str()), nullptr};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    Figures f{-1.0, 0.0};
    pid_t pid = -1;
    const auto t0 = Clock::now();
    const int spawned = posix_spawn(&pid, game.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned == 0) {
        const auto deadline = t0 + std::chrono::seconds(60);
        off_t seen = 0;
        while (Clock::now() < deadline) {
            struct stat st {};
            if (::stat(log.c_str(), &st) == 0 && st.st_size != seen) {
                seen = st.st_size;
                std::ifstream in(log, std::ios::binary);
                const std::string bytes((std::istreambuf_iterator<char>(in)), {});
                if (bytes.find(firstFrameLine()) != std::string::npos) {
                    f.wallMs = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
                    f.cpuMs = processCpuMs(pid);
                    f.peakMb = processPeakMb(pid);
                    f.textureMb = loggedTextureMb(bytes);
                    break;
                }
            }
            int status = 0;
            if (::waitpid(pid, &status, WNOHANG) == pid) {
                pid = -1; // ended before the menu
                break;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
    }
    std::error_code ec;
    fs::remove_all(user, ec);
    return f;
}

void BM_RealLaunchToMainMenu(benchmark::State& state, const char* videoDriver) {
    if (!testFolder().ok || !fs::exists(testFolder().root / "lanternvale")) {
        state.SkipWithError("no built game folder");
        return;
    }
    LaunchRuns& runs = std::string(videoDriver) == "dummy" ? g_launchDummy : g_launchOffscreen;
    for (auto _ : state) {
        const Figures f = launchOnce(videoDriver);
        if (f.wallMs < 0.0) {
            state.SkipWithError("the main menu did not come up");
            return;
        }
        state.SetIterationTime(f.wallMs / 1000.0);
        runs.wallMs.push_back(f.wallMs);
        runs.cpuMs.push_back(f.cpuMs);
        runs.peakMb.push_back(f.peakMb);
        runs.textureMb.push_back(f.textureMb);
    }
    state.counters["median_ms"] = median(runs.wallMs);
    state.counters["cpu_ms"] = median(runs.cpuMs);
    state.counters["peak_mb"] = median(runs.peakMb);
    state.counters["texture_mb"] = median(runs.textureMb);
}

// Every picture of the pack decoded from memory, one after the other.
void BM_BareDecode(benchmark::State& state) {
    if (!testFolder().ok) {
        state.SkipWithError("no built game folder");
        return;
    }
    setGameFolder(testFolder().root);
    LogCapture quiet;
    GameSettings settings;
    Renderer renderer(std::make_unique<FakeDeviceBackend>());
    renderer.init(nullptr, false);
    struct File {
        ResourceDefinition definition;
        std::vector<uint8_t> bytes;
    };
    std::vector<File> files;
    // The same list as the game's: with the land's dweller pictures.
    DwellerPictures dwellers{};
    const bool haveDwellers = readDwellerPictures(u"system\\Dwellers.ini", dwellers);
    ContentList list(false, haveDwellers ? &dwellers : nullptr);
    for (int id = 1; id < kResourceSlots; ++id) {
        bool ok = true;
        ResourceDefinition d = list.define(id, ok);
        if (d.kind != HandleKind::Texture && d.kind != HandleKind::Animation)
            continue;
        std::ifstream in(gameFolder() / test::relPath(d.name), std::ios::binary);
        if (!in)
            continue;
        files.push_back(File{d, std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {})});
    }
    ImageArena arena(ImageArena::kBulkCapacity);
    Figures total;
    for (auto _ : state) {
        std::vector<std::unique_ptr<Surface>> textures;
        std::vector<std::unique_ptr<FrameGrid>> grids;
        textures.reserve(files.size());
        grids.reserve(files.size());
        const double cpu0 = cpuNowMs();
        const auto t0 = Clock::now();
        for (File& f : files) {
            FileImage image{f.bytes.data(), uint32_t(f.bytes.size()), 0};
            if (f.definition.kind == HandleKind::Texture) {
                arena.reset();
                textures.push_back(decodeToTexture(image, arena, renderer));
            } else {
                grids.push_back(std::make_unique<FrameGrid>(f.definition.frameWidth, f.definition.frameHeight,
                                                            f.definition.singleTexture));
                bool ok = createAnimation(arena, image, *grids.back(), f.definition.name.c_str(), renderer);
                benchmark::DoNotOptimize(ok);
            }
        }
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        state.SetIterationTime(ms / 1000.0);
        total.wallMs += ms;
        total.cpuMs += cpuNowMs() - cpu0;
        g_decodeRuns.push_back(ms);
        quiet.clear();
    }
    const double n = double(state.iterations());
    g_decode = {total.wallMs / n, total.cpuMs / n};
    state.counters["files"] = double(files.size());
    state.counters["cpu_ms"] = g_decode.cpuMs;
}

BENCHMARK(BM_BareDecode)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(8);
BENCHMARK_CAPTURE(BM_StartToMainMenu, fake_device, false)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(8);
BENCHMARK_CAPTURE(BM_StartToMainMenu, sdl_offscreen, true)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(8);
BENCHMARK_CAPTURE(BM_RealLaunchToMainMenu, offscreen, "offscreen")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(9);
BENCHMARK_CAPTURE(BM_RealLaunchToMainMenu, dummy, "dummy")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(9);

} // namespace

int main(int argc, char** argv) {
    // The sound device is not what is measured.
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bench_startup: %s\n", SDL_GetError());
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    if (g_startup.wallMs > 0.0 && g_decode.wallMs > 0.0 && g_decode.cpuMs > 0.0)
        std::printf(
            "start to main menu %.1f ms (processor %.1f ms), bare decode %.1f ms (processor %.1f ms): "
            "%.2fx wall, %.2fx processor (target 1.5x)\n",
            g_startup.wallMs, g_startup.cpuMs, g_decode.wallMs, g_decode.cpuMs,
            g_startup.wallMs / g_decode.wallMs, g_startup.cpuMs / g_decode.cpuMs);
    if (g_startupSdl.wallMs > 0.0 && g_decode.wallMs > 0.0 && g_decode.cpuMs > 0.0)
        std::printf("with SDL's device: start to main menu %.1f ms (processor %.1f ms): %.2fx wall, %.2fx "
                    "processor\n",
                    g_startupSdl.wallMs, g_startupSdl.cpuMs, g_startupSdl.wallMs / g_decode.wallMs,
                    g_startupSdl.cpuMs / g_decode.cpuMs);
    const double decode = median(g_decodeRuns);
    for (const auto& [driver, runs] :
         {std::pair{"offscreen", &g_launchOffscreen}, {"dummy", &g_launchDummy}}) {
        if (runs->wallMs.empty() || decode <= 0.0)
            continue;
        const double wall = median(runs->wallMs);
        std::printf(
            "real launch (%s video, SDL's device and window): median %.1f ms to the main menu's first "
            "frame over %zu runs (processor %.1f ms), bare decode median %.1f ms: %.2fx (target 1.5x)\n",
            driver, wall, runs->wallMs.size(), median(runs->cpuMs), decode, wall / decode);
    }
    SDL_Quit();
    benchmark::Shutdown();
    return 0;
}
