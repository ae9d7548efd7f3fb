/*
 * Moves and draws the animated pieces that structures put on the land: looping pictures, the mine
 * door, the caravel with its captain, and the dust of a new building. Pieces keep their own clocks
 * and hand sprites to the land's canvas, if it has one; time still passes without a canvas. The
 * door and the caravel are small state machines that go on when an animation or a set duration
 * ends. Unseen time takes its own path, without drawing or sound, but the caravel still pays its
 * income. Frame counts of zero are replaced by defaults, so pieces work before their pictures are
 * loaded.
 */
#include "land/BuildingPieces.h"

#include "land/DwellerDefinition.h"
#include "land/DwellerManager.h"
#include "land/LandEntities.h"
#include "platform/Log.h"
#include "platform/Random.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace lv {

namespace {
constexpr float kArriveLength = 170.317f; // |(-168, -28)|
constexpr float kLeaveLength = 139.904f;  // |(138, 23)|
constexpr float kVoyageSpeed = 15.0f;     // the mean of 0 and 30 pixels per second
constexpr uint32_t kDoorRows = 3;
// The pictures the rules were made for, until the loaded ones tell otherwise.
constexpr uint32_t kDoorFrames = 13;
constexpr uint32_t kShipFrames = 8;

uint32_t orDefault(uint32_t frames, uint32_t fallback) {
    return frames ? frames : fallback;
}

// The frames of a list that the row has; the others are reported and left out. With
// none left the whole row plays in its own order.
std::vector<uint32_t> rowFrames(const char16_t* name, std::u16string_view list, uint32_t frames) {
    std::vector<uint32_t> out;
    size_t pos = 0;
    // The test allows pos to equal the size, so an empty list or one ending in a comma still gets
    // a last, empty item. The loop leaves through the break when no comma is left.
    while (pos <= list.size()) {
        size_t comma = list.find(u',', pos);
        std::u16string_view item = list.substr(pos, comma == list.npos ? list.npos : comma - pos);
        while (!item.empty() && (item.front() == u' ' || item.front() == u'\t'))
            item.remove_prefix(1);
        while (!item.empty() && (item.back() == u' ' || item.back() == u'\t'))
            item.remove_suffix(1);
        std::vector<uint32_t> part;
        bool fits = parseFrameList(item, part);
        // An item is taken or dropped as a whole: in a row of 13 frames, one that includes frame
        // 13 is lost even if its other frames exist.
        for (uint32_t f : part)
            fits = fits && f < frames;
        if (fits)
            out.insert(out.end(), part.begin(), part.end());
        else if (!item.empty())
            logFormat(u"%s: unknown or invalid param: %s", name, std::u16string(item).c_str());
        if (comma == list.npos)
            break;
        pos = comma + 1;
    }
    // Keeps the result from being empty whenever the row has frames, which Building_Door::frame
    // needs to index it.
    if (out.empty())
        for (uint32_t f = 0; f < frames; ++f)
            out.push_back(f);
    return out;
}

// The port stay: the stay time, and then until the captain, who started a play of his
// animation on arrival, has finished the one he is in. Counted in whole plays, so that
// a stay that is a multiple of the play ends on time.
float portStay(float stay, float play) {
    if (play <= 0.0f || stay <= 0.0f)
        return std::max(stay, play);
    // Rounds up to whole plays: a stay of 10 with a play of 3 lasts 12. The small subtraction
    // keeps a rounding error from adding a play, so a stay of 9 remains 9.
    return std::ceil(stay / play - 1e-4f) * play;
}

LandSprite structureSprite(LandPicture picture, uint32_t site, uint32_t row, uint32_t frame, float x, float y,
                           int32_t depth) {
    LandSprite s;
    s.picture = picture;
    s.index = site;
    s.row = row;
    s.frame = frame;
    s.x = x;
    s.y = y;
    s.depth = depth;
    s.topLeft = true;
    return s;
}

} // namespace

