#include "screens/level/TutorialWidgetView.h"

#include "graphics/Font.h"
#include "graphics/FrameGrid.h"
#include "graphics/GameContentProvider.h"
#include "graphics/SpriteRenderer.h"
#include "graphics/Surface.h"
#include "graphics/TextureFrame.h"
#include "ui/mGUIStaticSprite.h"
#include "ui/mGUIStaticTextML.h"
#include "ui/mGUIWidget.h"

#include <algorithm>
#include <cmath>

namespace lv {

namespace {

// The arrow picture points up and to the left.
const float kArrowPictureAngle = std::atan2(-1.0f, -1.0f);

void frameHalfSize(const TextureFrame* f, float fallbackW, float fallbackH, float& w, float& h) {
    if (f && f->texture) {
        Sprite2D::naturalHalfSize(*f, w, h);
        return;
    }
    w = fallbackW;
    h = fallbackH;
}

const GameContentProvider* registry() {
    return GameContentProvider::instance();
}

} // namespace

// The arrow plays every frame of its animation in a loop and turns to point along the
// placement's diagonal; the rules move it each frame.
class TutorialWidgetView::Arrow : public mGUIWidget {
public:
    Arrow(GUIWindow* window, const FrameGrid& grid, float x, float y, float angle)
        : mGUIWidget(window), grid_(grid), layer_(window->layerBase()), sprite_(grid.frames[0], layer_, x, y),
          x_(x), y_(y), angle_(angle) {}

    void moveTo(float x, float y) {
        x_ = x;
        y_ = y;
    }

    void draw(float dt) override {
        time_ += dt;
        const size_t frame = size_t(time_ * kArrowFps) % grid_.frames.size();
        sprite_ = Sprite2D(grid_.frames[frame], layer_, x_, y_);
        sprite_.rotate(angle_);
        sprite_.submit();
    }

private:
    const FrameGrid& grid_;
    uint32_t layer_;
    Sprite2D sprite_;
    float x_, y_;
    float angle_;
    float time_ = 0.0f;
};

TutorialWidgetView::TutorialWidgetView() : window_(nullptr, kLayer) {}

TutorialWidgetView::~TutorialWidgetView() = default;

void TutorialWidgetView::windowHalfSize(HintWindowKind kind, float& w, float& h) const {
    const GameContentProvider* reg = registry();
    const bool tiny = kind == HintWindowKind::Tiny;
    frameHalfSize(reg ? reg->frame(tiny ? kWindowTiny : kWindowSmall) : nullptr, tiny ? 93.0f : 197.0f,
                  tiny ? 79.0f : 129.0f, w, h);
}

void TutorialWidgetView::arrowHalfSize(float& w, float& h) const {
    const GameContentProvider* reg = registry();
    const FrameGrid* grid = reg ? reg->grid(kArrow) : nullptr;
    frameHalfSize(grid && !grid->frames.empty() ? &grid->frames[0] : nullptr, 17.5f, 17.5f, w, h);
}

float TutorialWidgetView::arrowTipDistance() const {
    // The pack's arrow has its tip 14 px from the centre of a 35 px frame; a picture of
    // another size is taken to be drawn the same way.
    float w, h;
    arrowHalfSize(w, h);
    return kContentArrowTip * w / 17.5f;
}

void TutorialWidgetView::showHint(std::u16string_view, const HintWindowLayout& layout) {
    hideHint();
    shown_ = true;
    const int32_t pictureId = layout.kind == HintWindowKind::Tiny ? kWindowTiny : kWindowSmall;
    // Centred exactly where the rules put it, unsnapped: the text and the arrow are
    // placed around the same point.
    float hw, hh;
    windowHalfSize(layout.kind, hw, hh);
    mGUIStaticSprite& picture = window_.add(
        mGUIStaticSprite::atTopLeft(window_, pictureId, layout.windowX - hw, layout.windowY - hh));
    picture.setId(kIdPicture);
    if (!window_.accepted(picture))
        ++missing_;

    // The rules wrapped the text already: one line each, none wrapped again.
    std::u16string joined;
    uint32_t longest = 1;
    for (size_t i = 0; i < layout.lines.size(); ++i) {
        if (i != 0)
            joined += u'\n';
        joined += layout.lines[i];
        longest = std::max(longest, uint32_t(layout.lines[i].size()));
    }
    const Font* font = gui::font(kFont);
    // The widget's block ends with a line gap; half a gap lower, the lines sit
    // symmetric about the picture's centre.
    const float gap = font ? float(font->lineGap()) : 0.0f;
    mGUIStaticTextML& text = window_.add<mGUIStaticTextML>(
        layout.windowX, layout.windowY + gap * 0.5f, kFont, joined, longest,
        mGUIStaticTextML::CentreLines | mGUIStaticTextML::CentreVertically | mGUIStaticTextML::OnSpriteLayer);
    text.setId(kIdText);
    if (!window_.accepted(text))
        ++missing_;

    if (layout.arrow) {
        const GameContentProvider* reg = registry();
        const FrameGrid* grid = reg ? reg->grid(kArrow) : nullptr;
        if (grid && !grid->frames.empty() && grid->frames[0].texture) {
            Arrow& arrow = window_.add<Arrow>(*grid, layout.arrowX, layout.arrowY,
                                              std::atan2(layout.dirY, layout.dirX) - kArrowPictureAngle);
            arrow.setId(kIdArrow);
            arrow_ = window_.accepted(arrow);
        } else {
            ++missing_;
        }
    }
}

void TutorialWidgetView::moveArrow(float x, float y) {
    if (arrow_)
        arrow_->moveTo(x, y);
}

void TutorialWidgetView::hideHint() {
    shown_ = false;
    arrow_ = nullptr;
    window_.removeWidgetsWithId(kIdPicture);
    window_.removeWidgetsWithId(kIdText);
    window_.removeWidgetsWithId(kIdArrow);
}

void TutorialWidgetView::showCursor(float x, float y) {
    const GameContentProvider* reg = registry();
    const TextureFrame* frame = reg ? reg->frame(kCursor) : nullptr;
    if (!frame || !frame->texture) {
        ++missing_;
        cursor_.reset();
        return;
    }
    // The cursor's hot spot is its top-left corner.
    float w, h;
    Sprite2D::naturalHalfSize(*frame, w, h);
    if (!cursor_)
        cursor_.emplace(*frame, kLayer, x + w, y + h);
    else
        cursor_->setPosition(x + w, y + h);
}

void TutorialWidgetView::hideCursor() {
    cursor_.reset();
}

void TutorialWidgetView::update(float dt) {
    dt_ += dt;
}

void TutorialWidgetView::draw() {
    window_.update(dt_);
    dt_ = 0.0f;
    if (cursor_)
        cursor_->submit();
}

const mGUIStaticSprite* TutorialWidgetView::picture() const {
    return static_cast<const mGUIStaticSprite*>(window_.findWidget(kIdPicture));
}

const mGUIStaticTextML* TutorialWidgetView::text() const {
    return static_cast<const mGUIStaticTextML*>(window_.findWidget(kIdText));
}

} // namespace lv
