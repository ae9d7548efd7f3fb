/*
 * Tests drive a real TutorialManager and BoardSession frame by frame and read the outcome from a
 * recording view instead of a screen. TutorialTest owns the services, the view, the manager and
 * the session; play() starts a level on the manager, hands the manager to a new session through
 * BoardEnvironment, and run() then steps both. The record builders supply small levels with known
 * positions, and the memory stream carries saved blocks out of the manager and back into it.
 */
#pragma once
// A tutorial manager on a headless board: settings with the lesson points, a small text
// table, a view that records what it is told, and a byte stream in memory.
#include "board/Ball.h"
#include "board/BoardSession.h"
#include "board/MoneyManager.h"
#include "board/SceneManager.h"
#include "data/GameSettings.h"
#include "data/Stream.h"
#include "data/Titles.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Text.h"
#include "support/RulesServices.h"
#include "tutorial/TutorialHintView.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/Tutorial_SimpleHint.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace lv::test {

// The flags and positions hold the latest state, while keys is a history that hiding does not
// clear. Tests compare its size before and after a step to tell whether a hint was shown again.
struct RecordingHintView : NullTutorialHintView {
    void showHint(std::u16string_view key, const HintWindowLayout& layout) override {
        keys.emplace_back(key);
        last = layout;
        shown = true;
    }
    void moveArrow(float x, float y) override {
        arrowX = x;
        arrowY = y;
    }
    void hideHint() override { shown = false; }
    void showCursor(float x, float y) override {
        cursor = true;
        cursorX = x;
        cursorY = y;
    }
    void hideCursor() override { cursor = false; }
    // Empty while nothing is shown, so one comparison with a key checks both the text and that the
    // hint is visible.
    std::u16string key() const { return shown && !keys.empty() ? keys.back() : std::u16string(); }

    std::vector<std::u16string> keys;
    HintWindowLayout last;
    bool shown = false;
    float arrowX = 0, arrowY = 0;
    bool cursor = false;
    float cursorX = 0, cursorY = 0;
};

class MemoryStream : public Stream {
public:
    explicit MemoryStream(std::string bytes = {}) : bytes_(std::move(bytes)) {}
    const std::u16string& getName() const override { return name_; }
    uint32_t read(void* buffer, uint32_t n) override {
        // A read past the end is cut to what is left: with 3 bytes remaining, a request for 4
        // copies 3 and returns 3. Truncated blocks are tested through this.
        const uint32_t k = std::min<uint32_t>(n, uint32_t(bytes_.size()) - pos_);
        bytes_.copy(static_cast<char*>(buffer), k, pos_);
        pos_ += k;
        return k;
    }
    uint32_t write(const void* buffer, uint32_t n) override {
        // Writes go to the end whatever pos_ is, and they do not move it.
        bytes_.append(static_cast<const char*>(buffer), n);
        return n;
    }
    uint32_t getSize() override { return uint32_t(bytes_.size()); }
    uint32_t seek(int32_t d, int origin) override {
        // Origin 1 counts from the current position, 2 from the end and any other value from the
        // start; -4 from the end of 12 bytes gives 8.
        pos_ = uint32_t((origin == 1 ? pos_ : origin == 2 ? bytes_.size() : 0) + d);
        return pos_;
    }
    uint32_t tell() override { return pos_; }
    const std::string& bytes() const { return bytes_; }

private:
    std::u16string name_ = u"memory";
    std::string bytes_;
    uint32_t pos_ = 0;
};

// Lays the values out as they lie in memory, four bytes each, to match a saved queue: a count
// followed by the class ids.
inline std::string u32s(std::vector<uint32_t> v) {
    return std::string(reinterpret_cast<const char*>(v.data()), v.size() * 4);
}

inline BallRecord sphere(float x, float y, uint32_t colour, uint32_t rim = RimNone,
                         uint32_t size = BallMedium) {
    BallRecord r;
    r.x = x;
    r.y = y;
    r.colour = colour;
    r.rim = rim;
    r.size = size;
    return r;
}

inline LevelRecord level(std::vector<BallRecord> spheres) {
    LevelRecord r;
    r.colourCount = 7;
    r.time = 300;
    r.bonusIntervalMin = r.bonusIntervalMax = 30;
    r.spheres = std::move(spheres);
    return r;
}

// A row of n spheres of one colour, 60 px apart, and a gold-rimmed sphere far away so
// that chains do not win the level (a silver one would bring its own hint).
inline LevelRecord rowLevel(uint32_t n, float x, float y, uint32_t colour, uint32_t rim = RimNone) {
    std::vector<BallRecord> v;
    // rowLevel(4, 100, 100, 0) puts spheres at x 100, 160, 220 and 280. The gold-rimmed one
    // follows as record n, here 4, so tests can address the row by index from 0.
    for (uint32_t i = 0; i < n; ++i)
        v.push_back(sphere(x + 60.0f * float(i), y, colour, rim));
    v.push_back(sphere(625, 575, 6, RimGold, BallSmall));
    return level(std::move(v));
}

class TutorialTest : public ::testing::Test {
protected:
    TutorialTest() {
        // A fixed seed makes the random choices repeat from run to run.
        seedRandom(4321);
        settings_.readText(u"TutorialArrowOffset = \"4 4\"\nTutorialArrow_MoveSpeed = \"12 40\"\n");
        titles_.parse(u"GoldHint = \"Your gold is counted here.\"\n"
                      u"Time_desc = \"Hourglass: chain this sphere to win extra time for each sphere.\"\n");
        tutorials_.setView(&view_);
    }
    ~TutorialTest() override {
        // The session holds a pointer to the manager through its environment, so it goes first;
        // the view is detached after that.
        session_.reset();
        tutorials_.setView(nullptr);
    }

    // Deals a level and runs frames until its spheres are in.
    BoardSession& play(const LevelRecord& r, int32_t levelNumber = 5) {
        session_.reset();
        // The level starts on the manager before the session exists, because the board can already
        // ask for hints while its spheres appear. A levelNumber of -1 plays outside the tutorial
        // levels.
        tutorials_.onLevelStart(levelNumber, &r);
        BoardEnvironment env;
        env.tutorial = &tutorials_;
        session_ = std::make_unique<BoardSession>(r, services_.board(), env);
        run(2.0f);
        return *session_;
    }
    void run(float seconds) {
        // The board moves before the manager, so tutorials see the state of the same frame. Time
        // is rounded up to whole frames: run(0.05f) makes three.
        for (float t = 0; t < seconds; t += 0.02f) {
            session_->update(0.02f);
            tutorials_.update(0.02f);
        }
    }
    // Zero stands for no tutorial; it cannot be mistaken for one, as the manager refuses class 0.
    uint32_t currentId() const { return tutorials_.current() ? tutorials_.current()->classId() : 0u; }

    // The order of these members matters: the references and the manager need services_ built
    // first, and session_, declared last, is destroyed before the manager it points to.
    RulesServices services_;
    GameSettings& settings_ = services_.settings;
    Titles& titles_ = services_.titles;
    MoneyManager& money_ = services_.money;
    RecordingHintView view_;
    TutorialManager tutorials_{TutorialServices{settings_, titles_}};
    std::unique_ptr<BoardSession> session_;
};

} // namespace lv::test