Building_Animated::Building_Animated(LandEntityId id, LandPicture picture, uint32_t index, uint32_t animation,
                                     float x, float y, int32_t depth, float period, uint32_t frames)
    : MenuEntity(id, depth), picture_(picture), index_(index), animation_(animation) {
    setPosition(x, y);
    // At least one frame, since the caller may pass the count of a picture that is not loaded.
    anim_.frames = frames ? frames : 1;
    anim_.period = period;
}

void Building_Animated::update(float dt, DwellerManager& land) {
    anim_.advance(dt);
    if (LandCanvas* c = land.canvas()) {
        LandSprite s = structureSprite(picture_, index_, 0, anim_.frame(), x_, y_, depth_);
        s.anim = animation_;
        c->sprite(s);
    }
}

Building_Galera::Building_Galera(float x, float y, int32_t depth, uint32_t frames)
    : Building_Animated(LandEntityId::Galley, LandPicture::Structure, 4, 0, x, y, depth, 1.0f / 6.0f,
                        orDefault(frames, kShipFrames)) {}

Building_MineWheel::Building_MineWheel(float x, float y, int32_t depth, uint32_t frames)
    : Building_Animated(LandEntityId::MineWheel, LandPicture::Animation, 16, 16, x, y, depth, 0.1f, frames) {}

// ---- The mine door ------------------------------------------------------------------

Building_Door::Building_Door(float x, float y, int32_t depth, uint32_t frames)
    : MenuEntity(LandEntityId::MineDoor, depth), frames_(orDefault(frames, kDoorFrames)) {
    setPosition(x, y);
    anim_.frames = frames_;
    anim_.period = kFramePeriod;
    // Without looping, advance can report the end of a row, and that report drives the door from
    // opening to closing to blinking.
    anim_.loop = false;
    // Has to come before startBlink, which reads the length of this list.
    blink_ = rowFrames(kBlinkName, kBlinkList, frames_);
    startBlink();
}

void Building_Door::startBlink() {
    phase_ = Blinking;
    // The direction is drawn when the blink is first seen: a fast-forwarded day, which
    // shows no blinks, takes nothing from the shared random numbers.
    directionDrawn_ = false;
    blinkStep_ = 0;
    // The last frame of a blink is held for the rest time. With a single frame the first is also
    // the last, so it starts with the rest.
    hold_ = blink_.size() > 1 ? kFramePeriod : kBlinkRest;
}

void Building_Door::open() {
    // Can interrupt any phase and starts the opening from the beginning. Closing follows by itself
    // in advance, and then the blinking.
    phase_ = Opening;
    anim_.reverse = false;
    anim_.reset();
}

uint32_t Building_Door::row() const {
    return phase_ == Opening ? 0 : (phase_ == Closing ? 1 : kDoorRows - 1);
}

uint32_t Building_Door::frame() const {
    if (phase_ != Blinking)
        return anim_.frame();
    const size_t n = blink_.size();
    // Backwards reads the same list from its end: with 5 frames, step 1 shows entry 3.
    return blink_[blinkBackwards_ ? n - 1 - blinkStep_ : blinkStep_];
}

void Building_Door::advance(float dt) {
    if (phase_ != Blinking) {
        // advance tells when the row's last frame has had its period.
        if (anim_.advance(dt)) {
            if (phase_ == Opening) {
                phase_ = Closing;
                // The closing row is played from its last frame to its first.
                anim_.reverse = true;
                anim_.reset();
            } else {
                startBlink();
            }
        }
        return;
    }
    if (!directionDrawn_) {
        blinkBackwards_ = randomBelow(2) == 1;
        directionDrawn_ = true;
    }
    hold_ -= dt;
    // Loops so that one long step can pass several frames. Both hold times must be above zero for
    // it to end.
    while (hold_ <= 0.0f) {
        if (blinkStep_ + 1 >= blink_.size()) {
            // startBlink overwrites hold_, so the time already run over is kept and added back. If
            // the rest ended 0.02 s ago, the next blink's first frame is 0.02 s shorter.
            const float over = hold_;
            startBlink();
            // Drawn at once here, because this code is reached only while the blink is being
            // shown.
            blinkBackwards_ = randomBelow(2) == 1;
            directionDrawn_ = true;
            hold_ += over;
        } else {
            ++blinkStep_;
            hold_ += blinkStep_ + 1 >= blink_.size() ? kBlinkRest : kFramePeriod;
        }
    }
}

