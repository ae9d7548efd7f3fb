/*
 * Chooses the level to play from state built by reset() out of the settings lists, and lets load()
 * replace it with a profile's. currentLevel() only reads that state and advance() moves it on, so
 * both must test the sources in the same order: nextQueue_, then extraQueue_ when its countdown is
 * at zero and the tutorial is over, then the running position in levels_ or shuffled_.
 * addExtraLevels() fills the two queues. save() and load() go through the same fields in the same
 * order, with lengths taken from the current settings.
 */
#include "levels/LevelsSequence.h"

#include "data/ByteReader.h"
#include "data/ByteWriter.h"
#include "data/GameSettings.h"
#include "data/Stream.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Text.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace lv {
namespace {

// Clamped because the value sizes levelDone_ and bounds the levels accepted by the parser and by
// readQueue().
int32_t numLevels() {
    return std::clamp<int32_t>(setting(Setting::NumLevels), 0, kMaxLevels);
}

// A list may name levels more than once, but no sane one comes near this.
constexpr size_t kMaxListLength = 10 * size_t(kMaxLevels);

bool isSpace(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

// A whole token of digits, or none.
std::optional<int32_t> parseNumber(std::u16string_view t) {
    while (!t.empty() && isSpace(t.front()))
        t.remove_prefix(1);
    while (!t.empty() && isSpace(t.back()))
        t.remove_suffix(1);
    // Nine digits at most, so the largest value, 999999999, still fits an int32_t and the sum
    // below cannot overflow.
    if (t.empty() || t.size() > 9)
        return std::nullopt;
    int32_t v = 0;
    for (char16_t c : t) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        v = v * 10 + (c - u'0');
    }
    return v;
}

// Returns false only when the data runs out. A level outside 0..limit-1 is dropped without
// failing: with a limit of 50, a stored 60 is read and left out, and the entries after it are
// still taken.
bool readQueue(ByteReader& in, std::deque<int32_t>& q, int32_t limit) {
    q.clear();
    uint32_t n;
    // A count from a damaged file must not promise more than the file holds.
    if (!in.u32(n) || !in.fits(n, 4))
        return false;
    for (uint32_t i = 0; i < n; ++i) {
        int32_t v;
        if (!in.i32(v))
            return false;
        if (v >= 0 && v < limit)
            q.push_back(v);
    }
    return true;
}

void writeQueue(ByteWriter& out, const std::deque<int32_t>& q) {
    out.u32(uint32_t(q.size()));
    for (int32_t v : q)
        out.i32(v);
}

} // namespace

LevelsSequence::LevelsSequence(const GameSettings& settings) : settings_(settings) {
    reset();
}

std::vector<int32_t> LevelsSequence::parseLevelList(const std::u16string& key, const std::u16string& text,
                                                    int32_t limit) {
    std::vector<int32_t> out;
    if (text.empty()) {
        logFormat(u"%s: params is NULL", key.c_str());
        return out;
    }
    limit = std::min(limit, kMaxLevels);
    size_t start = 0;
    // "<=" lets the text after a trailing comma count as a token; it is empty, so it gets
    // reported. Setting start to size() + 1 after the last token ends the loop.
    while (start <= text.size()) {
        size_t comma = text.find(u',', start);
        std::u16string token =
            text.substr(start, comma == std::u16string::npos ? std::u16string::npos : comma - start);
        start = comma == std::u16string::npos ? text.size() + 1 : comma + 1;
        std::optional<int32_t> first, last;
        size_t dash = token.find(u'-');
        // A single number is a range of one. Only the first dash splits, so "1-2-3" gives "1" and
        // "2-3", and the second is no number. "-5" fails too, because nothing stands before its
        // dash.
        if (dash == std::u16string::npos) {
            first = last = parseNumber(token);
        } else {
            first = parseNumber(std::u16string_view(token).substr(0, dash));
            last = parseNumber(std::u16string_view(token).substr(dash + 1));
        }
        if (!first || !last || *first >= limit || *last >= limit) {
            logFormat(u"%s: unknown or invalid param: %s", u"LevelsSequence", token.c_str());
            continue;
        }
        // Ranges run either way: "2-4" gives 2, 3, 4 and "4-2" gives 4, 3, 2. The end is tested
        // after the push, so it is included and "5-5" gives 5 once.
        const int32_t step = *last >= *first ? 1 : -1;
        for (int32_t v = *first;; v += step) {
            if (out.size() >= kMaxListLength) {
                logFormat(u"%s: more than %u levels, the rest is ignored", key.c_str(),
                          unsigned(kMaxListLength));
                return out;
            }
            out.push_back(v);
            if (v == *last)
                break;
        }
    }
    return out;
}

