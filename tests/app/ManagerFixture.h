#pragma once
#include "AppFakes.h"

#include "data/GameSettings.h"

#include <gtest/gtest.h>
#include <memory>

namespace lv::test {

class ManagerFixture : public ::testing::Test {
protected:
    void SetUp() override { manager = std::make_unique<GameManager>(window, false, clock); }
    void TearDown() override { manager.reset(); }

    FakeState& addState(GameStateId id) {
        auto state = std::make_unique<FakeState>(id, journal);
        FakeState& ref = *state;
        manager->addState(std::move(state));
        return ref;
    }
    void setSetting(Setting s, int32_t value) { GameSettings::instance()->set(s, value); }

    FakeClock clock;
    FakeShellWindow window;
    std::vector<std::string> journal;
    std::unique_ptr<GameManager> manager;
};

} // namespace lv::test
