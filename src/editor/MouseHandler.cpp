/*
 * Turns mouse and key events into changes of the level board, and converts board items to and from
 * clipboard bytes. The select tool keeps a list of raw item pointers, filled by clicks, bands,
 * keys and pastes, and its edit commands work through that list. The placing tools share one
 * cycle: mouse moves carry a ghost sprite, releasing the left button places at the ghost's
 * position and releasing the right one reverts there. Because the list holds pointers the board
 * can delete, an item has to leave the list, or be replaced in it, whenever it is removed from the
 * board.
 */
#include "editor/MouseHandler.h"

#include "board/Ball.h"
#include "board/Barrier.h"
#include "board/BoardCanvas.h"
#include "board/BoardTypes.h"
#include "board/Bonus.h"
#include "board/InvBarrier.h"
#include "data/GameSettings.h"
#include "editor/EditorCanvas.h"
#include "platform/VirtualKeys.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace lv {

namespace {

// Copies the value's bytes in the host's own order. The width written is that of T, so get must be
// called with the same type at the same place.
template <class T> void put(std::vector<uint8_t>& out, T v) {
    uint8_t b[sizeof(T)];
    std::memcpy(b, &v, sizeof(T));
    out.insert(out.end(), b, b + sizeof(T));
}

template <class T> bool get(const std::vector<uint8_t>& in, size_t& pos, T& v) {
    // If pos were past the end, the subtraction would wrap to a huge number; the second test
    // catches that case. On failure neither pos nor v changes.
    if (in.size() - pos < sizeof(T) || pos > in.size())
        return false;
    std::memcpy(&v, in.data() + pos, sizeof(T));
    pos += sizeof(T);
    return true;
}

float dist2(float ax, float ay, float bx, float by) {
    return (ax - bx) * (ax - bx) + (ay - by) * (ay - by);
}

// True when a circle of radius r at (x, y) comes too close to a sphere (r + its
// radius) or, with checkObstacles, to an obstacle centre (r + 15).
bool crowded(const SceneManager& board, float x, float y, float r, bool checkObstacles) {
    // Sphere slots can be empty, hence the null test. The obstacle lists below are read without
    // one.
    for (const Ball* b : board.slots()) {
        if (!b)
            continue;
        const float d = r + b->radius();
        // Squared distances avoid a square root. The comparison is strict, so touching is allowed:
        // two spheres of radius 18.5 may stand exactly 37 apart.
        if (dist2(x, y, b->x(), b->y()) < d * d)
            return true;
    }
    if (!checkObstacles)
        return false;
    const float d = r + kObstacleReach;
    for (const Barrier* b : board.barriers())
        if (dist2(x, y, b->x(), b->y()) < d * d)
            return true;
    for (const InvBarrier* b : board.invBarriers())
        if (dist2(x, y, b->x(), b->y()) < d * d)
            return true;
    return false;
}

int truncated(float v) {
    return int(std::trunc(v));
}

int itemRadius(const Entity* e) {
    return e->kind() == EntityBall ? truncated(e->radius()) : int(kObstacleReach);
}

} // namespace

float editorBallRadius(uint32_t size) {
    static constexpr float kRadii[3] = {18.5f, 22.5f, 27.0f};
    // Sizes above 2 use the largest radius, which keeps the index inside the table.
    return kRadii[std::min(size, 2u)];
}

// ---- clipboard ---------------------------------------------------------------

