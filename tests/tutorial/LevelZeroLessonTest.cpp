// The shipped first level teaches a chain step by step: the click lesson, the drag
// demonstration, a free chain, then the gold-rim hint, all through the mouse rules.
#include "TutorialTestSupport.h"

#include "board/MoveFinder.h"
#include "levels/LevelsDatabase.h"
#include "platform/Paths.h"
#include "tutorial/Tutorial_ChainBuilding.h"
#include "tutorial/Tutorial_DragNDrop.h"

#include <filesystem>

namespace lv::test {
namespace {

using namespace tutorial_class;

class LevelZeroLesson : public ::testing::Test {
protected:
    // The game folder is process-wide and is set once before the first SetUp(), because SetUp()
    // opens the level set by a relative name.
    static void SetUpTestSuite() { setGameFolder(LV_GAME_DIR); }
    static void TearDownTestSuite() { setGameFolder({}); }

    void SetUp() override {
        ASSERT_TRUE(std::filesystem::exists(LV_GAME_DIR "/system/levels"))
            << "the level set is built with the game";
        settings_ = std::make_unique<GameSettings>();
        titles_ = std::make_unique<Titles>();
        money_ = std::make_unique<MoneyManager>(*settings_);
        database_ = std::make_unique<LevelsDatabase>(u"system\\levels", false);
        tutorials_ = std::make_unique<TutorialManager>(TutorialServices{*settings_, *titles_});
        tutorials_->setView(&view_);
        seedRandom(77);
    }
    void TearDown() override {
        session_.reset();
        tutorials_.reset();
    }
    void start() {
        const LevelRecord* r = database_->record(0);
        ASSERT_NE(r, nullptr);
        tutorials_->onLevelStart(0, r);
        BoardEnvironment env;
        env.tutorial = tutorials_.get();
        session_ = std::make_unique<BoardSession>(*r, BoardServices{*settings_, *titles_, *money_}, env);
        crandSeed(77);
        run(2.5f);
    }
    void run(float seconds) {
        for (float t = 0; t < seconds; t += 1.0f / 70.0f) {
            session_->update(1.0f / 70.0f);
            tutorials_->update(1.0f / 70.0f);
        }
    }
    float point(int n, int axis) const {
        float p[2] = {};
        const std::u16string* t = settings_->getText(formatU16(u"TrainingSphere%u", unsigned(n)));
        EXPECT_TRUE(t && scanFloats(*t, p, 2) == 2);
        return p[axis];
    }
    const HintWindow* lessonWindow() const {
        auto* lesson = dynamic_cast<const Tutorial_ChainBuilding*>(tutorials_->current());
        return lesson ? &lesson->window() : nullptr;
    }
    uint32_t currentId() const { return tutorials_->current() ? tutorials_->current()->classId() : 0u; }
    void expectLessonAt(const char16_t* key, int sphere) {
        ASSERT_EQ(currentId(), ChainBuilding);
        EXPECT_EQ(view_.key(), key);
        const HintWindow* w = lessonWindow();
        ASSERT_NE(w, nullptr);
        EXPECT_FLOAT_EQ(w->targetX(), point(sphere, 0)) << std::string(key, key + 9);
        EXPECT_FLOAT_EQ(w->targetY(), point(sphere, 1));
        EXPECT_TRUE(view_.last.arrow);
    }
    void click(int sphere) {
        session_->click(point(sphere, 0), point(sphere, 1));
        run(0.05f);
    }

