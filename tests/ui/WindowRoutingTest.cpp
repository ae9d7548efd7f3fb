// Mouse events as scripted sequences through a window of probe widgets: strict
// bounds, last-to-first hit order, capture, hover, and changes to the window made from
// inside its own dispatch.
#include "UiWorld.h"

#include "platform/Log.h"
#include "ui/GUIWindow.h"
#include "ui/GUIWindowStack.h"
#include "ui/mGUIWidget.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace lv::test {
namespace {

using Journal = std::vector<std::string>;

// Records every call as "<name> <what>".
class Probe : public mGUIWidget {
public:
    // The journal is held by reference and is written to even from the destructor, so it must
    // outlive the window that owns the probe.
    Probe(GUIWindow* w, Journal& j, std::string name, int l, int t, int r, int b, bool capture = false)
        : mGUIWidget(w), j_(j), name_(std::move(name)), capture_(capture) {
        setBounds(l, t, r, b);
    }
    ~Probe() override { note("deleted"); }
    void onMouseDown(int, int) override { note("down"); }
    // Notes the call first and then runs the hook, so whatever the hook causes appears after "up".
    // The hook may remove this very probe, which works only because the window delays the deletion
    // until the handler has returned.
    void onMouseUp(int, int) override {
        note("up");
        if (onUp)
            onUp();
    }
    void onMouseMove(int, int) override { note("move"); }
    // This question leaves no line in the journal; capture shows itself through the "drag" and
    // "release" lines that follow.
    bool wantsCapture(int, int) override { return capture_; }
    void onDrag(int x, int) override { note("drag " + std::to_string(x)); }
    void onRelease(int, int) override { note("release"); }
    void onMouseEnter() override { note("enter"); }
    void onMouseLeave() override { note("leave"); }
    // The window asks this when a widget is added, so a test must clear the flag before calling
    // addWidget.
    bool isValid() const override { return valid; }
    void draw(float) override {
        note("draw");
        if (onDraw)
            onDraw();
    }