std::vector<uint8_t> buildClipboard(const std::vector<Entity*>& items) {
    std::vector<uint8_t> out;
    uint32_t n = 0, m = 0, k = 0;
    for (const Entity* e : items)
        (e->kind() == EntityBall ? n : e->kind() == EntityBarrier ? m : k) += 1;
    // The 12 bytes are the three counts. A sphere takes seven 4-byte fields and one flag byte, 29
    // in all; an obstacle takes 12 and an indestructible one 8. Two spheres and one obstacle make
    // 12 + 58 + 12 = 82 bytes.
    out.reserve(12 + 29 * size_t(n) + 12 * size_t(m) + 8 * size_t(k));
    put(out, n);
    for (const Entity* e : items) {
        if (e->kind() != EntityBall)
            continue;
        const auto* b = static_cast<const Ball*>(e);
        put(out, b->x());
        put(out, b->y());
        put(out, b->size());
        // This fills the record's reserved field, so that the order matches what the paste reads.
        put(out, uint32_t(0));
        put(out, b->colour());
        put(out, b->rim());
        // The low half of the tag is the bonus kind and the high half its lifetime tag. A low half
        // of 0xFFFF means no bonus.
        uint32_t tag = 0xFFFFu;
        if (const Bonus* bonus = b->bonus())
            tag = uint32_t(bonus->kind()) | (uint32_t(bonus->lifetimeTag()) << 16);
        put(out, tag);
        put(out, uint8_t(b->frozen() || b->isFullyFrozen() ? 1 : 0));
    }
    put(out, m);
    for (const Entity* e : items) {
        if (e->kind() != EntityBarrier)
            continue;
        const auto* b = static_cast<const Barrier*>(e);
        put(out, b->type());
        put(out, b->x());
        put(out, b->y());
    }
    put(out, k);
    for (const Entity* e : items) {
        if (e->kind() != EntityInvBarrier)
            continue;
        put(out, e->x());
        put(out, e->y());
    }
    return out;
}

// Reads the three groups in the order buildClipboard wrote them. Input that ends early stops the
// paste, but items already created stay on the board and are returned, so the caller can still
// select them. Positions are used as stored, with no test for crowding.
std::vector<Entity*> pasteClipboardInto(SceneManager& board, const std::vector<uint8_t>& bytes) {
    std::vector<Entity*> added;
    size_t pos = 0;
    uint32_t n = 0;
    if (!get(bytes, pos, n))
        return added;
    for (uint32_t i = 0; i < n; ++i) {
        BallRecord r;
        uint32_t tag = 0;
        uint8_t frozen = 0;
        if (!get(bytes, pos, r.x) || !get(bytes, pos, r.y) || !get(bytes, pos, r.size) ||
            !get(bytes, pos, r.reserved) || !get(bytes, pos, r.colour) || !get(bytes, pos, r.rim) ||
            !get(bytes, pos, tag) || !get(bytes, pos, frozen))
            return added;
        // The colour may have been copied when the board allowed more colours. The whole entry has
        // been read by now, so skipping it leaves pos at the next sphere.
        if (r.colour != kRandomColour && r.colour >= board.colourCount())
            continue;
        // The sphere is created without a rim and given its rim through setRim, the same call the
        // rim tool uses.
        const uint32_t rim = r.rim;
        r.rim = RimNone;
        r.reserved = 0;
        Ball* b = board.addBallForEdit(r);
        b->setRim(rim);
        const uint16_t kind = uint16_t(tag & 0xFFFFu);
        // createBonus may return nothing; the sphere is then kept without a bonus.
        if (kind != 0xFFFFu)
            if (auto bonus = createBonus(*b, BallBonusTag{kind, uint16_t(tag >> 16)}))
                b->attachBonus(std::move(bonus));
        if (frozen == 1)
            b->freezeNow();
        added.push_back(b);
    }
    uint32_t m = 0;
    if (!get(bytes, pos, m))
        return added;
    for (uint32_t i = 0; i < m; ++i) {
        uint32_t type = 0;
        float x = 0, y = 0;
        if (!get(bytes, pos, type) || !get(bytes, pos, x) || !get(bytes, pos, y))
            return added;
        added.push_back(board.addBarrier(std::min(type, 2u), x, y));
    }
    uint32_t k = 0;
    if (!get(bytes, pos, k))
        return added;
    for (uint32_t i = 0; i < k; ++i) {
        float x = 0, y = 0;
        if (!get(bytes, pos, x) || !get(bytes, pos, y))
            return added;
        added.push_back(board.addInvBarrier(x, y));
    }
    return added;
}

// ---- select tool -------------------------------------------------------------

