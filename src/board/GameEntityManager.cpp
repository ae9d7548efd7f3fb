/*
 * Runs the board's effects through three lists: additions wait in adding_, removals in removing_,
 * and updatePass applies both once its walk over active_ is done. Queries look at active_ and
 * adding_ alike, so an effect counts from the moment it is added. Respawns are collected per size
 * in prepared_ and join the other effects only on commitRespawns. Popups gather in popupGroup_ and
 * are placed together as soon as no popup group is open.
 */
#include "board/GameEntityManager.h"

#include "board/Ball.h"
#include "board/Barrier.h"
#include "board/BarriersDamage.h"
#include "board/BarriersExplode.h"
#include "board/BoardArt.h"
#include "board/BoardTextMetrics.h"
#include "board/GameEntity.h"
#include "board/GameEntityDelayAdd.h"
#include "board/GamePopupLabel.h"
#include "board/GameResourcePopupLabel.h"
#include "board/GameStringPopupLabel.h"
#include "board/LevelEnder.h"
#include "board/RimFlight.h"
#include "board/SceneManager.h"
#include "board/SpheresAppear.h"
#include "board/SpheresRespawn.h"
#include "data/GameSettings.h"
#include "platform/Random.h"

#include <algorithm>
#include <cmath>

namespace lv {

namespace {
constexpr uint32_t kMaxFlyingRims = 100;

// The respawn range ends at 18, so level-end respawns, which start at 19, do not count as busy;
// neither do popups or obstacle explosions.
bool isBusyId(uint32_t id) {
    // Appearing and respawning spheres of every size, the damage of either obstacle type.
    return (id >= effect::kAppear && id < effect::kAppear + 3) ||
           (id >= effect::kRespawn && id < effect::kRespawn + 3) || id == effect::kBarriersDamage ||
           id == effect::kBarriersDamage + 1 || id == effect::kShort;
}
} // namespace

GameEntityManager::GameEntityManager(SceneManager& board) : board_(board) {
    active_.reserve(64);
    adding_.reserve(32);
    removing_.reserve(32);
}

GameEntityManager::~GameEntityManager() {
    clearAll();
}

// The returned pointer stays good when the effect moves from adding_ to active_, since only the
// owning pointer moves. It dies with the effect's removal.
GameEntity* GameEntityManager::add(std::unique_ptr<GameEntity> e) {
    if (!e)
        return nullptr;
    e->setManager(this);
    adding_.push_back(std::move(e));
    return adding_.back().get();
}

void GameEntityManager::remove(GameEntity* e) {
    if (std::find(removing_.begin(), removing_.end(), e) == removing_.end())
        removing_.push_back(e);
}

void GameEntityManager::update(float dt) {
    updatePass(dt, nullptr);
}

void GameEntityManager::update(float dt, Group group) {
    updatePass(dt, &group);
}

// A group limits only which effects are stepped; queued removals and additions of both groups are
// applied after every pass. An effect added during a Flights pass is thus already active for an
// Others pass that follows in the same frame.
void GameEntityManager::updatePass(float dt, const Group* group) {
    // Effects added during this pass wait for the next one; index loop because the
    // active list is not touched until the pass is over.
    for (size_t i = 0; i < active_.size(); ++i)
        if (!group || active_[i]->isFlight() == (*group == Group::Flights))
            active_[i]->update(dt);
    for (GameEntity* e : removing_) {
        auto it = std::find_if(active_.begin(), active_.end(), [e](const auto& p) { return p.get() == e; });
        if (it != active_.end()) {
            active_.erase(it);
            continue;
        }
        // An effect may be removed before it was ever active; it is dropped here, before adding_
        // is merged.
        auto pit = std::find_if(adding_.begin(), adding_.end(), [e](const auto& p) { return p.get() == e; });
        if (pit != adding_.end())
            adding_.erase(pit);
    }
    removing_.clear();
    for (auto& e : adding_)
        active_.push_back(std::move(e));
    adding_.clear();
}

void GameEntityManager::draw(BoardCanvas& canvas) const {
    for (const auto& e : active_)
        e->draw(canvas);
}

void GameEntityManager::draw(BoardCanvas& canvas, Group group) const {
    for (const auto& e : active_)
        if (e->isFlight() == (group == Group::Flights))
            e->draw(canvas);
}

void GameEntityManager::clearAll() {
    for (auto& p : prepared_)
        p.reset();
    // Effects may add or remove while being destroyed; take the lists first.
    std::vector<std::unique_ptr<GameEntity>> a = std::move(active_);
    std::vector<std::unique_ptr<GameEntity>> b = std::move(adding_);
    active_.clear();
    adding_.clear();
    // Detached before destruction, so an effect that tests manager_ finds null.
    for (auto& e : a)
        e->setManager(nullptr);
    for (auto& e : b)
        e->setManager(nullptr);
    a.clear();
    b.clear();
    // Cleared after the effects are gone, so no pointer to a destroyed one is left for the next
    // pass.
    removing_.clear();
    popupGroup_.clear();
    popupGroupDepth_ = 0;
    levelEndStarted_ = false;
    rimFlights_ = true;
    flyingRims_ = 0;
}

// Prepared respawns that hold spheres count even before they are committed.
bool GameEntityManager::isBusy() const {
    for (const auto& p : prepared_)
        if (p && !p->empty())
            return true;
    for (const auto& e : active_)
        if (isBusyId(e->id()))
            return true;
    for (const auto& e : adding_)
        if (isBusyId(e->id()))
            return true;
    return false;
}

bool GameEntityManager::hasEffect(uint32_t id) const {
    for (const auto& e : active_)
        if (e->id() == id)
            return true;
    for (const auto& e : adding_)
        if (e->id() == id)
            return true;
    return false;
}

// Existing collectors are kept, so a repeated call loses no spheres already gathered.
void GameEntityManager::prepareRespawns() {
    for (uint32_t s = 0; s < 3; ++s)
        if (!prepared_[s])
            prepared_[s] = std::make_unique<SpheresRespawn>(board_, s, SpheresRespawn::Mode::Chain);
}

// Sizes above 2 share the last slot. A missing collector is made on demand, so prepareRespawns
// need not have run.
SpheresRespawn& GameEntityManager::respawn(uint32_t size) {
    size = size > 2 ? 2 : size;
    if (!prepared_[size])
        prepared_[size] = std::make_unique<SpheresRespawn>(board_, size, SpheresRespawn::Mode::Chain);
    return *prepared_[size];
}

void GameEntityManager::commitRespawns() {
    for (auto& p : prepared_) {
        if (p && !p->empty())
            add(std::move(p));
        // Empty collectors are thrown away; after a move the pointer is already null and this does
        // nothing.
        p.reset();
    }
}

// Only adding_ is searched: requests for one size made before the next pass ends share an effect,
// while one already running is left alone. The cast relies on ids from kAppear to kAppear + 2
// belonging to SpheresAppear alone.
SpheresAppear& GameEntityManager::appearFor(uint32_t size) {
    for (auto& e : adding_)
        if (e->id() == effect::kAppear + size)
            return static_cast<SpheresAppear&>(*e);
    return static_cast<SpheresAppear&>(*add(std::make_unique<SpheresAppear>(board_, size)));
}

void GameEntityManager::startLevelEnd() {
    if (levelEndStarted_)
        return;
    // Both flags change before the board is cleared: a nested call returns at once, and rims
    // cleared off the board do not fly to the panel.
    levelEndStarted_ = true;
    rimFlights_ = false;
    board_.clearWithEffects();
    // The setting is in milliseconds: 800 gives 0.8 + 0.5 = 1.3 seconds.
    add(std::make_unique<LevelEnder>(board_, float(setting(Setting::SpheresAppearTime)) / 1000.0f + 0.5f));
}

// Keeps one damage effect per obstacle type. Searching adding_ too lets a second hit in the same
// frame join the effect the first one made.
void GameEntityManager::barrierDamaged(const Barrier& b) {
    for (auto* list : {&active_, &adding_})
        for (auto& e : *list)
            if (e->id() == effect::kBarriersDamage + b.type()) {
                static_cast<BarriersDamage&>(*e).addHit(b.x(), b.y());
                return;
            }
    add(std::make_unique<BarriersDamage>(board_.settings(), b.type(), b.x(), b.y(),
                                         board_.environment().art.obstacleExplodeSmallFrames));
}

void GameEntityManager::barrierExploded(const Barrier& b) {
    for (auto* list : {&active_, &adding_})
        for (auto& e : *list)
            if (e->id() == effect::kBarriersExplode + b.type()) {
                // This cast needs BarriersExplode to derive from BarriersDamage, whose addHit
                // serves both.
                static_cast<BarriersDamage&>(*e).addHit(b.x(), b.y());
                return;
            }
    add(std::make_unique<BarriersExplode>(board_.settings(), b.type(), b.x(), b.y(),
                                          board_.environment().art.obstacleExplodeBigFrames));
}

void GameEntityManager::popupAmount(uint32_t amount, int32_t font, float x, float y, bool coin) {
    queuePopup(std::make_unique<GameResourcePopupLabel>(amount, font, x, y, coin, textMetrics()), 0.0f);
}

void GameEntityManager::popupText(const std::u16string& text, float x, float y, float scale, float delay) {
    queuePopup(std::make_unique<GameStringPopupLabel>(text, art::kPopupFont, x, y, scale, textMetrics()),
               std::max(0.0f, delay));
}

// The estimate is one shared object, used when the environment supplies no metrics, so callers
// always get a valid reference.
const BoardTextMetrics& GameEntityManager::textMetrics() const {
    static const EstimatedTextMetrics estimate;
    const BoardTextMetrics* m = board_.environment().textMetrics;
    return m ? *m : estimate;
}

void GameEntityManager::queuePopup(std::unique_ptr<GamePopupLabel> label, float delay) {
    popupGroup_.push_back(PendingPopup{std::move(label), delay});
    if (popupGroupDepth_ == 0)
        placePopups();
}

// Groups nest: only the outermost end places the labels, and an end without a begin is ignored.
void GameEntityManager::endPopupGroup() {
    if (popupGroupDepth_ && --popupGroupDepth_ == 0)
        placePopups();
}

// Looks through one level of delay wrapper. Labels still in popupGroup_ are not visited, which is
// why placePopups records its own as it goes.
void GameEntityManager::forEachPopup(const std::function<void(const GamePopupLabel&, float)>& fn) const {
    auto visit = [&](const GameEntity* e) {
        float wait = 0.0f;
        if (const auto* d = dynamic_cast<const GameEntityDelayAdd*>(e)) {
            e = d->wrapped();
            wait = std::max(0.0f, d->delayLeft());
        }
        if (const auto* l = dynamic_cast<const GamePopupLabel*>(e))
            fn(*l, wait);
    };
    for (const auto& e : active_)
        visit(e.get());
    for (const auto& e : adding_)
        visit(e.get());
}

// Each label is first clamped into the board, then shifted up or down in growing steps until it is
// clear of those in taken. If nothing fits, it is delayed instead. Every label handled joins
// taken, so the order of popupGroup_ decides who gets the first choice.
void GameEntityManager::placePopups() {
    using Rect = GamePopupLabel::Rect;
    constexpr float kBoardW = 650.0f, kBoardH = 600.0f, kEdge = 4.0f, kGap = 2.0f, kStep = 3.0f;
    constexpr int kSteps = 200;
    const float rise = GamePopupLabel::kRiseSpeed;
    // Every label rises at one speed: compared as if all had started now, a label that
    // waits d seconds lies d seconds of rising lower. Labels apart in that picture are
    // apart at every moment both are seen.
    struct Taken {
        Rect r;
        float end; // seconds from now until it is gone
    };
    std::vector<Taken> taken;
    forEachPopup([&](const GamePopupLabel& l, float wait) {
        Rect r = l.rect();
        // At 40 pixels per second, a label waiting 2 seconds is compared 80 pixels lower.
        r.y0 += rise * wait;
        r.y1 += rise * wait;
        taken.push_back(Taken{r, wait + l.life() - l.age()});
    });
    // Stable, so messages and amounts each keep the order in which they were queued.
    std::stable_partition(popupGroup_.begin(), popupGroup_.end(),
                          [](const PendingPopup& p) { return p.label->id() == effect::kStringPopup; });
    for (PendingPopup& p : popupGroup_) {
        GamePopupLabel& label = *p.label;
        const Rect r = label.rect();
        // A message stays inside the board for its whole rise; an amount starts inside.
        const bool message = label.id() == effect::kStringPopup;
        // y grows downwards, so a message needs its whole rise free above it: with a life of 2 s
        // it may start no higher than 4 + 80 = 84.
        const float top = kEdge + (message ? rise * label.life() : 0.0f);
        const float w = r.x1 - r.x0, h = r.y1 - r.y0;
        // Offset that brings the label inside the side edges. At width 100 the left side may lie
        // from 4 to 546, so 600 gives -54. The inner max keeps the range valid for a label wider
        // than the board, which is pinned to the left edge.
        const float dx = std::clamp(r.x0, kEdge, std::max(kEdge, kBoardW - kEdge - w)) - r.x0;
        const float lowY = std::clamp(r.y0, top, std::max(top, kBoardH - kEdge - h)) - r.y0;
        auto clear = [&](float dy) {
            // Only the comparison with other labels includes the delay shift; the board limits
            // below apply to where the label will really appear. Their 0.01 slack keeps rounding
            // from rejecting a clamped position.
            const float y0 = r.y0 + dy + rise * p.delay;
            const Rect c{r.x0 + dx - kGap, y0 - kGap, r.x1 + dx + kGap, y0 + h + kGap};
            if (r.y0 + dy < top - 0.01f || r.y0 + dy + h > kBoardH - kEdge + 0.01f)
                return false;
            for (const Taken& t : taken)
                if (c.overlaps(t.r))
                    return false;
            return true;
        };
        bool placed = false;
        float dy = lowY;
        // Tries 0, +3, -3, +6, -6 and so on up to 600 pixels, lower before higher, so the first
        // fit is the nearest in these steps.
        for (int k = 0; k <= kSteps && !placed; ++k)
            for (float sign : {1.0f, -1.0f}) {
                const float tryDy = lowY + sign * kStep * float(k);
                if (clear(tryDy)) {
                    dy = tryDy;
                    placed = true;
                    break;
                }
            }
        // The label keeps its clamped position. With ends at 1.5 and 2.2 seconds its delay becomes
        // at least 2.2.
        if (!placed) {
            // No room now: it appears when every label it could meet has gone.
            for (const Taken& t : taken)
                p.delay = std::max(p.delay, t.end);
        }
        label.moveBy(dx, dy);
        Rect now = label.rect();
        now.y0 += rise * p.delay;
        now.y1 += rise * p.delay;
        taken.push_back(Taken{now, p.delay + label.life()});
    }
    // Ownership passes to the effect list only now, after the loop above has finished using the
    // labels. A delayed one travels inside a wrapper that adds it later.
    for (PendingPopup& p : popupGroup_) {
        if (p.delay > 0.0f)
            add(std::make_unique<GameEntityDelayAdd>(std::move(p.label), p.delay));
        else
            add(std::move(p.label));
    }
    popupGroup_.clear();
}

// Past the cap, or once level end has switched flights off, the rim simply gets no flight.
void GameEntityManager::flyRim(const Ball& b) {
    if (!rimFlights_ || flyingRims_ >= kMaxFlyingRims)
        return;
    float tx = 725.0f, ty = 300.0f;
    if (const std::u16string* t = board_.settings().getText(u"RimsDestination")) {
        float v[2];
        // The default target is replaced only when both numbers parse, never by half a pair.
        if (scanFloats(*t, v, 2) == 2) {
            tx = v[0];
            ty = v[1];
        }
    }
    BoardSprite s;
    s.resource = art::kRims + int32_t(b.size());
    // Gold rims use the first kColourCount frames and other rims the next: colour 2 is frame 2 or
    // kColourCount + 2. An out-of-range colour falls back to the first frame of its set.
    s.frame = (b.rim() == RimGold ? 0u : kColourCount) + (b.colour() < kColourCount ? b.colour() : 0u);
    s.x = b.x();
    s.y = b.y();
    float vx = randomU32() <= 0x80000000u ? -300.0f : 200.0f;
    // Counted here and lowered by rimLanded, so each counted flight needs one such call to free
    // its place under the cap.
    ++flyingRims_;
    add(std::make_unique<RimFlight>(s, tx, ty, vx, -350.0f, true));
}

// Sends the gems out evenly around a circle from a random start angle: four gems leave 90 degrees
// apart. Kind 0 is skipped. kCounterY is indexed by kind and needs an entry for each one below
// ResourceKindCount.
void GameEntityManager::flyGems(const ResourceSet& gems, float x, float y) {
    static constexpr float kCounterY[5] = {0.0f, 322.0f, 346.0f, 370.0f, 394.0f};
    uint32_t total = gems[1] + gems[2] + gems[3] + gems[4];
    if (total == 0)
        return;
    float start = float(randomU32() % 360u) * 3.14159265f / 180.0f;
    uint32_t i = 0;
    for (uint32_t k = 1; k < ResourceKindCount; ++k)
        for (uint32_t n = 0; n < gems[k] && n < 50; ++n, ++i) {
            float a = start + 6.2831853f * float(i) / float(total);
            BoardSprite s;
            s.resource = art::kGems;
            s.frame = (k - 1) * board_.environment().art.gemColumns;
            s.x = x;
            s.y = y;
            add(std::make_unique<RimFlight>(s, 693.0f, kCounterY[k], std::cos(a) * 300.0f,
                                            std::sin(a) * 300.0f, false));
        }
}

// Reaches spheres held by effects, including uncommitted respawns and an appear effect inside a
// delay wrapper. The callback gets the stored descriptions themselves and may change them.
// Level-end respawns fall outside the id ranges and are not visited.
void GameEntityManager::forEachWaitingDesc(const std::function<void(BallDesc&)>& fn) {
    auto visit = [&](GameEntity* e) {
        uint32_t id = e->id();
        if (id >= effect::kAppear && id < effect::kAppear + 3)
            for (BallDesc& d : static_cast<SpheresAppear*>(e)->descs())
                fn(d);
        else if (id >= effect::kRespawn && id < effect::kRespawn + 3)
            static_cast<SpheresRespawn*>(e)->forEachDesc(fn);
        else if (id == effect::kShort)
            if (auto* delayed = dynamic_cast<GameEntityDelayAdd*>(e))
                if (auto* inner = delayed->wrapped();
                    inner && inner->id() >= effect::kAppear && inner->id() < effect::kAppear + 3)
                    for (BallDesc& d : static_cast<SpheresAppear*>(inner)->descs())
                        fn(d);
    };
    for (auto& e : active_)
        visit(e.get());
    for (auto& e : adding_)
        visit(e.get());
    for (auto& p : prepared_)
        if (p)
            p->forEachDesc(fn);
}

void GameEntityManager::forEachWaitingDesc(const std::function<void(const BallDesc&)>& fn) const {
    // The lambda takes a mutable reference, so only the other overload accepts it and this does
    // not call itself; fn still sees const descriptions.
    const_cast<GameEntityManager*>(this)->forEachWaitingDesc([&](BallDesc& d) { fn(d); });
}

} // namespace lv
