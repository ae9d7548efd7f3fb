#pragma once
// Where the tutorials meet the screen. The rules decide what a hint says, where its
// window and arrow stand and where the demonstration cursor is; a view only shows what
// it is told. The game's view is a widget window; tests record.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lv {

enum class HintWindowKind : uint32_t { Tiny, Small };

// A hint window laid out by the rules: the picture's centre, the wrapped lines centred
// on it, and the arrow (when there is one) at rest, pointing along (dirX, dirY).
struct HintWindowLayout {
    HintWindowKind kind = HintWindowKind::Tiny;
    std::vector<std::u16string> lines;
    float windowX = 0.0f;
    float windowY = 0.0f;
    bool arrow = false;
    float arrowX = 0.0f;
    float arrowY = 0.0f;
    float dirX = 0.0f;
    float dirY = 0.0f;
    // Which of the places around the target the window took (-1: none had room).
    int place = -1;
};

class TutorialHintView {
public:
    virtual ~TutorialHintView() = default;
    // Half sizes of the pictures the placement is computed with.
    virtual void windowHalfSize(HintWindowKind kind, float& w, float& h) const = 0;
    virtual void arrowHalfSize(float& w, float& h) const = 0;
    // From the arrow picture's centre to its tip; the arrow rests with its tip on the
    // target.
    virtual float arrowTipDistance() const { return kContentArrowTip; }
    // The content pack's arrow: its tip 14 px from the centre of its 35 px frame.
    static constexpr float kContentArrowTip = 14.0f;
    // One hint window at a time: showing again replaces the text and place.
    virtual void showHint(std::u16string_view key, const HintWindowLayout& layout) = 0;
    // The swaying arrow's centre this frame.
    virtual void moveArrow(float x, float y) = 0;
    virtual void hideHint() = 0;
    // The drawn cursor of the demonstrations.
    virtual void showCursor(float x, float y) = 0;
    virtual void hideCursor() = 0;
};

// Shows nothing; answers the sizes of the content pack's pictures so that headless
// runs place their windows as the game does.
class NullTutorialHintView : public TutorialHintView {
public:
    void windowHalfSize(HintWindowKind kind, float& w, float& h) const override {
        w = kind == HintWindowKind::Tiny ? 93.0f : 197.0f;
        h = kind == HintWindowKind::Tiny ? 79.0f : 129.0f;
    }
    void arrowHalfSize(float& w, float& h) const override { w = h = 17.5f; }
    void showHint(std::u16string_view, const HintWindowLayout&) override {}
    void moveArrow(float, float) override {}
    void hideHint() override {}
    void showCursor(float, float) override {}
    void hideCursor() override {}
};

} // namespace lv
