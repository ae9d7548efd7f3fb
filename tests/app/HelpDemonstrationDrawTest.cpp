// The help dialog's demonstration chains drawn through the renderer: their links are
// longer than the line picture, and the picture is repeated in pieces, so no link asks
// the device to sample outside the texture (which the device refuses).
#include "MenuFixture.h"

#include "graphics/Renderer.h"
#include "graphics/SpriteRenderer.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "testing/FakeDeviceBackend.h"
#include "ui/GUIWindowStack.h"
#include "ui/HelpDialog.h"
#include "ui/SampleChainBuilder.h"

namespace lv::test {
namespace {

class HelpDemonstrationDrawTest : public MenuFixture {};

TEST_F(HelpDemonstrationDrawTest, LinkedSpheresAreDrawnWithinTheLinePicture) {
    toMainMenu();
    GUIWindowStack stack;
    HelpDialog help;
    help.open(stack, nullptr);
    Renderer& renderer = manager->services().renderer();
    LogCapture log;
    uint32_t mostChained = 0;
    // Long enough for both demonstrations to link all their spheres.
    for (int i = 0; i < 400; ++i) {
        ASSERT_TRUE(renderer.beginScene(true));
        manager->services().spriteRenderer().beginFrame();
        stack.update(0.025f);
        manager->services().spriteRenderer().flush();
        renderer.endScene(false);
        GUIWindow* w = help.window();
        for (size_t k = 0; w && k < w->widgetCount(); ++k)
            if (const auto* chain = dynamic_cast<const SampleChainBuilder*>(w->widget(k)))
                mostChained = std::max(mostChained, chain->chained());
    }
    EXPECT_GE(mostChained, 3u) << "the demonstrations never linked their spheres";
    for (const std::u16string& line : log.lines())
        EXPECT_EQ(line.find(u"drawTriangles failed"), std::u16string::npos) << toUtf8(line);
}

} // namespace
} // namespace lv::test