Entity* DefaultMouseHandler::itemAt(const SceneManager& board, int x, int y) {
    if (Ball* b = board.findBallContaining(float(x), float(y)))
        return b;
    if (Barrier* b = board.findBarrierAt(float(x), float(y)))
        return b;
    return board.findInvBarrierAt(float(x), float(y));
}

bool DefaultMouseHandler::selected(const Entity* item) const {
    return std::find(selection_.begin(), selection_.end(), item) != selection_.end();
}

// Removes the item if it is listed and appends it if not, so the list holds no duplicates and its
// front is the item selected longest ago.
void DefaultMouseHandler::toggle(Entity* item) {
    auto it = std::find(selection_.begin(), selection_.end(), item);
    if (it != selection_.end())
        selection_.erase(it);
    else
        selection_.push_back(item);
}

// Starts a band of zero size at the pointer. With Ctrl held the old selection survives, and the
// release then toggles items against it.
void DefaultMouseHandler::onLButtonDown(int x, int y) {
    if (!host_.keyHeld(VK_CONTROL))
        selection_.clear();
    anchor_[0] = corner_[0] = x;
    anchor_[1] = corner_[1] = y;
    mode_ = 1;
}

void DefaultMouseHandler::onMouseMove(int x, int y) {
    if (mode_ == 1) {
        corner_[0] = x;
        corner_[1] = y;
    } else if (mode_ == 2) {
        // The anchor moves along with the pointer, so each event adds just the latest step. From
        // 100 to 104 and then 110 the items move by 4 and 6, 10 in all; with a fixed anchor they
        // would move by 4 and 10.
        const float dx = float(x - anchor_[0]), dy = float(y - anchor_[1]);
        for (Entity* e : selection_)
            e->moveBy(dx, dy);
        anchor_[0] = x;
        anchor_[1] = y;
    }
}

// Finishes a band in two stages: items the band overlaps are toggled, then Shift widens the
// selection to similar items. A release in any other mode just returns the tool to idle.
void DefaultMouseHandler::onLButtonUp(int x, int y) {
    if (mode_ != 1) {
        mode_ = 0;
        return;
    }
    mode_ = 0;
    const int l = std::min(anchor_[0], corner_[0]), r = std::max(anchor_[0], corner_[0]);
    const int t = std::min(anchor_[1], corner_[1]), b = std::max(anchor_[1], corner_[1]);
    auto overlaps = [&](const Entity* e) {
        const int cx = truncated(e->x()), cy = truncated(e->y()), rad = itemRadius(e);
        // Items count by their bounding square, and a plain click is a band with no extent. A
        // sphere of radius 18.5 centred at x = 100 uses 18, so a click from 83 to 117 reaches it
        // horizontally. The strict tests leave out edges that merely touch.
        return l < cx + rad && t < cy + rad && cx - rad < r && cy - rad < b;
    };
    for (Ball* e : board_.slots())
        if (e && overlaps(e))
            toggle(e);
    for (Barrier* e : board_.barriers())
        if (overlaps(e))
            toggle(e);
    for (InvBarrier* e : board_.invBarriers())
        if (overlaps(e))
            toggle(e);

    // This looks for the example item that the Shift step copies from. With none under the
    // pointer, the front of the selection serves, provided the selected items share one kind and,
    // for spheres, one colour.
    Entity* h = itemAt(board_, x, y);
    if (!h) {
        if (selection_.empty())
            return;
        const Entity* first = selection_.front();
        bool uniform = true;
        for (const Entity* e : selection_) {
            if (e->kind() != first->kind())
                uniform = false;
            else if (e->kind() == EntityBall &&
                     static_cast<const Ball*>(e)->colour() != static_cast<const Ball*>(first)->colour())
                uniform = false;
        }
        if (!uniform)
            return;
        h = selection_.front();
    }
    if (!host_.keyHeld(VK_SHIFT))
        return;
    if (h->kind() == EntityBall) {
        const uint32_t c = static_cast<Ball*>(h)->colour();
        // The selected test keeps items from being listed twice; a second entry would make a drag
        // move the item twice per step.
        for (Ball* e : board_.slots())
            if (e && e->colour() == c && !selected(e))
                selection_.push_back(e);
    } else if (h->kind() == EntityBarrier) {
        const uint32_t type = static_cast<Barrier*>(h)->type();
        for (Barrier* e : board_.barriers())
            if (e->type() == type && !selected(e))
                selection_.push_back(e);
    } else {
        for (InvBarrier* e : board_.invBarriers())
            if (!selected(e))
                selection_.push_back(e);
    }
}

