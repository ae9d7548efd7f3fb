#pragma once
// The game's hint view: one widget window on the hint layer holding the window picture,
// its lines in the in-game font centred on the picture and the animated arrow, plus the
// demonstration cursor drawn above it. The window only shows: the screens never route
// the mouse to it, so clicks reach the board and the land as without a hint. Main thread
// only.
#include "content/ResourceIds.h"
#include "graphics/Sprite2D.h"
#include "tutorial/TutorialHintView.h"
#include "ui/GUIWindow.h"

#include <optional>

namespace lv {

class mGUIStaticSprite;
class mGUIStaticTextML;

class TutorialWidgetView : public TutorialHintView {
public:
    static constexpr uint32_t kLayer = 15;
    static constexpr int32_t kWindowTiny = resourceIndex(ResourceId::WindowTiny);
    static constexpr int32_t kWindowSmall = resourceIndex(ResourceId::WindowSmall);
    static constexpr int32_t kArrow = resourceIndex(ResourceId::TutorialArrow);
    static constexpr int32_t kCursor = resourceIndex(ResourceId::CursorVirtual);
    static constexpr int32_t kFont = resourceIndex(ResourceId::InGameFont);
    static constexpr float kArrowFps = 10.0f;
    // Widget ids inside the window.
    static constexpr int32_t kIdPicture = 1;
    static constexpr int32_t kIdText = 2;
    static constexpr int32_t kIdArrow = 3;

    TutorialWidgetView();
    ~TutorialWidgetView() override;

    void windowHalfSize(HintWindowKind kind, float& w, float& h) const override;
    void arrowHalfSize(float& w, float& h) const override;
    float arrowTipDistance() const override;
    void showHint(std::u16string_view key, const HintWindowLayout& layout) override;
    void moveArrow(float x, float y) override;
    void hideHint() override;
    void showCursor(float x, float y) override;
    void hideCursor() override;

    // Advances the arrow and submits the window's widgets, then the cursor.
    void update(float dt);
    void draw();

    bool hintShown() const { return shown_; }
    const GUIWindow& window() const { return window_; }
    const mGUIStaticSprite* picture() const;
    const mGUIStaticTextML* text() const;
    // Pictures and fonts asked for that the registry did not hold.
    uint32_t missing() const { return missing_; }

private:
    class Arrow;

    GUIWindow window_;
    Arrow* arrow_ = nullptr;
    bool shown_ = false;
    float dt_ = 0.0f;
    std::optional<Sprite2D> cursor_;
    uint32_t missing_ = 0;
};

} // namespace lv