std::vector<int32_t> LevelsSequence::readList(const char16_t* key, const char16_t* missingMessage) const {
    const std::u16string* text = settings_.getText(key);
    if (!text) {
        logLine(missingMessage);
        return {};
    }
    return parseLevelList(key, *text, numLevels());
}

// Keeps shuffled_ the same size as levels_, which currentLevel() and save() count on.
void LevelsSequence::reshuffle() {
    shuffled_ = levels_;
    crandShuffle(shuffled_);
}

void LevelsSequence::reset() {
    std::vector<int32_t> tutorial =
        readList(u"TutorialLevels", u"LevelsSequence: missing TutorialLevels param in game.ini");
    std::vector<int32_t> general =
        readList(u"GeneralLevels", u"LevelsSequence: missing GeneralLevels param in game.ini");
    // The tutorial levels stay at the front of levels_, so counting tutorialLeft_ down along with
    // position_ shows when the general levels begin. They are part of shuffled_ as well.
    levels_ = tutorial;
    levels_.insert(levels_.end(), general.begin(), general.end());
    tutorialLeft_ = int32_t(tutorial.size());
    extraCountdown_ = 3;
    position_ = 0;
    day_ = 1;
    shuffledOrder_ = 0;
    nextQueue_.clear();
    extraQueue_.clear();
    reshuffle();
    levelDone_.assign(size_t(numLevels()), 0);
    spare_ = 0;
}

std::optional<int32_t> LevelsSequence::currentLevel() const {
    if (!nextQueue_.empty())
        return nextQueue_.front();
    if (extraCountdown_ == 0 && tutorialLeft_ == 0 && !extraQueue_.empty())
        return extraQueue_.front();
    // Must come before the clamp below: with no levels its upper bound would be -1, under the
    // lower bound.
    if (levels_.empty())
        return std::nullopt;
    const std::vector<int32_t>& order = shuffledOrder_ ? shuffled_ : levels_;
    return order[size_t(std::clamp<int32_t>(position_, 0, int32_t(order.size()) - 1))];
}

// Moves past the level currentLevel() names at this moment. A level from either queue leaves
// position_ alone, so the normal order resumes where it was interrupted.
void LevelsSequence::advance() {
    if (day_ < INT32_MAX)
        ++day_;
    if (!nextQueue_.empty()) {
        nextQueue_.pop_front();
        return;
    }
    // The countdown restarts even when no extra level is ready. Then the normal level just played
    // counts at once, leaving 2, or the tutorial counter steps instead and the countdown stays at
    // 3.
    if (extraCountdown_ == 0) {
        extraCountdown_ = 3;
        if (tutorialLeft_ == 0 && !extraQueue_.empty()) {
            extraQueue_.pop_front();
            return;
        }
    }
    if (tutorialLeft_ > 0)
        --tutorialLeft_;
    else
        --extraCountdown_;
    ++position_;
    // After the first pass the order switches to shuffled_ and stays there until reset() or load()
    // changes it.
    if (position_ >= int32_t(levels_.size())) {
        position_ = 0;
        shuffledOrder_ = 1;
    }
}