// Pressing on a selected item keeps the whole group for dragging. Pressing on another item makes
// it the sole selection first, and pressing on empty board clears the list and starts no drag. A
// band in progress is dropped in each case.
void DefaultMouseHandler::onRButtonDown(int x, int y) {
    mode_ = 0;
    Entity* h = itemAt(board_, x, y);
    if (!h) {
        selection_.clear();
        return;
    }
    if (!selected(h)) {
        selection_.clear();
        selection_.push_back(h);
    }
    mode_ = 2;
    anchor_[0] = x;
    anchor_[1] = y;
}

void DefaultMouseHandler::onRButtonUp(int, int) {
    mode_ = 0;
}

void DefaultMouseHandler::onKeyDown(uint32_t key) {
    // With Ctrl held the function returns from this block whatever the key, so Delete and F3 do
    // nothing then. The letter cases work because virtual key codes for letters equal their
    // capital ASCII codes.
    if (host_.keyHeld(VK_CONTROL)) {
        switch (key) {
        case 'A':
            selectAll();
            break;
        case 'C':
            copySelection();
            break;
        case 'V':
            pasteClipboard();
            break;
        case 'X':
            copySelection();
            deleteSelection();
            break;
        default:
            break;
        }
        return;
    }
    if (key == VK_DELETE)
        deleteSelection();
    else if (key == VK_F3)
        showRadii_ = !showRadii_;
}

Point2 DefaultMouseHandler::getPosition() const {
    int x = 0, y = 0;
    host_.pointer(x, y);
    // The pointer may be outside the board, so the position is held to 0 to 650 across and 0 to
    // 600 down.
    return {float(std::clamp(x, 0, 650)), float(std::clamp(y, 0, 600))};
}

void DefaultMouseHandler::selectAll() {
    selection_.clear();
    for (Ball* b : board_.slots())
        if (b)
            selection_.push_back(b);
    for (Barrier* b : board_.barriers())
        selection_.push_back(b);
    for (InvBarrier* b : board_.invBarriers())
        selection_.push_back(b);
}

// Replaces the clipboard even when nothing is selected; the result is then 12 bytes holding three
// zero counts, which pastes as nothing.
void DefaultMouseHandler::copySelection() {
    host_.clipboard() = buildClipboard(selection_);
}

void DefaultMouseHandler::pasteClipboard() {
    const std::vector<uint8_t>& bytes = host_.clipboard();
    if (bytes.empty())
        return;
    // Pasted items join the current selection. They lie at their copied positions, so after
    // copying and pasting at once, old and new items are selected together.
    for (Entity* e : pasteClipboardInto(board_, bytes))
        selection_.push_back(e);
}

void DefaultMouseHandler::deleteSelection() {
    // The list goes first, so that no step below sees an item already deleted.
    std::vector<Entity*> doomed;
    doomed.swap(selection_);
    for (Entity* e : doomed)
        board_.removeItem(e);
}

// Repainting goes through the board, while the rim and freeze commands call the sphere directly.
// Obstacles in the selection are skipped.
void DefaultMouseHandler::recolourSelection(uint32_t colour) {
    for (Entity* e : selection_)
        if (e->kind() == EntityBall)
            board_.repaint(*static_cast<Ball*>(e), colour);
}

void DefaultMouseHandler::setRimOnSelection(uint32_t rim) {
    for (Entity* e : selection_)
        if (e->kind() == EntityBall)
            static_cast<Ball*>(e)->setRim(rim);
}

