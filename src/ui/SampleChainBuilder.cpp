/*
 * Plays a repeating demonstration of chaining spheres along a list of points, driven by draw(dt).
 * Two clocks steer it: stepCountdown_ adds a sphere to the chain, phaseCountdown_ sends the cursor
 * to the next point, and kNone stops either. In drag mode a sphere joins when the cursor arrives;
 * otherwise it joins a second after the arrival. A full chain explodes, the spheres return in the
 * next colour and drag_ flips, so the two modes alternate. chained_ counts the joined spheres and
 * doubles as the index of the cursor's next point.
 */
#include "ui/SampleChainBuilder.h"

#include "data/GameSettings.h"
#include "graphics/FrameGrid.h"
#include "graphics/GameContentProvider.h"

#include <algorithm>
#include <cmath>

namespace lv {
namespace {

constexpr int kLineSelected = 32;
constexpr int kActiveMedium = 34;
constexpr int kSpheresMedium = 43;
constexpr int kRimsMedium = 49;
constexpr int kAppear = 83;
constexpr int kExplode = 86;
constexpr int kCursorMouse = 110;
constexpr int kCursorVirtual = 112;
constexpr uint32_t kLinkLayer = 15, kSphereLayer = 16, kCursorLayer = 17;
constexpr uint32_t kColours = 7;
constexpr float kRimAcceleration = 1400.0f; // px per second squared
constexpr float kRimLandDistance = 20.0f;

const GameContentProvider* content() {
    return GameContentProvider::instance();
}

// Frames are stored row by row: in a grid of 4 columns, row 2 and column 3 is frame 2 * 4 + 3 =
// 11. A row or column past the end is clamped, so a colour without a row of its own shows the last
// row.
const TextureFrame* gridFrame(int id, uint32_t row, uint32_t column) {
    const FrameGrid* grid = content() ? content()->grid(id) : nullptr;
    if (!grid || grid->columns == 0)
        return nullptr;
    const uint32_t r = std::min(row, grid->rows ? grid->rows - 1 : 0);
    const size_t i = size_t(r) * grid->columns + std::min(column, grid->columns - 1);
    return i < grid->frames.size() ? &grid->frames[i] : nullptr;
}

// A picture's frame whether the slot holds a texture or an animation.
const TextureFrame* anyFrame(int id, uint32_t n = 0) {
    if (const TextureFrame* f = gridFrame(id, 0, n))
        return f;
    return content() ? content()->frame(id) : nullptr;
}

std::unique_ptr<AnimatedSprite2D> oneShot(int id, uint32_t row, float fps) {
    const FrameGrid* grid = content() ? content()->grid(id) : nullptr;
    if (!grid || grid->rows == 0)
        return nullptr;
    auto a = std::make_unique<AnimatedSprite2D>(0.0f, 0.0f, int32_t(std::min(row, grid->rows - 1)),
                                                kSphereLayer, *grid, fps, SequenceOrder::Forward);
    a->sequence().loop = false;
    return a;
}

} // namespace

SampleChainBuilder::SampleChainBuilder(GUIWindow* window, const float* points, uint32_t count, float xShift,
                                       bool dragMode, bool withRims, uint32_t colour)
    : mGUIWidget(window), colour_(colour % kColours), drag_(dragMode), rims_(withRims),
      disappearFrame_(uint32_t(std::max(0, setting(Setting::anim_disapp_frame)))),
      appearFrame_(uint32_t(std::max(0, setting(Setting::anim_app_frame)))),
      recolourFrame_(uint32_t(std::max(0, setting(Setting::anim_disapp_app_frame)))) {
    // points holds x and y in turn, so it must have 2 * count floats. The shift applies to x
    // alone: 77 with a shift of 5 becomes 82.
    for (uint32_t i = 0; i < count; ++i) {
        xy_.push_back(points[2 * i] + xShift);
        xy_.push_back(points[2 * i + 1]);
    }
    if (xy_.empty())
        return;
    makeSpheres();
    if (spheres_.empty())
        return;

    // Links: from each point to the next, as wide as the line picture is high, the
    // picture repeated along the length.
    if (const TextureFrame* line = anyFrame(kLineSelected)) {
        for (uint32_t i = 0; i + 1 < count; ++i) {
            forEachLinePiece(*line, xy_[2 * i], xy_[2 * i + 1], xy_[2 * i + 2], xy_[2 * i + 3],
                             [&](const SpriteQuad& q) { linkPieces_.emplace_back(*line, kLinkLayer, q); });
            // Stores where this link's pieces end: links of 3 and 5 pieces give 3 and 8, and
            // drawChain then submits pieces 3 to 7 for the second link.
            linkEnds_.push_back(uint32_t(linkPieces_.size()));
        }
    }
    if (const TextureFrame* mark = anyFrame(kActiveMedium))
        mark_ = std::make_unique<Sprite2D>(*mark, kLinkLayer, 0.0f, 0.0f);

    if (const TextureFrame* pointer = anyFrame(kCursorMouse))
        cursor_ = std::make_unique<Sprite2D>(*pointer, kCursorLayer, 0.0f, 0.0f);
    if (const TextureFrame* shadow = anyFrame(kCursorVirtual))
        cursorShadow_ = std::make_unique<Sprite2D>(*shadow, kCursorLayer, 0.0f, 0.0f);
    cursorX_ = targetX_ = xy_[0];
    cursorY_ = targetY_ = xy_[1];
    // Drag mode starts with the first sphere already chained and the cursor about to leave.
    // Otherwise the chain starts empty, the first sphere joins after 1 second and the cursor
    // leaves after 2.
    if (drag_) {
        setCursorFrame(1);
        chained_ = 1;
        phaseCountdown_ = 0.5f;
    } else {
        setCursorFrame(0);
        stepCountdown_ = 1.0f;
        phaseCountdown_ = 2.0f;
    }

    float left = xy_[0], right = xy_[0], top = xy_[1], bottom = xy_[1];
    for (size_t i = 0; i < xy_.size(); i += 2) {
        left = std::min(left, xy_[i]);
        right = std::max(right, xy_[i]);
        top = std::min(top, xy_[i + 1]);
        bottom = std::max(bottom, xy_[i + 1]);
    }
    setBounds(int32_t(left - kBoxMargin), int32_t(top - kBoxMargin), int32_t(right + kBoxMargin),
              int32_t(bottom + kBoxMargin));
}

SampleChainBuilder::~SampleChainBuilder() = default;

// Rebuilds spheres and rims in the current colour_, which picks a row in the sphere picture but a
// column in the rim picture. Rims that flew off in an explosion come back through this call.
void SampleChainBuilder::makeSpheres() {
    spheres_.clear();
    rimSprites_.clear();
    const uint32_t count = uint32_t(xy_.size() / 2);
    const TextureFrame* sphere = gridFrame(kSpheresMedium, colour_, 0);
    if (!sphere)
        return;
    const TextureFrame* rim = rims_ ? gridFrame(kRimsMedium, 0, colour_) : nullptr;
    for (uint32_t i = 0; i < count; ++i) {
        spheres_.emplace_back(*sphere, kSphereLayer, xy_[2 * i], xy_[2 * i + 1]);
        if (rim)
            rimSprites_.emplace_back(*rim, kSphereLayer, xy_[2 * i], xy_[2 * i + 1]);
    }
}

void SampleChainBuilder::setCursorFrame(uint32_t frame) {
    if (cursor_)
        if (const TextureFrame* f = anyFrame(kCursorMouse, frame))
            cursor_->setFrame(*f);
}

void SampleChainBuilder::sendCursor(uint32_t point) {
    const uint32_t count = uint32_t(xy_.size() / 2);
    if (count == 0)
        return;
    point = std::min(point, count - 1);
    targetX_ = xy_[2 * point];
    targetY_ = xy_[2 * point + 1];
    cursorMoving_ = true;
}

void SampleChainBuilder::stepCursor(float dt) {
    if (!cursorMoving_)
        return;
    const float dx = targetX_ - cursorX_, dy = targetY_ - cursorY_;
    const float distance = std::hypot(dx, dy);
    const float step = kCursorSpeed * dt;
    // Snaps to the target when this frame's step would reach or pass it. A distance of 0 also ends
    // here, so the divisions below never see zero.
    if (distance <= step) {
        cursorX_ = targetX_;
        cursorY_ = targetY_;
        cursorMoving_ = false;
        onCursorArrived();
        return;
    }
    cursorX_ += dx / distance * step;
    cursorY_ += dy / distance * step;
}

void SampleChainBuilder::onCursorArrived() {
    if (drag_) {
        if (chained_ == 0)
            setCursorFrame(1);
        ++chained_;
        phaseCountdown_ = 0.5f;
    } else {
        setCursorFrame(0);
        stepCountdown_ = 1.0f;
        phaseCountdown_ = 2.0f;
    }
}

// The order matters: the explosion takes the old colour_, while the appearance and the new
// spheres, made later, take the one set here; colour 6 wraps to 0. The rims are copied into
// flights_ at rest and dropped from rimSprites_, so they fly off while the spheres burst.
void SampleChainBuilder::startExplosion() {
    explosion_ = oneShot(kExplode, colour_, float(setting(Setting::spheres_explode_FPS)));
    explosionLast_ = false;
    if (rims_) {
        for (const Sprite2D& rim : rimSprites_)
            flights_.push_back(Flight{rim, 0.0f, 0.0f});
        rimSprites_.clear();
    }
    const bool wasDrag = drag_;
    drag_ = !drag_;
    colour_ = (colour_ + 1) % kColours;
    if (wasDrag)
        stepCountdown_ = kNone;
}

void SampleChainBuilder::drawAt(Sprite2D& sprite, uint32_t point) {
    sprite.setPosition(xy_[2 * point], xy_[2 * point + 1]);
    sprite.rebuildPositions();
    sprite.submit();
}

// Returns true only on a call after the one that first found the last frame, so that frame is
// drawn before the caller drops the animation. The caller must clear lastShown whenever it starts
// a new one.
bool SampleChainBuilder::playOnce(AnimatedSprite2D& animation, float dt, bool& lastShown) {
    animation.update(dt);
    const FrameSequence& seq = animation.sequence();
    if (seq.count == 0 || seq.index + 1 >= seq.count) {
        if (lastShown)
            return true;
        lastShown = true;
    }
    return false;
}

void SampleChainBuilder::draw(float dt) {
    const uint32_t count = uint32_t(xy_.size() / 2);
    drawChain(count);
    drawSpheres();
    flyRims(dt);
    playExplosion(dt, count);
    playAppearance(dt, count);
    // Has to run before stepPhase: when one long frame ends both clocks, the other order would let
    // stepPhase clear a full chain outside drag mode without exploding it.
    stepChain(dt, count);
    stepPhase(dt, count);
    drawCursor(dt);
}

// Marks under the chained spheres and the links between them.
void SampleChainBuilder::drawChain(uint32_t count) {
    for (uint32_t i = 0; i < std::min(chained_, count); ++i) {
        if (mark_)
            drawAt(*mark_, i);
        if (i + 1 < chained_ && i < linkEnds_.size())
            for (uint32_t p = i ? linkEnds_[i - 1] : 0; p < linkEnds_[i]; ++p)
                linkPieces_[p].submit();
    }
}

// The spheres and their rims.
void SampleChainBuilder::drawSpheres() {
    if (!hidden_) {
        for (const Sprite2D& s : spheres_)
            s.submit();
        for (const Sprite2D& r : rimSprites_)
            r.submit();
    }
}

// The rims flying off to the panel; a rim that arrives is gone.
void SampleChainBuilder::flyRims(float dt) {
    // Erasing moves the next flight into slot i, so i advances only when the rim stays.
    for (size_t i = 0; i < flights_.size();) {
        Flight& f = flights_[i];
        const float dx = kRimTargetX - f.sprite.x(), dy = kRimTargetY - f.sprite.y();
        const float d = std::hypot(dx, dy);
        if (d < kRimLandDistance) {
            flights_.erase(flights_.begin() + ptrdiff_t(i));
            continue;
        }
        // Speed builds up from frame to frame: from rest, a frame of 0.1 s gives 140 px per second
        // and a move of 14 px. d is at least kRimLandDistance here, so the division never meets
        // zero.
        f.vx += dx / d * kRimAcceleration * dt;
        f.vy += dy / d * kRimAcceleration * dt;
        f.sprite.move(f.vx * dt, f.vy * dt);
        f.sprite.submit();
        ++i;
    }
}

// The explosion hides the spheres and starts their return.
void SampleChainBuilder::playExplosion(float dt, uint32_t count) {
    if (explosion_) {
        const bool done = playOnce(*explosion_, dt, explosionLast_);
        const uint32_t frame = explosion_->sequence().index;
        for (uint32_t i = 0; i < count; ++i)
            drawAt(*explosion_, i);
        if (frame >= disappearFrame_)
            hidden_ = true;
        if (frame >= appearFrame_ && !appearance_) {
            appearance_ = oneShot(kAppear, colour_, float(setting(Setting::spheres_appear_FPS)));
            appearanceLast_ = false;
        }
        if (done)
            explosion_.reset();
    }
}

// The appearance brings the spheres back in the new colour.
void SampleChainBuilder::playAppearance(float dt, uint32_t count) {
    if (appearance_) {
        const bool done = playOnce(*appearance_, dt, appearanceLast_);
        const uint32_t frame = appearance_->sequence().index;
        for (uint32_t i = 0; i < count; ++i)
            drawAt(*appearance_, i);
        // The test on hidden_ lets this happen once per explosion: the spheres are remade in the
        // new colour and shown again while the animation still plays over them.
        if (hidden_ && frame >= recolourFrame_) {
            makeSpheres();
            hidden_ = false;
        }
        if (done) {
            appearance_.reset();
            // Catches a recolourFrame_ beyond the animation's end, such as 30 for 20 frames; the
            // spheres would otherwise stay hidden.
            if (hidden_) {
                makeSpheres();
                hidden_ = false;
            }
        }
    }
}

// The next sphere joins the chain.
void SampleChainBuilder::stepChain(float dt, uint32_t count) {
    if (stepCountdown_ != kNone) {
        stepCountdown_ -= dt;
        if (stepCountdown_ < 0.0f) {
            ++chained_;
            stepCountdown_ = kNone;
            // A full chain stands for 2 seconds, then the next expiry raises chained_ past count
            // and explodes it. The other clock gets 3 seconds, so the cursor sets off about a
            // second after the explosion, by then in drag mode.
            if (chained_ == count) {
                stepCountdown_ = 2.0f;
                phaseCountdown_ = 3.0f;
            } else if (chained_ > count) {
                chained_ = 0;
                startExplosion();
            }
        }
    }
}

// The cursor moves on.
void SampleChainBuilder::stepPhase(float dt, uint32_t count) {
    if (phaseCountdown_ != kNone) {
        phaseCountdown_ -= dt;
        if (phaseCountdown_ < 0.0f) {
            phaseCountdown_ = kNone;
            if (!drag_ || chained_ == 0)
                setCursorFrame(0);
            // This is how a drag ends, as its last sphere joins on the cursor's arrival; stepChain
            // ends the other mode. With chained_ back at 0, the cursor is sent to the first point.
            if (chained_ == count) {
                chained_ = 0;
                if (drag_) {
                    setCursorFrame(0);
                    startExplosion();
                }
            }
            sendCursor(chained_);
        }
    }
}

// The cursor, its top-left corner on the point.
void SampleChainBuilder::drawCursor(float dt) {
    stepCursor(dt);
    if (cursorShadow_) {
        // The sprite is placed by its centre: a 32 by 32 picture for the point (100, 50) goes to
        // (116, 66).
        cursorShadow_->setPosition(cursorX_ + cursorShadow_->halfWidth(),
                                   cursorY_ + cursorShadow_->halfHeight());
        cursorShadow_->rebuildPositions();
        cursorShadow_->submit();
    }
    if (cursor_) {
        cursor_->setPosition(cursorX_ + cursor_->halfWidth(), cursorY_ + cursor_->halfHeight());
        cursor_->rebuildPositions();
        cursor_->submit();
    }
}

} // namespace lv