    RecordingHintView view_;
    std::unique_ptr<GameSettings> settings_;
    std::unique_ptr<Titles> titles_;
    std::unique_ptr<LevelsDatabase> database_;
    std::unique_ptr<MoneyManager> money_;
    std::unique_ptr<TutorialManager> tutorials_;
    std::unique_ptr<BoardSession> session_;
};

// The lessons click fixed points, so these points must hit the right spheres: each lies within the
// radius of its record, and the three share one fixed colour so that they can form a chain.
TEST_F(LevelZeroLesson, TrainingPointsMatchTheLevelsSpheres) {
    const LevelRecord* r = database_->record(0);
    ASSERT_NE(r, nullptr);
    ASSERT_GE(r->spheres.size(), 3u);
    for (int n = 1; n <= 3; ++n) {
        // Records count from 0, so TrainingSphere1 belongs to spheres[0].
        const BallRecord& b = r->spheres[size_t(n - 1)];
        EXPECT_LE(std::hypot(b.x - point(n, 0), b.y - point(n, 1)), ballRadius(b.size))
            << "TrainingSphere" << n;
        EXPECT_EQ(b.colour, r->spheres[0].colour);
        EXPECT_NE(b.colour, kRandomColour);
    }
    EXPECT_TRUE(r->obstacles.empty() && r->invObstacles.empty() && r->frozen.empty() && r->bonuses.empty());
    EXPECT_EQ(r->bonusIntervalMin, r->bonusIntervalMax);
    for (const BallRecord& b : r->spheres)
        EXPECT_NE(b.rim, uint32_t(RimSilver));
}

TEST_F(LevelZeroLesson, LessonsAdvanceStepByStep) {
    LogCapture log;
    start();
    // 2: click the spheres one by one; the window walks along.
    expectLessonAt(u"Click1Hint", 1);
    click(1);
    expectLessonAt(u"Click2Hint", 2);
    click(2);
    expectLessonAt(u"Click3Hint", 3);
    click(3);
    ASSERT_EQ(session_->chain().chain().size(), 3u);
    expectLessonAt(u"Click4Hint", 3);
    click(3);
    EXPECT_EQ(session_->chain().chainsCompleted(), 1u);

    // 7: the timer is explained on this first level, right after the first chain; it
    // points at the lantern on the panel and holds the clock while it shows.
    run(0.1f);
    ASSERT_EQ(currentId(), Time);
    EXPECT_EQ(view_.key(), u"TimeHint");
    EXPECT_TRUE(view_.last.arrow);
    EXPECT_TRUE(tutorials_->holdsClock());
    const auto* timeHint = static_cast<const Tutorial_SimpleHint*>(tutorials_->current());
    EXPECT_FLOAT_EQ(timeHint->window().targetX(), 725.0f);
    EXPECT_FLOAT_EQ(timeHint->window().targetY(), 160.0f);
    // Read and left alone, it goes after its time.
    run(float(setting(Setting::HintTime)) + 0.1f);

    // 3: once the board is whole again, a chain of four is shown and dragged along.
    run(0.1f);
    ASSERT_EQ(currentId(), DragNDrop);
    run(3.0f);
    auto* drag = dynamic_cast<const Tutorial_DragNDrop*>(tutorials_->current());
    ASSERT_NE(drag, nullptr);
    ASSERT_TRUE(drag->demonstrating());
    EXPECT_EQ(view_.key(), u"DragHint");
    EXPECT_FALSE(view_.last.arrow);
    EXPECT_TRUE(view_.cursor);
    const std::vector<ShownSphere> shown = drag->shownChain();
    ASSERT_EQ(shown.size(), 4u);
    float w, h;
    view_.windowHalfSize(view_.last.kind, w, h);
    for (const ShownSphere& s : shown) {
        const float nx = std::clamp(s.x, view_.last.windowX - w, view_.last.windowX + w);
        const float ny = std::clamp(s.y, view_.last.windowY - h, view_.last.windowY + h);
        EXPECT_GT(std::hypot(nx - s.x, ny - s.y), ballRadius(s.size)) << "the window covers a shown sphere";
    }
    // The drawn cursor travels from the first sphere to the last.
    bool nearFirst = false, nearLast = false;
    for (int i = 0; i < 70 * 6; ++i) {
        run(1.0f / 70.0f);
        nearFirst = nearFirst || std::hypot(view_.cursorX - shown[0].x, view_.cursorY - shown[0].y) < 2.0f;
        nearLast = nearLast || std::hypot(view_.cursorX - shown[3].x, view_.cursorY - shown[3].y) < 2.0f;
    }
    EXPECT_TRUE(nearFirst && nearLast);
    // The player drags along the shown chain.
    session_->leftDown(shown[0].x, shown[0].y);
    for (size_t i = 1; i < shown.size(); ++i) {
        // Across the ground between two spheres, as a hand does.
        session_->mouseMove((shown[i - 1].x + shown[i].x) / 2, (shown[i - 1].y + shown[i].y) / 2 + 3);
        session_->mouseMove(shown[i].x, shown[i].y);
    }
    ASSERT_EQ(session_->chain().chain().size(), 4u);
    session_->leftUp(shown[3].x, shown[3].y);
    EXPECT_EQ(session_->chain().chainsCompleted(), 2u);
    run(0.1f);

    // 1 with flag 1: nothing shows until the player's own next chain.
    EXPECT_EQ(currentId(), make(WaitForEvent, 1));
    EXPECT_FALSE(view_.shown);
    EXPECT_FALSE(view_.cursor);
    run(2.0f);
    std::vector<ChainLink> move;
    ASSERT_TRUE(moves::findRandomMove(move, session_->board(), 3));
    for (const ChainLink& l : move)
        session_->click(l.ball->x(), l.ball->y());
    session_->click(move.back().ball->x(), move.back().ball->y());
    EXPECT_EQ(session_->chain().chainsCompleted(), 3u);
    run(0.1f);

    // 4: the gold-rim hint at a gold-rimmed sphere, chosen once the chain's spheres have
    // been replaced and the board is whole.
    ASSERT_EQ(currentId(), GatheringGoldRims);
    run(2.0f);
    EXPECT_EQ(view_.key(), u"GatherGoldRims");
    const auto* hint = static_cast<const Tutorial_SimpleHint*>(tutorials_->current());
    const Ball* target =
        session_->board().findBallContaining(hint->window().targetX(), hint->window().targetY());
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->rim(), uint32_t(RimGold));
    EXPECT_TRUE(tutorials_->queue().empty());
    for (const std::u16string& line : log.lines())
        EXPECT_EQ(line.find(u"Tutorial"), std::u16string::npos) << toUtf8(line);
}

TEST_F(LevelZeroLesson, AStrayClickIsLedBackToAChainItCanTake) {
    start();
    expectLessonAt(u"Click1Hint", 1);
    // A chain started elsewhere: the hint points at a sphere that chain can take.
    const Ball* training = session_->board().findBallContaining(point(1, 0), point(1, 1));
    const Ball* other = nullptr;
    // Tries spheres of other colours until one leaves the chain with candidates. Slots can be
    // null, and the training colour is skipped because it would not be a stray start.
    for (Ball* b : session_->board().slots()) {
        if (!b || b == training || b->colour() == training->colour())
            continue;
        session_->click(b->x(), b->y());
        run(0.05f);
        if (!session_->chain().candidates().empty()) {
            other = b;
            break;
        }
        // A sphere with no partner: the lesson points at its own sphere again.
        expectLessonAt(u"Click1Hint", 1);
        // The right button drops the one-sphere chain, so the next try starts from an empty one.
        session_->rightDown(0, 0);
    }
    ASSERT_NE(other, nullptr);
    run(0.05f);
    ASSERT_EQ(currentId(), ChainBuilding);
    EXPECT_EQ(view_.key(), u"Click2Hint");
    const HintWindow* w = lessonWindow();
    const Ball* pointed = session_->board().findBallContaining(w->targetX(), w->targetY());
    ASSERT_NE(pointed, nullptr);
    // An index of 0 or more means that the sphere pointed at is among those the chain can take
    // next.
    EXPECT_GE(session_->chain().candidateIndex(pointed), 0);
    // Clearing the chain goes back to the first step.
    session_->rightDown(0, 0);
    run(0.05f);
    expectLessonAt(u"Click1Hint", 1);
}

} // namespace
} // namespace lv::test
