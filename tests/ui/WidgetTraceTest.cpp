// The widget file a scripted player aims with: what drew in the last frame, by window,
// without hidden or empty widgets; the counters tell drawn frames from idle turns; the
// file is written at most every interval and only while the hook is current.
#include "ui/WidgetTrace.h"
#include "platform/Text.h"
#include "ui/GUIWindow.h"
#include "ui/mGUIWidget.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace lv::test {
namespace {

class Box : public mGUIWidget {
public:
    Box(GUIWindow* w, int id, int l, int t, int r, int b) : mGUIWidget(w) {
        setId(id);
        setBounds(l, t, r, b);
    }
    void draw(float) override {}
};

std::string readAll(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class WidgetTraceTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("lv-widget-trace-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
        path_ = dir_ / "widgets.txt";
    }
    void TearDown() override {
        WidgetTrace::setCurrent(nullptr);
        std::filesystem::remove_all(dir_);
    }
    std::filesystem::path dir_;
    std::filesystem::path path_;
};

TEST_F(WidgetTraceTest, ListsTheShownWidgetsOfEveryWindowThatDrew) {
    WidgetTrace trace(path_.u16string());
    WidgetTrace::setCurrent(&trace);
    GUIWindow menu(nullptr, 0);
    menu.add<Box>(7, 10, 20, 110, 60);
    auto* hidden = &menu.add<Box>(8, 0, 0, 50, 50);
    hidden->setHidden(true);
    menu.add<Box>(9, 300, 300, 300, 340); // no width: takes no click
    GUIWindow dialog(nullptr, 2);
    dialog.add<Box>(3, 200, 250, 320, 290);
    GUIWindow closed(nullptr, 4);
    closed.add<Box>(4, 1, 1, 9, 9);

    menu.update(0.01f);
    dialog.update(0.01f);
    trace.beginGroup("editor");
    trace.noteBox(-1, 660, 10, 700, 30); // inclusive corners
    trace.endFrame("mainmenu", true, 1000);

    EXPECT_EQ(readAll(path_), "lv-widgets 1\n"
                              "screen mainmenu\nframe 1\nturn 1\n"
                              "window 0 gui\nwidget 7 10 20 110 60\n"
                              "window 1 gui\nwidget 3 200 250 320 290\n"
                              "window 2 editor\nwidget -1 660 10 701 31\n"
                              "end\n");
}

TEST_F(WidgetTraceTest, IdleTurnsKeepTheLastPictureAndWritesAreSpaced) {
    WidgetTrace trace(path_.u16string());
    WidgetTrace::setCurrent(&trace);
    GUIWindow w(nullptr, 0);
    w.add<Box>(1, 0, 0, 10, 10);
    w.update(0.01f);
    trace.endFrame("level", true, 5000);
    const std::string first = readAll(path_);
    EXPECT_NE(first.find("frame 1\nturn 1\n"), std::string::npos) << first;

    // Within the interval nothing is written, but the turns still count.
    trace.endFrame("level", false, 5000 + WidgetTrace::kWriteIntervalMs - 1);
    EXPECT_EQ(readAll(path_), first);

    // A minimised window draws nothing: the last boxes stay, the frame count too.
    trace.endFrame("level", false, 5000 + WidgetTrace::kWriteIntervalMs);
    const std::string idle = readAll(path_);
    EXPECT_NE(idle.find("frame 1\nturn 3\n"), std::string::npos) << idle;
    EXPECT_NE(idle.find("widget 1 0 0 10 10\n"), std::string::npos) << idle;

    // The next drawn frame replaces them, even with nothing on it.
    trace.endFrame("level", true, 6000);
    const std::string empty = readAll(path_);
    EXPECT_NE(empty.find("frame 2\nturn 4\n"), std::string::npos) << empty;
    EXPECT_EQ(empty.find("\nwidget "), std::string::npos) << empty;
}

TEST_F(WidgetTraceTest, OffUnlessTheEnvironmentNamesAFile) {
    ::unsetenv("LV_TEST_WIDGETS");
    EXPECT_EQ(WidgetTrace::fromEnvironment(), nullptr);
    ::setenv("LV_TEST_WIDGETS", "", 1);
    EXPECT_EQ(WidgetTrace::fromEnvironment(), nullptr);
    ::setenv("LV_TEST_WIDGETS", path_.c_str(), 1);
    EXPECT_NE(WidgetTrace::fromEnvironment(), nullptr);
    ::unsetenv("LV_TEST_WIDGETS");

    // Windows that draw while no hook is current leave no trace anywhere.
    GUIWindow w(nullptr, 0);
    w.add<Box>(1, 0, 0, 10, 10);
    w.update(0.01f);
    EXPECT_FALSE(std::filesystem::exists(path_));
}

} // namespace
} // namespace lv::test