void Building_Door::simulate(float dt, DwellerManager& land) {
    (void)land;
    // Opening and closing go on unseen, but a blink stands still, which keeps the random numbers
    // untouched.
    if (phase_ != Blinking)
        advance(dt);
}

void Building_Door::update(float dt, DwellerManager& land) {
    advance(dt);
    if (LandCanvas* c = land.canvas())
        c->sprite(structureSprite(LandPicture::Upgrade, 6, row(), frame(), x_, y_, depth_));
}

// ---- The caravel --------------------------------------------------------------------

Building_Karavella::Building_Karavella(int32_t depth) : MenuEntity(LandEntityId::Caravel, depth) {
    ship_.period = kFramePeriod;
    ship_.frames = kShipFrames;
    // Sets up the same voyage as the Arriving case of enter, but there is no land to ask yet, so
    // the captain's frame count is filled in by step.
    captain_.period = kFramePeriod;
    startX_ = 803.0f;
    startY_ = 286.0f;
    place(startX_, startY_);
    duration_ = kArriveLength / kVoyageSpeed;
}

void Building_Karavella::enter(int state, DwellerManager& land, bool audible) {
    state_ = state;
    elapsed_ = 0.0f;
    ship_.reset();
    ship_.loop = true;
    switch (state) {
    case Arriving:
        startX_ = 803.0f;
        startY_ = 286.0f;
        place(startX_, startY_);
        duration_ = kArriveLength / kVoyageSpeed;
        captain_.frames = land.landFrames(AnimCaptainWheel);
        captain_.reset();
        break;
    // Only the sound depends on audible. The income is paid on every arrival, seen or not, so a
    // fast-forwarded day earns the same visit.
    case InPort:
        if (audible)
            if (LandCanvas* c = land.canvas())
                c->sound(SoundEffect::Karavel);
        land.payIncome(IncomeCaptain, nullptr);
        captain_.frames = land.landFrames(AnimCaptainStay);
        captain_.reset();
        duration_ = portStay(float(land.globals().karavellaPortStayTime), captain_.length());
        break;
    case Turning:
        place(637.0f, 255.0f);
        ship_.loop = false;
        duration_ = float(ship_.frames) * kFramePeriod; // one play of the row
        break;
    case Leaving:
        if (audible)
            if (LandCanvas* c = land.canvas())
                c->sound(SoundEffect::Karavel);
        // The way out runs from (667, 258) to (805, 281), about 140 pixels, which takes about 9.3
        // s at the mean speed.
        startX_ = 667.0f;
        startY_ = 258.0f;
        place(startX_, startY_);
        duration_ = kLeaveLength / kVoyageSpeed;
        break;
    default:
        duration_ = float(land.globals().karavellaVoyageTime);
        break;
    }
}

// Keeps both the top-left corner, used for drawing and for the captain, and the centre, which
// contains measures from.
void Building_Karavella::place(float left, float top) {
    left_ = left;
    top_ = top;
    setPosition(left + halfWidth_, top + halfHeight_);
}

bool Building_Karavella::contains(float x, float y) const {
    return state_ != Away && std::fabs(x - x_) <= halfWidth_ && std::fabs(y - y_) <= halfHeight_;
}