    bool valid = true;
    std::function<void()> onUp;
    std::function<void()> onDraw;

private:
    void note(const std::string& what) { j_.push_back(name_ + " " + what); }
    Journal& j_;
    std::string name_;
    bool capture_;
};

// The field taken is the result expected from the window: whether the event reached a widget.
struct Step {
    char kind; // 'd' down, 'u' up, 'm' move
    int x, y;
    bool taken;
};

class WindowRoutingTest : public ::testing::Test {
protected:
    Probe* add(const std::string& name, int l, int t, int r, int b, bool capture = false) {
        Probe& p = window.add<Probe>(journal, name, l, t, r, b, capture);
        EXPECT_EQ(window.accepted(p), &p);
        return &p;
    }
    void run(const std::vector<Step>& steps) {
        for (const Step& s : steps) {
            const bool taken = s.kind == 'd'   ? window.onMouseDown(s.x, s.y)
                               : s.kind == 'u' ? window.onMouseUp(s.x, s.y)
                                               : window.onMouseMove(s.x, s.y);
            EXPECT_EQ(taken, s.taken) << s.kind << " at " << s.x << "," << s.y;
        }
    }
    Journal journal;
    ListenerJournal events;
    GUIWindow window{&events, 4};
};

TEST_F(WindowRoutingTest, ScriptedSequences) {
    struct Case {
        const char* name;
        std::vector<Step> steps;
        Journal expected;
    };
    // a [10, 50] x [10, 50]; b [50, 90] x [10, 50] shares an edge with a; c over a's middle.
    const std::vector<Case> cases = {
        {"shared edge hits neither", {{'d', 50, 30, false}, {'u', 50, 30, false}}, {}},
        {"corner is outside", {{'d', 10, 10, false}}, {}},
        {"last added is hit first", {{'d', 30, 30, true}}, {"c enter", "c down"}},
        {"down then up on the same widget",
         {{'d', 60, 20, true}, {'u', 60, 20, true}},
         {"b enter", "b down", "b up"}},
        {"hover moves over every widget containing the point, top first",
         {{'m', 30, 30, true}, {'m', 15, 15, true}, {'m', 60, 20, true}, {'m', 200, 200, false}},
         {"c enter", "c move", "a enter", "a move", "c leave", "a move", "b enter", "b move", "a leave",
          "b leave"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GUIWindow fresh(&events, 4);
        journal.clear();
        for (auto [n, l, t, r, b] : {std::tuple{"a", 10, 10, 50, 50}, std::tuple{"b", 50, 10, 90, 50},
                                     std::tuple{"c", 20, 20, 40, 40}})
            fresh.add<Probe>(journal, n, l, t, r, b);
        for (const Step& s : c.steps) {
            const bool taken = s.kind == 'd'   ? fresh.onMouseDown(s.x, s.y)
                               : s.kind == 'u' ? fresh.onMouseUp(s.x, s.y)
                                               : fresh.onMouseMove(s.x, s.y);
            EXPECT_EQ(taken, s.taken) << s.kind << " at " << s.x << "," << s.y;
        }
        journal.erase(std::remove_if(journal.begin(), journal.end(),
                                     [](const std::string& l) { return l.ends_with("deleted"); }),
                      journal.end());
        EXPECT_EQ(journal, c.expected);
    }
}

// While the knob holds the capture, a move is sent to it as a drag first, and then the normal
// hover pass runs for the widgets under the pointer. The release works the same way: "knob
// release" comes first, then "other up". The knob gets no "up", because the pointer is no longer
// over it.
TEST_F(WindowRoutingTest, CaptureFollowsTheDragOffTheWidgetAndEndsOnRelease) {
    add("knob", 10, 10, 50, 50, true);
    add("other", 100, 10, 140, 50);
    run({{'d', 20, 20, true}, {'m', 120, 20, true}, {'u', 120, 20, true}, {'m', 20, 20, true}});
    EXPECT_EQ(journal,
              (Journal{"knob enter", "knob down", "knob drag 120", "other enter", "other move", "knob leave",
                       "knob release", "other up", "other leave", "knob enter", "knob move"}));
    EXPECT_EQ(window.captured(), nullptr);
}

TEST_F(WindowRoutingTest, ReleaseOutsideEveryWidgetStillEndsTheCapture) {
    add("knob", 10, 10, 50, 50, true);
    // The first release counts as taken although it hits nothing, because the capturing knob
    // receives it. The second finds no capture and no widget, so it returns false.
    run({{'d', 20, 20, true}, {'u', 300, 300, true}, {'u', 300, 300, false}});
    EXPECT_EQ(journal, (Journal{"knob enter", "knob down", "knob release"}));
}

TEST_F(WindowRoutingTest, HiddenWidgetsAreNotDrawnButStillHit) {
    Probe* p = add("p", 10, 10, 50, 50);
    p->setHidden(true);
    // Would leave a "p draw" line if the hidden widget were drawn.
    window.update(0.1f);
    run({{'d', 20, 20, true}});
    EXPECT_EQ(journal, (Journal{"p enter", "p down"}));
}

// An invalid widget is refused with a log line, and add() hands back a reference either
// way: a refused widget stays with the window, out of sight and out of reach, until it is
// removed or the window goes.
TEST_F(WindowRoutingTest, ARefusedWidgetStaysValidButTakesNoPart) {
    LogCapture log;
    std::optional<GUIWindow> own(std::in_place, &events, 4);
    auto made = std::make_unique<Probe>(&*own, journal, "bad", 0, 0, 10, 10, true);
    made->valid = false;
    Probe& bad = own->add(std::move(made));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0], u"GUIWindow::addWidget() - cannot add an invalid widget");
    EXPECT_EQ(own->accepted(bad), nullptr);
    bad.setId(3);
    bad.onUp = [&] { journal.push_back("never"); };
    EXPECT_EQ(own->widgetCount(), 0u);
    EXPECT_EQ(own->findWidget(3), nullptr);
    EXPECT_FALSE(own->setFocus(&bad));
    own->update(0.1f);
    EXPECT_FALSE(own->onMouseDown(5, 5));
    EXPECT_FALSE(own->onMouseUp(5, 5));
    EXPECT_TRUE(journal.empty());

    // Removal by id takes it at once; a second one goes with the window.
    own->removeWidgetsWithId(3);
    EXPECT_EQ(journal, (Journal{"bad deleted"}));
    auto second = std::make_unique<Probe>(&*own, journal, "second", 0, 0, 10, 10);
    second->valid = false;
    own->add(std::move(second));
    own.reset();
    EXPECT_EQ(journal, (Journal{"bad deleted", "second deleted"}));
}

TEST_F(WindowRoutingTest, AdditionsAndRemovalsDuringUpdateWaitForItsEnd) {
    Probe* a = add("a", 10, 10, 50, 50);
    Probe* b = add("b", 60, 10, 90, 50);
    a->onDraw = [&] {
        window.add<Probe>(journal, "new", 100, 10, 140, 50);
        window.removeWidget(b);
        EXPECT_EQ(window.widgetCount(), 2u);
    };
    window.update(0.1f);
    // b still draws this frame; the new one first draws in the next.
    EXPECT_EQ(journal, (Journal{"a draw", "b draw", "b deleted"}));
    ASSERT_EQ(window.widgetCount(), 2u);
    a->onDraw = nullptr;
    journal.clear();
    window.update(0.1f);
    EXPECT_EQ(journal, (Journal{"a draw", "new draw"}));
    EXPECT_FALSE(window.removeWidget(b)); // long gone
}

TEST_F(WindowRoutingTest, RemovingByIdSparesTheOneKept) {
    Probe* a = add("a", 0, 0, 1, 1);
    Probe* b = add("b", 0, 0, 1, 1);
    add("c", 0, 0, 1, 1)->setId(2);
    a->setId(7);
    b->setId(7);
    // Two widgets share id 7, and the search returns the one added first. Once a is gone, the same
    // search finds b.
    EXPECT_EQ(window.findWidget(7), a);
    window.removeWidgetsWithIdExcept(7, b);
    EXPECT_EQ(window.findWidget(7), b);
    window.removeWidgetsWithId(7);
    EXPECT_EQ(window.findWidget(7), nullptr);
    // Only c is left, whose id 2 matched neither removal.
    EXPECT_EQ(window.widgetCount(), 1u);
}

// A handler that swaps a widget for a new one with the same id (a view that rebuilds
// its buttons from a click) finds the new one at once, never the one about to go.
TEST_F(WindowRoutingTest, FindingByIdInsideADispatchSeesTheWindowAsItWillBe) {
    Probe* old = add("old", 100, 100, 110, 110);
    old->setId(5);
    Probe* button = add("button", 10, 10, 50, 50);
    Probe* added = nullptr;
    button->onUp = [&] {
        window.removeWidgetsWithId(5);
        EXPECT_EQ(window.findWidget(5), nullptr);
        added = window.accepted(window.add<Probe>(journal, "new", 200, 200, 210, 210));
        ASSERT_NE(added, nullptr);
        added->setId(5);
        EXPECT_TRUE(window.busy());
        EXPECT_EQ(window.findWidget(5), added);
    };
    run({{'d', 20, 20, true}, {'u', 20, 20, true}});
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(window.findWidget(5), added);
    EXPECT_EQ(window.widgetCount(), 2u);
}

// A click handler that removes its own widget: the widget finishes its handler and is
// deleted when the window's dispatch is over.
TEST_F(WindowRoutingTest, AClickHandlerMayRemoveItsOwnWidget) {
    Probe* a = add("a", 10, 10, 50, 50);
    add("under", 10, 10, 50, 50);
    Probe* top = add("top", 10, 10, 50, 50);
    // After removeWidget the probe is still alive, since the window is busy with the event. That
    // is why "handler done" comes before "top deleted" in the journal.
    top->onUp = [&] {
        EXPECT_TRUE(window.removeWidget(top));
        EXPECT_TRUE(window.busy());
        journal.push_back("handler done");
    };
    // The last move shows that the window has forgotten the removed widget: it gets no "leave",
    // and the two beneath it are entered from the top down.
    run({{'d', 20, 20, true}, {'u', 20, 20, true}, {'m', 20, 20, true}});
    EXPECT_EQ(journal, (Journal{"top enter", "top down", "top up", "handler done", "top deleted",
                                "under enter", "under move", "a enter", "a move"}));
    EXPECT_EQ(window.widgetCount(), 2u);
    (void)a;
}

// The listener closes the window whose widget is still inside its handler: the stack
// retires the window and deletes it after the event.
class Closer : public mGUIWidgetEventListener {
public:
    // Looks at the stack from inside the handler: the window must no longer count as open, yet
    // must still be held as the one retired window.
    void onClick(int32_t) override {
        stack->close(window);
        closedInside = !stack->isOpen(window) && stack->retiredCount() == 1;
    }
    GUIWindowStack* stack = nullptr;
    GUIWindow* window = nullptr;
    bool closedInside = false;
};

TEST(WindowStackTest, AWindowClosedFromItsOwnClickIsDeletedAfterTheEvent) {
    Journal journal;
    ListenerJournal below;
    Closer closer;
    GUIWindowStack stack;
    GUIWindow* screen = stack.push(std::make_unique<GUIWindow>(&below, 2));
    screen->add<Probe>(journal, "screen", 0, 0, 800, 600);
    GUIWindow* dialog = stack.push(std::make_unique<GUIWindow>(&closer, 6));
    closer.stack = &stack;
    closer.window = dialog;
    Probe& ok = dialog->add<Probe>(journal, "ok", 300, 300, 400, 340);
    ok.setId(5);
    ok.onUp = [&] {
        ok.window()->listener()->onClick(ok.id());
        journal.push_back("ok after close");
    };

    // Modal: the dialog swallows a click beside its widgets; the screen hears nothing.
    EXPECT_FALSE(stack.onMouseDown(50, 50));
    EXPECT_FALSE(stack.onMouseUp(50, 50));
    EXPECT_TRUE(journal.empty());

    EXPECT_TRUE(stack.onMouseDown(350, 320));
    EXPECT_TRUE(stack.onMouseUp(350, 320));
    EXPECT_TRUE(closer.closedInside);
    EXPECT_EQ(journal, (Journal{"ok enter", "ok down", "ok up", "ok after close", "ok deleted"}));
    EXPECT_EQ(stack.size(), 1u);
    EXPECT_EQ(stack.retiredCount(), 0u);

    // The screen's own window is top-most again.
    journal.clear();
    EXPECT_TRUE(stack.onMouseDown(50, 50));
    EXPECT_EQ(journal, (Journal{"screen enter", "screen down"}));
}

TEST(WindowStackTest, AWindowClosedDuringUpdateIsDeletedAfterTheUpdate) {
    Journal journal;
    ListenerJournal events;
    GUIWindowStack stack;
    GUIWindow* w = stack.push(std::make_unique<GUIWindow>(&events, 2));
    w->add<Probe>(journal, "p", 0, 0, 10, 10).onDraw = [&] {
        stack.close(w);
        journal.push_back("closed");
    };
    stack.update(0.1f);
    EXPECT_EQ(journal, (Journal{"p draw", "closed", "p deleted"}));
    EXPECT_TRUE(stack.empty());
}

} // namespace
} // namespace lv::test