void DefaultMouseHandler::setObstacleKindOnSelection(uint32_t kind) {
    // The loop variable is a reference to the list's own pointer, so the assignment at the end
    // changes the selection itself.
    for (Entity*& e : selection_) {
        if (e->kind() == EntityBall)
            continue;
        // The position is copied first because the item is removed before its replacement is
        // created.
        const float x = e->x(), y = e->y();
        Entity* replacement = nullptr;
        // Kind 2 stands for the indestructible obstacle, which is a class of its own; other kinds
        // become the type of an ordinary one. An item that already matches is left alone, so its
        // pointer stays the same.
        if (kind == 2) {
            if (e->kind() != EntityBarrier)
                continue;
            board_.removeItem(e);
            replacement = board_.addInvBarrier(x, y);
        } else {
            if (e->kind() == EntityBarrier && static_cast<Barrier*>(e)->type() == kind)
                continue;
            board_.removeItem(e);
            replacement = board_.addBarrier(kind, x, y);
        }
        // The new item takes the old one's place; the old pointer is gone at once.
        e = replacement;
    }
}

void DefaultMouseHandler::freezeSelection() {
    // Spheres already frozen are passed over, so freezeNow is not called on them again.
    for (Entity* e : selection_)
        if (e->kind() == EntityBall && !static_cast<Ball*>(e)->frozen())
            static_cast<Ball*>(e)->freezeNow();
}

void DefaultMouseHandler::drawGdi(EditorCanvas& canvas) {
    if (mode_ == 1) {
        const int l = std::min(anchor_[0], corner_[0]), r = std::max(anchor_[0], corner_[0]);
        const int t = std::min(anchor_[1], corner_[1]), b = std::max(anchor_[1], corner_[1]);
        canvas.frameRect(l, t, r, b, CanvasBrush::solid(rgb(240, 240, 0)));
    }
    if (!selection_.empty()) {
        canvas.save();
        canvas.setPen(CanvasPen::none());
        canvas.setBrush(CanvasBrush::checker());
        // The first pass combines by AND, where white leaves a pixel as it is; the second by OR,
        // where black does. The background colour is the neutral one in both passes, so the board
        // shows through those cells of the checker while the text colour marks the others.
        for (int pass = 0; pass < 2; ++pass) {
            canvas.setRop(pass == 0 ? CanvasRop::MaskPen : CanvasRop::MergePen);
            canvas.setBackgroundColour(pass == 0 ? 0xFFFFFF : 0x000000);
            canvas.setTextColour(pass == 0 ? 0x000000 : 0xFFFFFF);
            for (const Entity* e : selection_) {
                const int cx = truncated(e->x()) + 1, cy = truncated(e->y()) + 1;
                const int rad = (e->kind() == EntityBall ? truncated(e->radius()) : int(kObstacleReach)) + 1;
                canvas.ellipse(cx - rad, cy - rad, cx + rad, cy + rad);
            }
        }
        canvas.restore();
    }
    if (!showRadii_)
        return;
    // Save and restore keep the hollow brush and the pens below from leaking into later drawing.
    canvas.save();
    canvas.setBrush(CanvasBrush::hollow());
    auto circle = [&](int cx, int cy, int r) { canvas.ellipse(cx - r, cy - r, cx + r, cy + r); };
    for (const Entity* e : selection_) {
        if (e->kind() != EntityBall)
            continue;
        const int cx = truncated(e->x()) + 1, cy = truncated(e->y()) + 1;
        canvas.setPen(CanvasPen::solid(rgb(255, 255, 0), 2));
        circle(cx, cy, setting(Setting::Wave));
        canvas.setPen(CanvasPen::solid(rgb(255, 0, 0), 2));
        circle(cx, cy, setting(Setting::ExplosionRadius));
        // The big radius is drawn as two rings, 2 inside and 2 outside the value, which tells it
        // from the single ring of the normal radius. A setting of 100 gives rings at 98 and 102.
        circle(cx, cy, setting(Setting::ExplosionRadiusBig) - 2);
        circle(cx, cy, setting(Setting::ExplosionRadiusBig) + 2);
        canvas.setPen(CanvasPen::solid(rgb(0, 255, 0), 2));
        circle(cx, cy, setting(Setting::ColorSpreadRadius));
        circle(cx, cy, setting(Setting::ColorSpreadRadiusBig) - 2);
        circle(cx, cy, setting(Setting::ColorSpreadRadiusBig) + 2);
    }
    canvas.restore();
}

