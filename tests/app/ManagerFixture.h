/*
 * Gives each test a manager whose renderer is already set up on a fake device in windowed mode,
 * with a fake clock and window around it. Tests add fake screens that all write to one journal,
 * and look at the device through a plain pointer kept beside the manager.
 */
#pragma once
#include "AppFakes.h"

#include "app/FullscreenDefault.h"
#include "app/GameCursor.h"
#include "data/GameSettings.h"
#include "testing/FakeDeviceBackend.h"

#include <gtest/gtest.h>
#include <memory>

namespace lv::test {

class ManagerFixture : public ::testing::Test {
protected:
    // A windowed fake device, as the window's creation would set it up.
    void SetUp() override {
        auto backend = std::make_unique<FakeDeviceBackend>();
        // Taken before the move below, which leaves backend empty.
        device = backend.get();
        manager = std::make_unique<GameManager>(window, clock, ServicesConfig{.device = std::move(backend)});
        const bool fullscreen = fullscreenDefault();
        setFullscreenDefault(false);
        ASSERT_TRUE(manager->setupRenderer());
        setFullscreenDefault(fullscreen);
    }
    void TearDown() override { manager.reset(); }

    FakeState& addState(GameStateId id) {
        auto state = std::make_unique<FakeState>(id, journal);
        // Also bound before the move, so the caller can still reach the state.
        FakeState& ref = *state;
        manager->addState(std::move(state));
        return ref;
    }
    void setSetting(Setting s, int32_t value) { GameSettings::instance()->set(s, value); }

    FakeClock clock;
    FakeShellWindow window;
    std::vector<std::string> journal;
    std::unique_ptr<GameManager> manager;
    FakeDeviceBackend* device = nullptr; // owned by the manager's renderer
};

} // namespace lv::test
