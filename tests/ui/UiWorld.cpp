/*
 * Builds the settings, renderer, sprite renderer and content registry once for the whole test
 * program, and turns widget events into text lines that tests compare. A GoogleTest environment
 * fills the single World before the first test and empties it after the last, and the accessors
 * read from it, so they are meant for use between those two points. Tests ask uiContentLoaded()
 * before making widgets. SoundJournal and SettingOverride change program-wide state from their
 * constructors, so their scope decides which widgets are affected.
 */
#include "UiWorld.h"

#include "data/GameSettings.h"
#include "graphics/GameContentProvider.h"
#include "graphics/Renderer.h"
#include "graphics/SpriteRenderer.h"
#include "platform/Log.h"
#include "platform/Paths.h"
#include "testing/FakeDeviceBackend.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>

namespace lv::test {
namespace {

struct World {
    std::unique_ptr<LogCapture> quiet;
    std::unique_ptr<GameSettings> settings;
    FakeDeviceBackend* device = nullptr;
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<SpriteRenderer> sprites;
    std::unique_ptr<GameContentProvider> registry;
    bool loaded = false;
};

World& world() {
    // Made on first use, so it does not depend on the order in which global objects are
    // initialised.
    static World w;
    return w;
}

class UiEnvironment final : public ::testing::Environment {
public:
    void SetUp() override {
        World& w = world();
        const std::filesystem::path root = LV_GAME_DIR;
        setGameFolder(root);
        w.quiet = std::make_unique<LogCapture>();
        w.settings = std::make_unique<GameSettings>();
        auto device = std::make_unique<FakeDeviceBackend>();
        device->recording = false;
        // The renderer takes ownership below; this pointer keeps the device reachable for
        // uiDevice().
        w.device = device.get();
        w.renderer = std::make_unique<Renderer>(std::move(device));
        w.renderer->init(nullptr, false);
        w.sprites = std::make_unique<SpriteRenderer>(w.renderer.get());
        w.registry = std::make_unique<GameContentProvider>(false);
        // preload() runs only if the interface folder exists, and both must succeed before tests
        // may use content.
        w.loaded = std::filesystem::exists(root / "gfx" / "interface") && w.registry->preload();
        if (w.loaded)
            w.registry->loadAll(); // the characters need Dwellers.ini; the interface is all we draw
        w.quiet.reset();
    }
    void TearDown() override {
        World& w = world();
        // Reverse order of creation: the sprite renderer was given a pointer to the renderer and
        // goes before it.
        w.registry.reset();
        w.sprites.reset();
        w.renderer.reset();
        w.settings.reset();
        setGameFolder({});
    }
};

// Registered during static initialisation, ahead of the test run; GoogleTest owns the environment
// and deletes it.
const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new UiEnvironment);

std::string number(float v) {
    // Two decimals let tests compare whole lines: 0.5 becomes "0.50".
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", double(v));
    return buf;
}

} // namespace

FakeDeviceBackend* uiDevice() {
    return world().device;
}

GameSettings& uiSettings() {
    return *world().settings;
}

bool uiContentLoaded() {
    return world().loaded;
}

void ListenerJournal::onClick(int32_t id) {
    lines.push_back("click " + std::to_string(id));
}

void ListenerJournal::onValueChanged(int32_t id, float value) {
    lines.push_back("value " + std::to_string(id) + " " + number(value));
}

void ListenerJournal::onEnter(int32_t id) {
    lines.push_back("enter " + std::to_string(id));
}

void ListenerJournal::onLeave(int32_t id) {
    lines.push_back("leave " + std::to_string(id));
}

SoundJournal::SoundJournal() {
    setGUISoundSink(this);
}

SoundJournal::~SoundJournal() {
    // Leaves no sink at all, whatever was installed before, so journals must not be nested.
    setGUISoundSink(nullptr);
}

SettingOverride::SettingOverride(const std::u16string& key, const std::u16string& value) : key_(key) {
    // The old text is copied out before readText() replaces it; the pointer is not used after
    // that.
    const std::u16string* old = uiSettings().getText(key);
    had_ = old != nullptr;
    if (old)
        old_ = *old;
    uiSettings().readText(key + u" = \"" + value + u"\"\r\n");
}

SettingOverride::~SettingOverride() {
    if (had_)
        uiSettings().readText(key_ + u" = \"" + old_ + u"\"\r\n");
}

} // namespace lv::test