// For the list "5,6,7", level 5 comes next, then 6 or 7, then three general levels, then the other
// one; during the tutorial the shuffled ones wait. currentLevel() changes at once, so with
// nextQueue_ empty, call advance() for the finished level first, or it would remove the level
// queued here.
void LevelsSequence::addExtraLevels(const std::u16string& prefix) {
    if (profileLoading_)
        return;
    std::u16string key = prefix + u"Levels";
    const std::u16string* text = settings_.getText(key);
    if (!text || text->empty())
        return;
    std::vector<int32_t> list = parseLevelList(key, *text, numLevels());
    if (list.empty())
        return;
    nextQueue_.push_back(list.front());
    std::vector<int32_t> rest(list.begin() + 1, list.end());
    crandShuffle(rest);
    extraQueue_.insert(extraQueue_.end(), rest.begin(), rest.end());
    // Makes the first shuffled extra due as soon as nextQueue_ is empty and the tutorial is over.
    extraCountdown_ = 0;
}

void LevelsSequence::markDone(uint32_t level) {
    if (level < levelDone_.size())
        levelDone_[level] = 1;
}

bool LevelsSequence::isDone(uint32_t level) const {
    return level < levelDone_.size() && levelDone_[level];
}

// After a failed read the rest is skipped and false is returned, but the clamps still run, so the
// counters are in range either way. Fields read before the failure keep their loaded values.
bool LevelsSequence::load(Stream& stream) {
    ByteReader in(stream);
    bool ok = in.i32(tutorialLeft_) && in.i32(extraCountdown_) && in.i32(position_) && in.u8(shuffledOrder_);
    const int32_t len = int32_t(levels_.size());
    position_ = std::clamp<int32_t>(position_, 0, std::max(len - 1, 0));
    // Counters that advance() steps on: out of range they would never come round again.
    tutorialLeft_ = std::clamp<int32_t>(tutorialLeft_, 0, len);
    extraCountdown_ = std::clamp<int32_t>(extraCountdown_, 0, 3);
    // Read into a copy, so that data ending halfway leaves shuffled_ whole.
    std::vector<int32_t> shuffled(levels_.size());
    for (size_t i = 0; ok && i < shuffled.size(); ++i)
        ok = in.i32(shuffled[i]);
    if (ok) {
        // The stored order must be a permutation of today's list; anything else is rebuilt.
        std::vector<int32_t> a = shuffled, b = levels_;
        std::sort(a.begin(), a.end());
        std::sort(b.begin(), b.end());
        // Comparing sorted copies also counts repeats: for levels 1, 2, 2 the order 2, 1, 2 is
        // accepted and 1, 1, 2 is not.
        if (a == b) {
            shuffled_ = shuffled;
        } else {
            logLine(
                u"LevelsSequence::load() - stored level order does not match the level lists, reshuffled");
            reshuffle();
        }
    }
    ok = ok && in.i32(day_);
    day_ = std::max<int32_t>(day_, 1);
    ok = ok && readQueue(in, nextQueue_, numLevels());
    ok = ok && readQueue(in, extraQueue_, numLevels());
    for (size_t i = 0; ok && i < levelDone_.size(); ++i)
        ok = in.u16(levelDone_[i]);
    ok = ok && in.u32(spare_);
    return ok;
}

// The level order and the done marks are written without a count; load() takes their lengths from
// levels_ and levelDone_.
bool LevelsSequence::save(Stream& stream) const {
    ByteWriter out(stream);
    out.i32(tutorialLeft_).i32(extraCountdown_).i32(position_).u8(shuffledOrder_);
    for (int32_t v : shuffled_)
        out.i32(v);
    out.i32(day_);
    writeQueue(out, nextQueue_);
    writeQueue(out, extraQueue_);
    for (uint16_t d : levelDone_)
        out.u16(d);
    return out.u32(spare_).ok();
}

} // namespace lv
