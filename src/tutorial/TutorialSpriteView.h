#pragma once
// The game's hint view until the widget toolkit carries it: the window picture, its
// lines of text in the in-game font, the animated arrow and the drawn cursor, submitted
// to the sprite renderer on the hint layer every frame. Main thread only.
#include "graphics/TextMesh.h"
#include "tutorial/TutorialHintView.h"

#include <vector>

namespace lv {

class GameContentProvider;
class SpriteRenderer;

class TutorialSpriteView : public TutorialHintView {
public:
    static constexpr uint32_t kLayer = 15;
    static constexpr int32_t kWindowTiny = 420;
    static constexpr int32_t kWindowSmall = 397;
    static constexpr int32_t kArrow = 111;
    static constexpr int32_t kCursor = 112;
    static constexpr int32_t kFont = 8; // InGameFont
    static constexpr float kArrowFps = 10.0f;

    // Null: the registered instances at drawing time.
    explicit TutorialSpriteView(GameContentProvider* registry = nullptr, SpriteRenderer* sprites = nullptr);

    void windowHalfSize(HintWindowKind kind, float& w, float& h) const override;
    void arrowHalfSize(float& w, float& h) const override;
    void showHint(std::u16string_view key, const HintWindowLayout& layout) override;
    void moveArrow(float x, float y) override;
    void hideHint() override;
    void showCursor(float x, float y) override;
    void hideCursor() override;

    // The arrow's animation.
    void update(float dt);
    void draw();

    bool hintShown() const { return shown_; }
    // Pictures asked for that the registry did not hold.
    uint32_t missing() const { return missing_; }

private:
    GameContentProvider* registry() const;
    SpriteRenderer* sprites() const;

    GameContentProvider* registry_;
    SpriteRenderer* sprites_;
    HintWindowLayout layout_;
    std::vector<TextMesh> lines_;
    bool shown_ = false;
    float arrowX_ = 0.0f, arrowY_ = 0.0f;
    float arrowTime_ = 0.0f;
    bool cursorShown_ = false;
    float cursorX_ = 0.0f, cursorY_ = 0.0f;
    uint32_t missing_ = 0;
};

} // namespace lv
