// A dialog frame cut to its content: the picture's top and bottom meet in the middle,
// whole pixels, never taller than the picture nor so short its corners overlap.
#include "UiWorld.h"

#include "ui/GUIWindow.h"
#include "ui/UiResources.h"
#include "ui/mGUIWindowFrame.h"

#include <gtest/gtest.h>

#include <cmath>

namespace lv::test {
namespace {

TEST(WindowFrame, HeightIsCutFromTheMiddleAndKeptWithinThePicture) {
    if (!uiContentLoaded())
        GTEST_SKIP() << "no content in the game folder";
    ListenerJournal events;
    GUIWindow w(&events, 4);
    auto* frame = &w.add<mGUIWindowFrame>(uires::kWindowBig, 400.0f, 40.0f, 300.0f);
    ASSERT_NE(w.accepted(*frame), nullptr);
    const float full = frame->pictureHeight();
    ASSERT_GT(full, 300.0f);
    struct Case {
        float asked, shown;
    };
    const Case cases[] = {
        {300.0f, 300.0f}, {301.0f, 300.0f}, {full + 50.0f, 2.0f * std::floor(full / 2.0f)}, {20.0f, 160.0f}};
    for (const Case& c : cases) {
        frame->setSpan(40.0f, c.asked);
        EXPECT_EQ(frame->top(), 40) << c.asked;
        EXPECT_FLOAT_EQ(frame->height(), c.shown) << c.asked;
    }
    // The window keeps its width; only the plain sides get shorter.
    frame->setSpan(40.0f, 300.0f);
    EXPECT_GT(frame->right() - frame->left(), 300);
    EXPECT_EQ((frame->left() + frame->right()) / 2, 400);
}

} // namespace
} // namespace lv::test
