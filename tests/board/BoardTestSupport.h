#pragma once
// Small boards built in the test: the shared services (settings with defaults, a
// wallet), a fixed random sequence and helpers to place spheres and let appear effects
// finish.
#include "board/Ball.h"
#include "board/BoardSession.h"
#include "board/BoardSoundSink.h"
#include "board/BoardTutorialSink.h"
#include "board/GameEntityManager.h"
#include "board/MoneyManager.h"
#include "board/SceneManager.h"
#include "data/GameSettings.h"
#include "platform/Random.h"
#include "support/RulesServices.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace lv::test {

struct RecordingSound : BoardSoundSink {
    // Recorded by file name ("freeze"), as the tests name them.
    void play(SoundEffect e) override { played.emplace_back(kSoundEffectNames[uint32_t(e)]); }
    void stop(SoundEffect e) override { stopped.emplace_back(kSoundEffectNames[uint32_t(e)]); }
    uint32_t lengthMs(SoundEffect) override { return 1000; }
    bool playedSound(const std::u16string& n) const {
        for (const auto& p : played)
            if (p == n)
                return true;
        return false;
    }
    std::vector<std::u16string> played, stopped;
};

struct RecordingTutorial : BoardTutorialSink {
    void request(uint32_t id) override { requests.push_back(id); }
    void onBoardEvent(BoardEvent e, uint32_t) override { events.push_back(e); }
    bool running() const override { return true; }
    void restartMoveTip() override { ++moveTipRestarts; }
    std::vector<uint32_t> requests;
    std::vector<BoardEvent> events;
    int moveTipRestarts = 0;
};

inline BallRecord sphere(float x, float y, uint32_t colour, uint32_t rim = RimNone,
                         uint32_t size = BallSmall) {
    BallRecord r;
    r.x = x;
    r.y = y;
    r.colour = colour;
    r.rim = rim;
    r.size = size;
    return r;
}

inline LevelRecord level(std::vector<BallRecord> spheres, uint32_t colours = 7) {
    LevelRecord r;
    r.colourCount = colours;
    r.time = 300;
    r.bonusIntervalMin = 30;
    r.bonusIntervalMax = 30; // no random bonuses unless a test asks
    r.spheres = std::move(spheres);
    return r;
}

// A rimmed sphere in the far corner keeps a level from being won by the test's chains.
inline LevelRecord unwinnable(LevelRecord r) {
    r.spheres.push_back(sphere(625, 575, 6, RimSilver));
    return r;
}

// A row of n spheres of one colour, 60 px apart from (x, y).
inline std::vector<BallRecord> row(uint32_t n, float x, float y, uint32_t colour, uint32_t rim = RimNone) {
    std::vector<BallRecord> v;
    for (uint32_t i = 0; i < n; ++i)
        v.push_back(sphere(x + 60.0f * float(i), y, colour, rim));
    return v;
}

class BoardTest : public ::testing::Test {
protected:
    BoardTest() { seedRandom(12345); }

    void set(Setting s, int32_t v) { settings_.set(s, v); }
    void setText(const std::u16string& key, const std::u16string& value) {
        settings_.readText(key + u" = \"" + value + u"\"\n");
    }

    BoardServices services() { return services_.board(); }
    BoardEnvironment env() {
        BoardEnvironment e;
        e.sound = &sound_;
        e.tutorial = &tutorial_;
        return e;
    }
    // Deals a level in a session and runs frames until every sphere is in its slot.
    BoardSession& play(const LevelRecord& r, BoardEnvironment e) {
        session_ = std::make_unique<BoardSession>(r, services(), e);
        settle();
        return *session_;
    }
    BoardSession& play(const LevelRecord& r) { return play(r, env()); }
    void settle(float seconds = 2.0f) {
        for (float t = 0; t < seconds; t += 0.02f)
            session_->update(0.02f);
    }
    // Clicks a sphere at a position.
    void click(float x, float y) { session_->click(x, y); }

    RulesServices services_;
    GameSettings& settings_ = services_.settings;
    MoneyManager& money_ = services_.money;
    RecordingSound sound_;
    RecordingTutorial tutorial_;
    std::unique_ptr<BoardSession> session_;
};

} // namespace lv::test
