#pragma once
// What the screen benchmarks share: a hidden window for the manager, a clock whose
// sleeps cost nothing, the empty frame every figure is divided by, and a reporter that
// keeps each run's time for the ratios printed after the table.
#include "app/GameManager.h"
#include "app/ShellWindow.h"
#include "graphics/GameContentProvider.h"
#include "graphics/Renderer.h"
#include "graphics/SpriteRenderer.h"
#include "graphics/TextureHandle.h"
#include "graphics/sdl/SdlDeviceBackend.h"
#include "platform/Clock.h"
#include "testing/FakeDeviceBackend.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace lv::bench {

class BenchShell final : public ShellWindow {
public:
    explicit BenchShell(void* window) : window_(window) {}
    bool isMinimized() const override { return false; }
    void pointerPosition(int& x, int& y) const override { x = y = 300; }
    void warpPointer(int, int) override {}
    bool setFullscreen(bool) override { return false; }
    void postClose() override {}
    int showCursor(bool) override { return 0; }
    bool isAltDown() const override { return false; }
    void raise() override {}
    // The fake device takes any handle; the software device needs the SDL window.
    void* nativeHandle() const override { return window_ ? window_ : const_cast<BenchShell*>(this); }

private:
    void* window_;
};

// Time moves only when asked to or slept.
class BenchClock final : public Clock {
public:
    uint32_t nowMs() override { return now; }
    uint64_t perfCounter() override { return now; }
    uint64_t perfFrequency() override { return 1000; }
    void sleepMs(uint32_t ms) override { now += ms; }
    uint32_t now = 1000;
};

// One screen (its game and singletons) at a time, made again when a benchmark asks for
// another device: "fake" records, any other name is an SDL render driver on a hidden
// window. Screen is built from (backend, window); the window is null for "fake".
template <class Screen> class ScreenPerDevice {
public:
    explicit ScreenPerDevice(const char* title) : title_(title) {}
    ~ScreenPerDevice() { reset(); }

    Screen& on(const std::string& device) {
        if (!screen_ || device_ != device) {
            screen_.reset();
            device_ = device;
            if (device == "fake") {
                screen_ = std::make_unique<Screen>(std::make_unique<FakeDeviceBackend>(), nullptr);
            } else {
                if (!window_)
                    window_ = SDL_CreateWindow(title_, 0, 0, 800, 600, SDL_WINDOW_HIDDEN);
                screen_ = std::make_unique<Screen>(createSdlDeviceBackend(device.c_str()), window_);
            }
        }
        return *screen_;
    }
    // Before SDL shuts down.
    void reset() {
        screen_.reset();
        if (window_)
            SDL_DestroyWindow(window_);
        window_ = nullptr;
    }

private:
    const char* title_;
    std::unique_ptr<Screen> screen_;
    std::string device_;
    SDL_Window* window_ = nullptr;
};

// The frame every screen's figure is measured against: a level background and the
// present, through the same renderer.
inline void emptyFrame(GameManager& manager) {
    Renderer& renderer = manager.services().renderer();
    if (!renderer.beginScene(true))
        return;
    manager.services().spriteRenderer().beginFrame();
    if (TextureHandle* bg = manager.services().contentProvider().texture(20); bg && bg->texture())
        renderer.drawSurface(bg->texture());
    renderer.endScene(true);
}

// With LV_BENCH_SCREENSHOT set to a folder, the last drawn frame goes there as
// "<name>.png" (once per name), to look at what was measured.
inline void keepScreenshot(GameManager& manager, const std::string& name) {
    static std::set<std::string> kept;
    const char* target = std::getenv("LV_BENCH_SCREENSHOT");
    if (!target || !kept.insert(name).second || !manager.saveScreenshot())
        return;
    namespace fs = std::filesystem;
    const fs::path folder = manager.services().appDataFolder() / "screenshots";
    std::error_code ec;
    fs::path newest;
    for (const fs::directory_entry& e : fs::directory_iterator(folder, ec))
        if (newest.empty() || e.last_write_time() > fs::last_write_time(newest))
            newest = e.path();
    fs::create_directories(target, ec);
    const fs::path out = fs::path(target) / (name + ".png");
    if (!newest.empty() && fs::copy_file(newest, out, fs::copy_options::overwrite_existing, ec))
        std::printf("frame of %s saved as %s\n", name.c_str(), out.c_str());
}

// Keeps the real and CPU time of every run, in milliseconds, for the figures printed
// after the table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        // With repetitions the median stands for the benchmark; otherwise the last run.
        for (const Run& r : runs) {
            if (r.error_occurred)
                continue;
            const std::string& name = r.run_name.function_name;
            const double toMs = 1e3 / benchmark::GetTimeUnitMultiplier(r.time_unit);
            const bool median = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
            if (median)
                medians.insert(name);
            if (median || (r.run_type != Run::RT_Aggregate && !medians.count(name))) {
                realMs[name] = r.GetAdjustedRealTime() * toMs;
                cpuMs[name] = r.GetAdjustedCPUTime() * toMs;
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    bool has(const std::string& name) const { return realMs.count(name) && realMs.at(name) > 0.0; }
    double ratio(const std::string& name, const std::string& base) const {
        return has(name) && has(base) ? realMs.at(name) / realMs.at(base) : 0.0;
    }
    std::map<std::string, double> realMs, cpuMs;
    std::set<std::string> medians;
};

} // namespace lv::bench