// ---- placing tools -------------------------------------------------------------

void EditorEntity::onLButtonUp(int, int) {
    // Placing needs a press this tool has seen, so a tool that takes over in the middle of a click
    // does not place on the release. The item goes where the ghost is; the release coordinates are
    // ignored. A refusal from place is answered with a beep.
    if (pressed_ && !place())
        host_.beep();
    pressed_ = false;
}

void EditorEntity::onMouseMove(int x, int y) {
    ghost_.x = float(x);
    ghost_.y = float(y);
}

// Gives the ghost a position before the first mouse move. Placing and reverting both read it from
// there.
void EditorEntity::attach(Point2 position) {
    ghost_.x = position.x;
    ghost_.y = position.y;
}

void EditorEntity::drawSprites(BoardCanvas& canvas) {
    canvas.sprite(ghost_);
}

// The size and colour are limited before refreshGhost runs, since it uses the size as an index and
// the colour as a factor.
EditorEntity_Ball::EditorEntity_Ball(SceneManager& board, ToolHost& host, uint32_t size, uint32_t colour)
    : EditorEntity(board, host), size_(std::min(size, 2u)), colour_(std::min(colour, kRandomColour)) {
    ghost_.layer = LayerSphere;
    refreshGhost();
}

void EditorEntity_Ball::refreshGhost() {
    if (colour_ == kRandomColour) {
        ghost_.resource = art::kRandomSphere + int32_t(size_);
        ghost_.frame = 0;
    } else {
        ghost_.resource = art::kSpheres + int32_t(size_);
        // Each colour owns a run of frames whose length depends on the size. With 10 frames per
        // colour, colour 3 starts at frame 30.
        ghost_.frame = colour_ * board_.environment().art.sphereFrames[size_];
    }
}

void EditorEntity_Ball::setSize(uint32_t size) {
    // The ghost must be refreshed because both its resource and its frame depend on the size.
    size_ = std::min(size, 2u);
    refreshGhost();
}

bool EditorEntity_Ball::place() {
    const float r = editorBallRadius(size_);
    const float x = ghost_.x, y = ghost_.y;
    // The whole circle must lie on the board. For radius 18.5, x may run from 18.5 to 631.5 and y
    // from 18.5 to 581.5, limits included.
    if (x - r < 0.0f || y - r < 0.0f || x + r > 650.0f || y + r > 600.0f)
        return false;
    if (crowded(board_, x, y, r, true))
        return false;
    BallRecord rec;
    rec.x = x;
    rec.y = y;
    rec.size = size_;
    rec.colour = colour_;
    rec.rim = RimNone;
    board_.addBallForEdit(rec);
    return true;
}

// Removal goes by the ghost's position, so the tool keeps no record of what it placed.
void EditorEntity_Ball::revert() {
    board_.removeAt(ghost_.x, ghost_.y);
}

// The random colour is exempt because it is not an index into the board's colours. With a count of
// 5, colours 0 to 4 stay valid and 5 gives the tool up.
void EditorEntity_Ball::reset() {
    // A colour the board no longer allows: back to selecting, once this call is over.
    if (colour_ != kRandomColour && colour_ >= board_.colourCount())
        host_.requestSelectTool();
}

EditorEntity_Rim::EditorEntity_Rim(SceneManager& board, ToolHost& host, uint32_t rim)
    : EditorEntity(board, host), rim_(rim == RimGold ? RimGold : RimSilver) {
    ghost_.resource = art::kRims;
    // The silver frames begin kColourCount frames after the gold ones in the same resource.
    ghost_.frame = rim_ == RimGold ? 0u : kColourCount;
    ghost_.layer = LayerRim;
}