// Gives false while the ship turns, leaves or is away, and then the three outputs are left as they
// were.
bool Building_Karavella::captain(uint32_t& animation, float& x, float& y) const {
    if (state_ == Arriving) {
        animation = AnimCaptainWheel;
        x = left_ + kWheelX;
        y = top_ + kWheelY;
        return true;
    }
    if (state_ == InPort) {
        animation = AnimCaptainStay;
        x = left_ + kPortX;
        y = top_ + kPortY;
        return true;
    }
    return false;
}

void Building_Karavella::draw(DwellerManager& land) const {
    LandCanvas* c = land.canvas();
    if (!c || state_ == Away)
        return;
    // Row 0 serves both the arrival and the port stay, row 1 the turn and row 2 the departure.
    const uint32_t row = state_ == Turning ? 1 : (state_ == Leaving ? 2 : 0);
    c->sprite(structureSprite(LandPicture::Upgrade, 4, row, ship_.frame(), left_, top_, depth_));
    uint32_t animation = 0;
    float cx = 0.0f, cy = 0.0f;
    if (captain(animation, cx, cy)) {
        LandSprite s;
        s.picture = LandPicture::Animation;
        s.index = animation;
        s.frame = captain_.frame();
        s.x = cx;
        s.y = cy;
        s.depth = depth_;
        s.topLeft = true;
        c->sprite(s);
    }
}

void Building_Karavella::step(float dt, DwellerManager& land, bool visible) {
    // The size is asked for on every step, because the picture may be loaded after the ship was
    // made. Until then the earlier half sizes stay in use.
    if (const DwellerManager::StructureGrid g = land.structureGrid(4, true);
        g.width > 0.0f && g.height > 0.0f) {
        halfWidth_ = g.width * 0.5f;
        halfHeight_ = g.height * 0.5f;
    }
    if (ship_.frames != orDefault(land.structureFrames(4, true), kShipFrames)) {
        ship_.frames = orDefault(land.structureFrames(4, true), kShipFrames);
        // The turn lasts one play of its row, so a new frame count also changes how long it takes.
        if (state_ == Turning)
            duration_ = float(ship_.frames) * kFramePeriod;
    }
    if (state_ == Arriving && captain_.frames != land.landFrames(AnimCaptainWheel))
        captain_.frames = land.landFrames(AnimCaptainWheel);
    elapsed_ += dt;
    ship_.advance(dt);
    if (state_ == Arriving || state_ == InPort)
        captain_.advance(dt);
    // Held at 1 so that a late step cannot carry the ship past the end of its way. A duration of
    // zero counts as finished.
    float t = duration_ > 0.0f ? std::min(elapsed_ / duration_, 1.0f) : 1.0f;
    if (state_ == Arriving) {
        // Slowing evenly from 30 to 0: the covered share of the way is 2t - t².
        float s = 2.0f * t - t * t;
        // Halfway through the time, s is 0.75 and the ship is at (677, 265); it ends at (635,
        // 258).
        place(startX_ - 168.0f * s, startY_ - 28.0f * s);
    } else if (state_ == Leaving) {
        // Halfway through the time only a quarter of the way is covered, which puts the ship at
        // (701.5, 263.75).
        float s = t * t; // speeding up evenly from rest
        place(startX_ + 138.0f * s, startY_ + 23.0f * s);
    }
    if (visible)
        draw(land);
    // Checked after drawing, so the end of the way is still shown. One call enters at most one new
    // state, and the states follow each other in a circle of five.
    if (elapsed_ >= duration_)
        enter((state_ + 1) % 5, land, visible);
}

// ---- Construction -------------------------------------------------------------------

namespace {
constexpr float kPuffPeriod = 0.09f;
constexpr float kSparklePeriod = 0.07f;
constexpr float kPuffRise = 14.0f;       // pixels per second
constexpr uint32_t kDust = 0xFFFFEED2u;  // warm and pale, so the rain cloud's puff reads as dust
constexpr uint32_t kGlint = 0xFFFFE7A0u; // warm gold
} // namespace

