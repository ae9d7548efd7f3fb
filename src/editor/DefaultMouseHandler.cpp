/*
 * Turns mouse and key events into a list of selected spheres and obstacles, and into edits on the
 * items in that list. A left press opens a band whose release toggles what it touches; a right
 * press picks an item and drags the whole selection. mode_ tells which gesture is running, and
 * anchor_ holds the band's start or, during a drag, the last pointer position. The selection holds
 * bare pointers to board items, so whatever removes an item must drop or replace its pointer in
 * the same step.
 */
#include "editor/DefaultMouseHandler.h"

#include "board/Ball.h"
#include "board/Barrier.h"
#include "board/InvBarrier.h"
#include "data/GameSettings.h"
#include "editor/EditorCanvas.h"
#include "editor/EditorClipboard.h"
#include "editor/EditorReach.h"
#include "platform/VirtualKeys.h"

#include <algorithm>
#include <cmath>

namespace lv {

namespace {

// Cuts toward zero, so 99.8 becomes 99; the band test and the highlight share this rounding and
// agree on where an item lies.
int truncated(float v) {
    return int(std::trunc(v));
}

// A sphere brings its own radius, while both kinds of obstacle use the fixed kObstacleReach.
int itemRadius(const Entity* e) {
    return e->kind() == EntityBall ? truncated(e->radius()) : int(kObstacleReach);
}

} // namespace

Entity* DefaultMouseHandler::itemAt(const SceneManager& board, int x, int y) {
    if (Ball* b = board.findBallContaining(float(x), float(y)))
        return b;
    if (Barrier* b = board.findBarrierAt(float(x), float(y)))
        return b;
    // A null result means empty ground to both callers.
    return board.findInvBarrierAt(float(x), float(y));
}

bool DefaultMouseHandler::selected(const Entity* item) const {
    return std::find(selection_.begin(), selection_.end(), item) != selection_.end();
}

// Erasing keeps the order of the rest, which matters because onLButtonUp takes the front item as
// its reference.
void DefaultMouseHandler::toggle(Entity* item) {
    auto it = std::find(selection_.begin(), selection_.end(), item);
    if (it != selection_.end())
        selection_.erase(it);
    else
        selection_.push_back(item);
}

void DefaultMouseHandler::onLButtonDown(int x, int y) {
    // With Ctrl the old selection stays, so the release can add items to it or take some out
    // again.
    if (!host_.keyHeld(VK_CONTROL))
        selection_.clear();
    // Both corners start at the press point, so a plain click is a band of size zero. It still
    // hits: at x = 100, an item centred on 95 with radius 10 passes, as 100 < 105 and 85 < 100.
    anchor_[0] = corner_[0] = x;
    anchor_[1] = corner_[1] = y;
    mode_ = 1;
}

void DefaultMouseHandler::onMouseMove(int x, int y) {
    if (mode_ == 1) {
        corner_[0] = x;
        corner_[1] = y;
    } else if (mode_ == 2) {
        const float dx = float(x - anchor_[0]), dy = float(y - anchor_[1]);
        for (Entity* e : selection_)
            e->moveBy(dx, dy);
        // The anchor follows the pointer, so each move adds only the newest step. Going from 100
        // to 103 to 107 shifts by 3 and then 4; with a fixed anchor the second step would add 7.
        anchor_[0] = x;
        anchor_[1] = y;
    }
}

void DefaultMouseHandler::onLButtonUp(int x, int y) {
    // A right press during the band has already changed the mode, so this release only ends
    // whatever is running.
    if (mode_ != 1) {
        mode_ = 0;
        return;
    }
    mode_ = 0;
    // The band can be pulled in any direction, so its corners are sorted first.
    const int l = std::min(anchor_[0], corner_[0]), r = std::max(anchor_[0], corner_[0]);
    const int t = std::min(anchor_[1], corner_[1]), b = std::max(anchor_[1], corner_[1]);
    // Compares the item's bounding square, not its circle, with the band. Edges that merely meet
    // do not count: an item at 100 with radius 10 is missed by a band ending at 90.
    auto overlaps = [&](const Entity* e) {
        const int cx = truncated(e->x()), cy = truncated(e->y()), rad = itemRadius(e);
        return l < cx + rad && t < cy + rad && cx - rad < r && cy - rad < b;
    };
    // Slots can be null, hence the extra test here.
    for (Ball* e : board_.slots())
        if (e && overlaps(e))
            toggle(e);
    for (Barrier* e : board_.barriers())
        if (overlaps(e))
            toggle(e);
    for (InvBarrier* e : board_.invBarriers())
        if (overlaps(e))
            toggle(e);

    // From here on h is the model for the Shift extension. A release on empty ground borrows the
    // first selected item, but only if the whole selection has one kind and, for spheres, one
    // colour.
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
    // Adds everything like h: spheres by colour, obstacles by type, indestructible ones without
    // further test. The selected() check keeps entries unique, since an item listed twice would
    // move twice in a drag. If the band has just toggled h off, this puts it back.
    if (h->kind() == EntityBall) {
        const uint32_t c = static_cast<Ball*>(h)->colour();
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

void DefaultMouseHandler::onRButtonDown(int x, int y) {
    mode_ = 0;
    Entity* h = itemAt(board_, x, y);
    if (!h) {
        selection_.clear();
        return;
    }
    // Pressing an item outside the selection makes it the only one; pressing a selected item keeps
    // the group, so all of it is dragged.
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
    // While Ctrl is held no key reaches the plain commands below, so Ctrl+Delete does nothing.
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
            // The copy has to come first, because deleting empties the selection it reads.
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
    // Limits the pointer to x 0 to 650 and y 0 to 600; a pointer at x = 700 gives 650.
    return {float(std::clamp(x, 0, 650)), float(std::clamp(y, 0, 600))};
}

void DefaultMouseHandler::selectAll() {
    // Starting from an empty list makes a check for duplicates unnecessary.
    selection_.clear();
    for (Ball* b : board_.slots())
        if (b)
            selection_.push_back(b);
    for (Barrier* b : board_.barriers())
        selection_.push_back(b);
    for (InvBarrier* b : board_.invBarriers())
        selection_.push_back(b);
}

void DefaultMouseHandler::copySelection() {
    // An empty selection also replaces the clipboard, with three zero counts, and a later paste
    // then adds nothing.
    host_.clipboard() = buildClipboard(selection_);
}

void DefaultMouseHandler::pasteClipboard() {
    const std::vector<uint8_t>& bytes = host_.clipboard();
    if (bytes.empty())
        return;
    // Pasted items join the current selection instead of replacing it.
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
    // The loop variable refers to the list entry itself, so the replacement can be written back in
    // place. Kind 2 asks for an indestructible obstacle, other values are the type of an ordinary
    // one, and items that already match are left alone.
    for (Entity*& e : selection_) {
        if (e->kind() == EntityBall)
            continue;
        // The position is read before removeItem, after which the old item must not be touched.
        const float x = e->x(), y = e->y();
        Entity* replacement = nullptr;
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
        // The two passes turn the 0 bits of the checker white and leave the 1 bits as they were. A
        // pixel 0x336699 under a 0 bit is masked to black and then merged to white; under a 1 bit
        // it is masked with white and merged with black, which changes nothing.
        for (int pass = 0; pass < 2; ++pass) {
            canvas.setRop(pass == 0 ? CanvasRop::MaskPen : CanvasRop::MergePen);
            canvas.setBackgroundColour(pass == 0 ? 0xFFFFFF : 0x000000);
            canvas.setTextColour(pass == 0 ? 0x000000 : 0xFFFFFF);
            for (const Entity* e : selection_) {
                // The added ones make up for the pixel an ellipse without a pen loses at the right
                // and bottom. Centre 100 and radius 10 give the box 90 to 112, which fills 90 to
                // 110, even on both sides of 100.
                const int cx = truncated(e->x()) + 1, cy = truncated(e->y()) + 1;
                const int rad = (e->kind() == EntityBall ? truncated(e->radius()) : int(kObstacleReach)) + 1;
                canvas.ellipse(cx - rad, cy - rad, cx + rad, cy + rad);
            }
        }
        canvas.restore();
    }
    if (!showRadii_)
        return;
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
        // A big radius shows as two rings, 2 pixels inside and outside the value: 100 is drawn at
        // 98 and 102.
        circle(cx, cy, setting(Setting::ExplosionRadiusBig) - 2);
        circle(cx, cy, setting(Setting::ExplosionRadiusBig) + 2);
        canvas.setPen(CanvasPen::solid(rgb(0, 255, 0), 2));
        circle(cx, cy, setting(Setting::ColorSpreadRadius));
        circle(cx, cy, setting(Setting::ColorSpreadRadiusBig) - 2);
        circle(cx, cy, setting(Setting::ColorSpreadRadiusBig) + 2);
    }
    canvas.restore();
}

} // namespace lv
