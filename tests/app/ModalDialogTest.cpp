// The dialogs' common base: a dialog that closes itself from its own key or click leaves
// its window to the stack to retire, tells its owner once, and knows when the stack
// closed its window for it.
#include "screens/dialogs/ModalDialog.h"
#include "platform/VirtualKeys.h"
#include "ui/GUIWindow.h"
#include "ui/GUIWindowStack.h"

#include <gtest/gtest.h>

#include <functional>

namespace lv::test {
namespace {

// Enter is kDone, Escape kCancel; what each does is the test's.
class ProbeDialog final : public ModalDialog {
public:
    enum : int32_t { kDone = 5, kCancel = 6 };
    GUIWindow& open(GUIWindowStack& stack) {
        GUIWindow& w = openWindow(stack, 3);
        setKeys(kDone, kCancel);
        return w;
    }
    void finishNow() { finish(); }
    void reopen() { open(*stack()); }
    std::function<void(int32_t)> onClicked;

private:
    void clicked(int32_t id) override {
        if (onClicked)
            onClicked(id);
    }
};

TEST(ModalDialogTest, AKeyThatClosesTheDialogRetiresItsWindowAndTellsTheOwnerOnce) {
    struct Case {
        const char* name;
        uint32_t key;
        // What the dialog does with the click the key gives.
        std::function<void(ProbeDialog&)> act;
        int told;
        bool openAfter;
    };
    const Case cases[] = {
        {"finishes itself", VK_RETURN, [](ProbeDialog& d) { d.finishNow(); }, 1, false},
        {"closed by its owner", VK_ESCAPE, [](ProbeDialog& d) { d.close(); }, 0, false},
        {"opens itself again", VK_RETURN, [](ProbeDialog& d) { d.reopen(); }, 0, true},
        {"ignores it", VK_ESCAPE, [](ProbeDialog&) {}, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GUIWindowStack stack;
        ProbeDialog dialog;
        dialog.open(stack);
        int told = 0;
        dialog.setClosedHandler([&] {
            ++told;
            // Still inside the key: the window waits to be deleted.
            EXPECT_EQ(stack.retiredCount(), 1u);
        });
        dialog.onClicked = [&](int32_t) { c.act(dialog); };
        EXPECT_TRUE(stack.onKeyDown(c.key));
        stack.collectRetired();
        EXPECT_EQ(told, c.told);
        EXPECT_EQ(dialog.isOpen(), c.openAfter);
        EXPECT_EQ(stack.size(), c.openAfter ? 1u : 0u);
        EXPECT_EQ(stack.retiredCount(), 0u);
        if (c.openAfter) {
            EXPECT_EQ(stack.top(), dialog.window());
        }
    }
}

TEST(ModalDialogTest, AWindowTheStackClosedIsNoLongerTheDialogs) {
    GUIWindowStack stack;
    ProbeDialog dialog;
    dialog.open(stack);
    ASSERT_TRUE(dialog.isOpen());
    stack.closeAll();
    EXPECT_FALSE(dialog.isOpen());
    EXPECT_EQ(dialog.window(), nullptr);
    // Closing again is harmless; opening again puts a new window on top.
    dialog.close();
    dialog.open(stack);
    EXPECT_TRUE(dialog.isOpen());
    EXPECT_EQ(stack.top(), dialog.window());
}

TEST(ModalDialogTest, ADialogDestroyedWhileOpenTakesItsWindowOffTheStack) {
    GUIWindowStack stack;
    {
        ProbeDialog dialog;
        dialog.open(stack);
        ASSERT_EQ(stack.size(), 1u);
    }
    EXPECT_TRUE(stack.empty());
}

} // namespace
} // namespace lv::test