ConstructionDust::ConstructionDust(float left, float top, float right, float bottom, uint32_t cloudFrames,
                                   uint32_t sparkleFrames)
    : MenuEntity(kId, 800), cloudFrames_(cloudFrames ? cloudFrames : 1),
      sparkleFrames_(sparkleFrames ? sparkleFrames : 1) {
    const float w = right - left, h = bottom - top;
    setPosition(left + w * 0.5f, top + h * 0.5f);
    // Along the foot, a little apart in time, so the dust rolls across.
    for (uint32_t i = 0; i < kPuffs; ++i) {
        // Each puff sits in the middle of its own equal share of the width, so none is centred on
        // an edge.
        const float f = (float(i) + 0.5f) / float(kPuffs);
        // Odd puffs start 6 pixels higher. The sizes repeat as 0.36, 0.42, 0.30, so neighbours
        // differ.
        puffs_[i] = {left + w * f, bottom - h * 0.15f - float(i % 2) * 6.0f, 0.08f * float(i),
                     0.30f + 0.06f * float((i + 1) % 3)};
    }
    // Over the upper half, one after another.
    const float spots[kSparkles][2] = {{0.3f, 0.35f}, {0.7f, 0.25f}, {0.5f, 0.5f}};
    for (uint32_t i = 0; i < kSparkles; ++i)
        sparkles_[i] = {left + w * spots[i][0], top + h * spots[i][1], 0.25f + 0.25f * float(i), 0.8f};
}

// Unseen time only ages the dust, so a fast-forwarded day removes it without playing its sound.
void ConstructionDust::simulate(float dt, DwellerManager& land) {
    age_ += dt;
    if (age_ >= kLifetime)
        land.removeEntity(this);
}

void ConstructionDust::update(float dt, DwellerManager& land) {
    LandCanvas* c = land.canvas();
    if (c && !sounded_)
        c->sound(SoundEffect::BasicStructure);
    // Set even without a canvas, so the sound is not played late if a canvas is given afterwards.
    sounded_ = true;
    age_ += dt;
    if (age_ >= kLifetime) {
        land.removeEntity(this);
        // Nothing may be drawn or changed once the piece has asked the land to remove it.
        return;
    }
    if (!c)
        return;
    // Everything fades out over the last half second.
    const float tail = std::min(1.0f, (kLifetime - age_) / 0.5f);
    for (const Piece& p : puffs_) {
        const float t = age_ - p.delay;
        if (t < 0.0f)
            continue;
        LandSprite s;
        s.picture = LandPicture::Animation;
        s.index = AnimCastCloud;
        s.row = 0;
        // A puff stays on its last frame once the row has run out. After 0.5 s it shows frame 5 if
        // the row has it, has risen 7 pixels and is 1.2 times its starting size.
        s.frame = std::min(cloudFrames_ - 1, uint32_t(t / kPuffPeriod));
        s.x = p.x;
        s.y = p.y - kPuffRise * t;
        s.scale = p.scale * (1.0f + 0.4f * t);
        s.colour = kDust;
        s.alpha = std::min(1.0f, t / 0.15f) * 0.85f * tail;
        s.depth = depth_;
        c->sprite(s);
    }
    for (const Piece& p : sparkles_) {
        const float t = age_ - p.delay;
        // Before its delay a sparkle gets the first number past the row, which the next test
        // skips. This also avoids turning a negative time into an unsigned number. After one play
        // it is skipped in the same way.
        const uint32_t frame = t < 0.0f ? sparkleFrames_ : uint32_t(t / kSparklePeriod);
        if (frame >= sparkleFrames_)
            continue;
        LandSprite s;
        s.picture = LandPicture::Animation;
        s.index = AnimCastSalute;
        s.frame = frame;
        s.x = p.x;
        s.y = p.y;
        s.scale = p.scale;
        s.colour = kGlint;
        s.alpha = tail;
        s.depth = depth_ + 1;
        c->sprite(s);
    }
}

} // namespace lv
