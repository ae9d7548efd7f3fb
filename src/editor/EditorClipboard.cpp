/*
 * Packs selected board items into a flat block of bytes and rebuilds them from it. The block has
 * three sections, spheres, obstacles and indestructible obstacles, each a 32-bit count followed by
 * fixed-size records. Nothing in it describes its layout, so both functions must keep the same
 * fields, widths and order.
 */
#include "editor/EditorClipboard.h"

#include "board/Ball.h"
#include "board/Barrier.h"
#include "board/BoardTypes.h"
#include "board/Bonus.h"
#include "board/InvBarrier.h"
#include "board/SceneManager.h"

#include <algorithm>
#include <cstring>

namespace lv {

namespace {

// The argument's type sets how many bytes are written, which is why constants are cast at the
// call.
template <class T> void put(std::vector<uint8_t>& out, T v) {
    uint8_t b[sizeof(T)];
    std::memcpy(b, &v, sizeof(T));
    out.insert(out.end(), b, b + sizeof(T));
}

// On failure neither v nor pos changes. Copying bytes also copes with fields that are not aligned,
// as happens after a 29-byte sphere record.
template <class T> bool get(const std::vector<uint8_t>& in, size_t& pos, T& v) {
    if (in.size() - pos < sizeof(T) || pos > in.size())
        return false;
    std::memcpy(&v, in.data() + pos, sizeof(T));
    pos += sizeof(T);
    return true;
}

} // namespace

std::vector<uint8_t> buildClipboard(const std::vector<Entity*>& items) {
    std::vector<uint8_t> out;
    uint32_t n = 0, m = 0, k = 0;
    for (const Entity* e : items)
        (e->kind() == EntityBall ? n : e->kind() == EntityBarrier ? m : k) += 1;
    // Three counts, then 29, 12 and 8 bytes per item: one sphere, two obstacles and one
    // indestructible obstacle take 12 + 29 + 24 + 8 = 73.
    out.reserve(12 + 29 * size_t(n) + 12 * size_t(m) + 8 * size_t(k));
    put(out, n);
    for (const Entity* e : items) {
        if (e->kind() != EntityBall)
            continue;
        const auto* b = static_cast<const Ball*>(e);
        put(out, b->x());
        put(out, b->y());
        put(out, b->size());
        put(out, uint32_t(0));
        put(out, b->colour());
        put(out, b->rim());
        // The low half holds the bonus kind, the high half its lifetime tag: kind 3 with lifetime
        // 2 gives 0x00020003. A low half of 0xFFFF means no bonus.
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
        // A record cut short ends the paste, and the items added before it stay on the board.
        if (!get(bytes, pos, r.x) || !get(bytes, pos, r.y) || !get(bytes, pos, r.size) ||
            !get(bytes, pos, r.reserved) || !get(bytes, pos, r.colour) || !get(bytes, pos, r.rim) ||
            !get(bytes, pos, tag) || !get(bytes, pos, frozen))
            return added;
        // A colour this board lacks skips the sphere: with 5 colours, 5 is already out. The record
        // has been read in full, so the next one still starts at the right byte.
        if (r.colour != kRandomColour && r.colour >= board.colourCount())
            continue;
        const uint32_t rim = r.rim;
        // The sphere is created without a rim and gets the stored one through setRim.
        r.rim = RimNone;
        r.reserved = 0;
        Ball* b = board.addBallForEdit(r);
        b->setRim(rim);
        const uint16_t kind = uint16_t(tag & 0xFFFFu);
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
        // Types above 2 are taken as 2.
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

} // namespace lv