bool EditorEntity_Rim::place() {
    Ball* b = board_.findBallContaining(ghost_.x, ghost_.y);
    if (!b)
        return false;
    b->setRim(rim_);
    return true;
}

void EditorEntity_Rim::revert() {
    if (Ball* b = board_.findBallContaining(ghost_.x, ghost_.y); b && b->rim() != RimNone)
        b->setRim(RimNone);
}

EditorEntity_Barrier::EditorEntity_Barrier(SceneManager& board, ToolHost& host, uint32_t kind)
    : EditorEntity(board, host), kind_(std::min(kind, 2u)) {
    // The resource numbers do not follow the kinds: kinds 0 and 1 use obstacle pictures 1 and 2,
    // and the indestructible kind 2 uses picture 0.
    ghost_.resource = kind_ == 0 ? art::kObstacle1 : kind_ == 1 ? art::kObstacle2 : art::kObstacle0;
    ghost_.frame = 0;
    ghost_.layer = LayerSphere;
}

bool EditorEntity_Barrier::place() {
    // The last argument limits the test to spheres, so obstacles may overlap one another. Against
    // a sphere of radius 22.5 the centres must be at least 37.5 apart.
    if (crowded(board_, ghost_.x, ghost_.y, kObstacleReach, false))
        return false;
    if (kind_ == 2)
        board_.addInvBarrier(ghost_.x, ghost_.y);
    else
        board_.addBarrier(kind_, ghost_.x, ghost_.y);
    return true;
}

void EditorEntity_Barrier::revert() {
    board_.removeAt(ghost_.x, ghost_.y);
}

EditorEntity_Bonus::EditorEntity_Bonus(SceneManager& board, ToolHost& host, uint32_t kind)
    : EditorEntity(board, host), kind_(std::min(kind, uint32_t(BonusMagicSphere))) {
    if (kind_ == BonusMagicSphere) {
        ghost_.resource = art::kBonusSphere;
        ghost_.frame = 0;
    } else {
        ghost_.resource = art::kBonuses;
        ghost_.frame = kind_ * board_.environment().art.bonusFrames;
    }
    ghost_.layer = LayerBonus;
}

bool EditorEntity_Bonus::place() {
    Ball* b = board_.findBallContaining(ghost_.x, ghost_.y);
    if (!b)
        return false;
    // The bonus is created for this sphere with a lifetime tag of 0. If none can be made, the
    // sphere is left untouched and the refusal leads to the beep.
    auto bonus = createBonus(*b, BallBonusTag{uint16_t(kind_), 0});
    if (!bonus)
        return false;
    b->attachBonus(std::move(bonus));
    return true;
}

void EditorEntity_Bonus::revert() {
    if (Ball* b = board_.findBallContaining(ghost_.x, ghost_.y))
        b->deleteBonus();
}

EditorEntity_Freeze::EditorEntity_Freeze(SceneManager& board, ToolHost& host) : EditorEntity(board, host) {
    ghost_.resource = art::kFreezeAppear;
    const uint32_t frames = board_.environment().art.freezeAppearFrames[0];
    // The ghost shows the last frame of the appearing animation, so 12 frames give frame 11. The
    // test for zero keeps the unsigned subtraction from wrapping.
    ghost_.frame = frames ? frames - 1 : 0;
    ghost_.layer = LayerObstacle;
}

bool EditorEntity_Freeze::place() {
    Ball* b = board_.findBallContaining(ghost_.x, ghost_.y);
    if (!b)
        return false;
    // A sphere that is already frozen counts as success, so clicking it again changes nothing and
    // does not beep.
    if (!b->frozen())
        b->freezeNow();
    return true;
}

void EditorEntity_Freeze::revert() {
    if (Ball* b = board_.findBallContaining(ghost_.x, ghost_.y))
        b->unfreeze(false);
}

} // namespace lv
