/*
 * Turns a grid or one of its rows into a timed sequence and steps through it. An init function
 * fills a fresh FrameSequence once, and a non-null frames pointer marks it as taken. advance
 * collects time, converts it to whole steps and finds the frame through frameAt, where an empty
 * order means natural order. The sequence only borrows the grid's frames, so the grid must outlive
 * it and must not be cleared or rebuilt meanwhile.
 */
#include "graphics/FrameSequence.h"

#include "graphics/FrameGrid.h"
#include "platform/Log.h"

#include <string>

namespace lv {
namespace {

// Items longer than this are refused rather than cut: a cut number would name the
// wrong frame.
constexpr size_t kMaxItemLength = 35;

bool isBlank(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

// Decimal digits only; false on anything else or on a number too large to be a frame.
bool parseNumber(std::u16string_view s, uint32_t& value) {
    // Refusing an empty string also refuses open ranges such as "3-" and "-3".
    if (s.empty())
        return false;
    uint64_t v = 0;
    for (char16_t c : s) {
        if (c < u'0' || c > u'9')
            return false;
        // Checked after each digit, so the 64-bit value cannot overflow however long the string
        // is, and the result fits the int32_t entries of the order.
        v = v * 10 + uint32_t(c - u'0');
        if (v > 0x7FFFFFFF)
            return false;
    }
    value = uint32_t(v);
    return true;
}

// Strips spaces and tabs only; line breaks are skipped ahead of an item by the isBlank loop in
// initSequenceFromList.
std::u16string_view trim(std::u16string_view s) {
    while (!s.empty() && (s.front() == u' ' || s.front() == u'\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == u' ' || s.back() == u'\t'))
        s.remove_suffix(1);
    return s;
}

// One item into the order; false when it does not parse or names a frame past the grid.
bool parseItem(std::u16string_view item, uint32_t available, std::vector<int32_t>& order) {
    if (item.size() > kMaxItemLength)
        return false;
    // Only the first dash splits the item, so "1-2-3" leaves "2-3" as its second number and is
    // refused.
    const size_t dash = item.find(u'-');
    uint32_t n = 0, m = 0;
    if (dash == std::u16string_view::npos) {
        if (!parseNumber(item, n) || n >= available)
            return false;
        order.push_back(int32_t(n));
        return true;
    }
    if (!parseNumber(trim(item.substr(0, dash)), n) || !parseNumber(trim(item.substr(dash + 1)), m))
        return false;
    // Both ends are checked before anything is added, so a refused range leaves no partial run in
    // the order.
    if (n >= available || m >= available)
        return false;
    // Ranges include both ends. The downward loop compares before it decrements, which lets an
    // unsigned counter reach 0: "2-0" starts at 3 and adds 2, 1, 0.
    if (m >= n)
        for (uint32_t i = n; i <= m; ++i)
            order.push_back(int32_t(i));
    else
        for (uint32_t i = n + 1; i-- > m;)
            order.push_back(int32_t(i));
    return true;
}

} // namespace

const TextureFrame& FrameSequence::frameAt(uint32_t position) const {
    if (count && position >= count)
        position = count - 1;
    return frames[order.empty() ? position : uint32_t(order[position])];
}

void initSequence(const FrameGrid& grid, int32_t row, FrameSequence& seq, float fps,
                  SequenceOrder orderType) {
    if (seq.frames) {
        logLine(u"unknown frames sequence - multiple initialization");
        return;
    }
    // A row past the grid would make every frame read outside it.
    if (grid.frames.empty() || (row >= 0 && uint32_t(row) >= grid.rows)) {
        logFormat(u"unknown frames sequence - invalid row %d", row);
        return;
    }
    seq.frames = row < 0 ? grid.frames.data() : grid.row(uint32_t(row));
    // A rate of zero gives an infinite period, so advance never steps and the first frame stays.
    seq.period = 1.0f / fps;
    // Frames with textures of their own share one set of coordinates; only rectangles of a single
    // texture differ from frame to frame.
    seq.updateTextureCoordinates = grid.singleTexture;
    seq.count = row < 0 ? grid.columns * grid.rows : grid.columns;
    seq.order.clear();
    switch (orderType) {
    case SequenceOrder::Forward:
        break;
    case SequenceOrder::Reverse:
        seq.order.resize(seq.count);
        for (uint32_t i = 0; i < seq.count; ++i)
            seq.order[i] = int32_t(seq.count - 1 - i);
        break;
    case SequenceOrder::PingPong:
        // Goes up and back with the last frame played once: 4 frames give 0, 1, 2, 3, 2, 1, 0,
        // which is 2 * 4 - 1 = 7 positions.
        if (seq.count > 1) {
            const uint32_t n = seq.count;
            for (uint32_t i = 0; i < n; ++i)
                seq.order.push_back(int32_t(i));
            for (uint32_t i = n - 1; i-- > 0;)
                seq.order.push_back(int32_t(i));
            seq.count = 2 * n - 1;
        } else {
            seq.order.assign(1, 0);
            seq.count = 1;
        }
        break;
    }
}

// Item numbers count from the row's first frame and may run on into later rows. In a grid of 4
// columns and 3 rows, row 1 leaves 12 - 4 = 8 frames, so 0 to 7 are accepted.
void initSequenceFromList(const FrameGrid& grid, const char16_t* name, FrameSequence& seq, int32_t row,
                          float fps, const char16_t* list) {
    if (seq.frames) {
        logFormat(u"%s - multiple initialization", name);
        return;
    }
    if (grid.frames.empty() || row < 0 || uint32_t(row) >= grid.rows) {
        logFormat(u"unknown frames sequence - invalid row %d", row);
        return;
    }
    seq.frames = grid.row(uint32_t(row));
    seq.period = 1.0f / fps;
    seq.updateTextureCoordinates = grid.singleTexture;
    seq.order.clear();
    // Frames from the row's start to the end of the grid.
    const uint32_t available = grid.frameCount() - uint32_t(row) * grid.columns;
    if (!list) {
        logFormat(u"%s: params is NULL", name);
    } else {
        std::u16string_view text(list);
        size_t pos = 0;
        while (pos <= text.size()) {
            while (pos < text.size() && isBlank(text[pos]))
                ++pos;
            size_t end = text.find(u',', pos);
            if (end == std::u16string_view::npos)
                end = text.size();
            std::u16string_view item = trim(text.substr(pos, end - pos));
            // Nothing is reported for an empty list or after a trailing comma, but an empty item
            // between two commas is.
            if (!(item.empty() && end == text.size() && pos == text.size())) {
                if (!parseItem(item, available, seq.order)) {
                    // The view is not null-terminated at the item's end, so %s needs a copy.
                    const std::u16string copy(item);
                    logFormat(u"%s: unknown or invalid param: %s", name, copy.c_str());
                }
            }
            pos = end + 1;
        }
    }
    // Nothing usable: play the row as it stands rather than divide by an empty list.
    seq.count = seq.order.empty() ? grid.columns : uint32_t(seq.order.size());
}

const TextureFrame* advance(FrameSequence& seq, float dt) {
    if (!seq.frames || seq.count == 0)
        return nullptr;
    seq.time += dt;
    if (seq.time < seq.period)
        return nullptr;
    uint32_t steps = 0;
    // Whole periods are taken off and the rest is kept: a period of 0.25 with 0.625 seconds gives
    // 2 steps and leaves 0.125. A period of zero or less would keep this loop running forever, so
    // it takes the single step below.
    if (seq.period > 0.0f) {
        while (seq.period <= seq.time) {
            seq.time -= seq.period;
            ++steps;
        }
    } else {
        seq.time = 0.0f;
        steps = 1;
    }
    seq.index += steps;
    // Without looping the index stays on the last position, and that frame is returned again each
    // time a period has passed.
    if (seq.loop)
        seq.index %= seq.count;
    else if (seq.index > seq.count - 1)
        seq.index = seq.count - 1;
    return &seq.frameAt(seq.index);
}

} // namespace lv
