/*
 * Runs the land scene: it owns the entities, steps them each frame, starts conversations, pays
 * incomes and carries the day from start to save. entities_ owns everything, while characters_
 * holds plain pointers to the characters among them, so forgetEntity must drop those before an
 * entity is destroyed. Entities change the scene through queues that update empties at the end of
 * each frame. The same update also runs the rest of a day in a burst or replays a saved one, with
 * simulating_ silencing the display and restoring_ stopping payment.
 */
#include "land/DwellerManager.h"

#include "board/MoneyManager.h"
#include "data/DataScriptBlock.h"
#include "data/FileStream.h"
#include "data/GameSettings.h"
#include "data/Titles.h"
#include "land/BuildingManager.h"
#include "land/BuildingPieces.h"
#include "land/Dweller.h"
#include "land/DwellerAITasks.h"
#include "land/FinalSalute.h"
#include "land/LandEntities.h"
#include "land/LandLayout.h"
#include "levels/LevelsSequence.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Text.h"

#include <algorithm>
#include <cmath>

namespace lv {

namespace {

// Seconds per step when a day is run in a burst: a 60 s day takes about 400 updates.
constexpr float kSimulationStep = 0.15f;

// Ties a field name in the Globals block to the member it fills, so readGlobals can treat the
// whole table in one loop.
struct GlobalKey {
    const char16_t* name;
    int32_t DwellerGlobals::*field;
};
constexpr GlobalKey kGlobalKeys[] = {
    {u"TalkPause", &DwellerGlobals::talkPause},
    {u"TalkMinDistance", &DwellerGlobals::talkMinDistance},
    {u"TalkMaxDistance", &DwellerGlobals::talkMaxDistance},
    {u"MinPhrases", &DwellerGlobals::minPhrases},
    {u"MaxPhrases", &DwellerGlobals::maxPhrases},
    {u"MinSentences", &DwellerGlobals::minSentences},
    {u"MaxSentences", &DwellerGlobals::maxSentences},
    {u"MageBadLuck", &DwellerGlobals::mageBadLuck},
    {u"ElfSingDuration", &DwellerGlobals::elfSingDuration},
    {u"MinWaveInterval", &DwellerGlobals::minWaveInterval},
    {u"SalutePause", &DwellerGlobals::salutePause},
    {u"MinStayIdleTime", &DwellerGlobals::minStayIdleTime},
    {u"MaxStayIdleTime", &DwellerGlobals::maxStayIdleTime},
    {u"KaravellaPortStayTime", &DwellerGlobals::karavellaPortStayTime},
    {u"KaravellaVoyageTime", &DwellerGlobals::karavellaVoyageTime},
    {u"DonkeyMinDistance", &DwellerGlobals::donkeyMinDistance},
    {u"DonkeyMaxDistance", &DwellerGlobals::donkeyMaxDistance},
    {u"ButterflyStayFPS", &DwellerGlobals::butterflyStayFPS},
    {u"IncomeKnightFrequency", &DwellerGlobals::incomeKnightFrequency},
    {u"IncomeCaptainLuck", &DwellerGlobals::incomeCaptainLuck},
    {u"IncomeDwarfLuck", &DwellerGlobals::incomeDwarfLuck},
    {u"DayTime", &DwellerGlobals::dayTime},
    {u"PlotWavePeriod", &DwellerGlobals::plotWavePeriod},
};

// Both ends can come up: 2 and 4 give 2 + randomBelow(3), so 2, 3 or 4. Swapped bounds are put in
// order and a negative lower one is raised to 0.
uint32_t randomBetween(int32_t lo, int32_t hi) {
    if (hi < lo)
        std::swap(lo, hi);
    if (lo < 0)
        lo = 0;
    return uint32_t(lo) + randomBelow(uint32_t(hi - lo) + 1);
}

float distance(const MenuEntity& a, const MenuEntity& b) {
    float dx = b.x() - a.x(), dy = b.y() - a.y();
    return std::sqrt(dx * dx + dy * dy);
}

// For whole numbers this is plain doubling, as the 0.999 is cut off again: 3 gives floor(6.999) =
// 6.
uint32_t doubled(uint32_t v) {
    return uint32_t(std::floor(2.0 * double(v) + 0.999));
}

// The story visitor's way out: a teleport where it stands.
std::unique_ptr<DwellerAITask_Teleport> vanishing(Dweller* d) {
    // forced keeps bad luck from sending the visitor elsewhere, and vanish makes the task remove
    // it once it has faded. Its own position is the destination, so both portals open on the same
    // spot.
    auto t = std::make_unique<DwellerAITask_Teleport>(d);
    t->forced = true;
    t->vanish = true;
    t->x = d->x();
    t->y = d->y();
    return t;
}

} // namespace

// Takes the script from iniText when given, otherwise from the file on disk. A file that cannot be
// opened is only logged, and the reading below then falls back to defaults.
DwellerManager::DwellerManager(const LandServices& services, const BuildingManager& sites,
                               const std::u16string* iniText)
    : services_(services), sites_(sites) {
    std::fill(std::begin(landFrames_), std::end(landFrames_), 8u);
    if (iniText) {
        parseText(*iniText, u"Dwellers.ini");
    } else {
        FileStream file(u"system\\Dwellers.ini", FileStream::ModeRead);
        if (file.isOpen())
            parse(file);
        else
            logLine(u"DwellerManager::DwellerManager() - can't open 'system\\Dwellers.ini'");
    }
    readGlobals();
    // Needs the globals, so it must follow readGlobals.
    dayLeft_ = float(globals_.dayTime);
    for (uint32_t k = 0; k < kDwellerKindCount; ++k)
        defs_[k] = readDwellerDefinition(findBlock(kDwellerKindNames[k]), k);
}

DwellerManager::~DwellerManager() {
    // Characters' tasks may point at other characters: drop every queue first.
    for (Dweller* d : characters_)
        d->clearTasks();
    additions_.clear();
    entities_.clear();
}

// Fills globals_ from the script. A missing number keeps its default, and without the whole block
// each income becomes one unit of resource 0.
void DwellerManager::readGlobals() {
    const DataScriptBlock* g = findBlock(u"Globals");
    if (!g) {
        logLine(u"Dwellers.ini - Globals block was not found!");
        for (ResourceSet& price : globals_.incomes)
            price[0] = 1;
        return;
    }
    for (const GlobalKey& key : kGlobalKeys) {
        const std::u16string* v = g->findField(key.name);
        if (!v) {
            logFormat(u"Dwellers.ini - missing '%s' param in Globals block", key.name);
            continue;
        }
        globals_.*key.field = parseInt(*v);
    }
    for (uint32_t k = 0; k < kIncomeKindCount; ++k) {
        ResourceSet price;
        const std::u16string* text = g->findField(kIncomeNames[k]);
        if (!text || !MoneyManager::ParsePrice(text, price, kIncomeNames[k])) {
            logFormat(u"Dwellers.ini - param '%s' - failed to parse price", kIncomeNames[k]);
            // Drops whatever a failed parse may have left before the one-unit price is set.
            price = ResourceSet();
            price[0] = 1;
        }
        globals_.incomes[k] = price;
    }
    // A minimum above its maximum is pulled down to it: 5 and 3 become 3 and 3, so the configured
    // maximum is respected.
    if (globals_.minPhrases > globals_.maxPhrases) {
        logLine(u"Dwellers.ini - invalid min and max phrases params");
        globals_.minPhrases = globals_.maxPhrases;
    }
    if (globals_.minSentences > globals_.maxSentences) {
        logLine(u"Dwellers.ini - invalid min and max sentences params");
        globals_.minSentences = globals_.maxSentences;
    }
}

// Replaces the assumed grid of one animation. Zero sizes are refused, so a play of the whole row
// cannot shrink to no length.
void DwellerManager::setAnimGrid(uint32_t kind, uint32_t anim, uint32_t rows, uint32_t columns) {
    if (kind >= kDwellerKindCount || anim >= kAnimKindCount || rows == 0 || columns == 0)
        return;
    defs_[kind].anims[anim].rows = rows;
    defs_[kind].anims[anim].columns = columns;
}

// ---- Portraits -----------------------------------------------------------------------

namespace {

// "Name 1 2": the animation's name and exactly `count` whole numbers after it.
bool splitPortrait(std::u16string_view text, std::u16string& name, uint32_t* numbers, int count) {
    // word skips blanks and returns the next run of other characters, or an empty view at the end
    // of the text.
    size_t pos = 0;
    auto word = [&]() {
        while (pos < text.size() && (text[pos] == u' ' || text[pos] == u'\t'))
            ++pos;
        size_t start = pos;
        while (pos < text.size() && text[pos] != u' ' && text[pos] != u'\t')
            ++pos;
        return text.substr(start, pos - start);
    };
    name = std::u16string(word());
    for (int i = 0; i < count; ++i) {
        std::u16string_view n = word();
        // Nine digits at most, so the value always fits: 999999999 is below the 32-bit limit.
        if (n.empty() || n.size() > 9)
            return false;
        uint32_t v = 0;
        for (char16_t c : n) {
            if (c < u'0' || c > u'9')
                return false;
            v = v * 10 + uint32_t(c - u'0');
        }
        numbers[i] = v;
    }
    // One more word after the numbers makes the text wrong.
    return !name.empty() && word().empty();
}

} // namespace

// Reads and checks the portrait text on request, because the picture grid it is checked against
// can be changed by setAnimGrid after loading. Any fault returns the default portrait, which
// portraitFor then tests with valid().
DwellerPortrait DwellerManager::readPortrait(uint32_t kind, bool animated) const {
    DwellerPortrait none;
    if (kind >= kDwellerKindCount)
        return none;
    const char16_t* kindName = kDwellerKindNames[kind];
    const DwellerDefinition& def = defs_[kind];
    // Leaves without a log line: the animated portrait is optional, and portraitFor simply falls
    // back to the still one.
    if (animated && !def.hasPreviewAnim)
        return none;
    if (!def.found) {
        logFormat(u"Missing block '%s' in Dwellers.ini", kindName);
        return none;
    }
    if (!def.animBlock) {
        logFormat(u"Missing block 'Anim' in block %s", kindName);
        return none;
    }
    if (!animated && !def.hasPreview) {
        logFormat(u"Missing 'Preview' field in block %s", kindName);
        return none;
    }
    const std::u16string& text = animated ? def.previewAnim : def.preview;
    std::u16string name;
    uint32_t numbers[2] = {0, 0};
    const bool read = splitPortrait(text, name, numbers, animated ? 1 : 2);
    const uint32_t anim = animKindFromName(name);
    // A frame outside the picture is as wrong as an animation it does not have.
    const DwellerAnimDef* a = anim < kAnimKindCount ? &def.anims[anim] : nullptr;
    // A one-row picture lets any row number through here, and it is set to 0 further down.
    // Otherwise rows count from 0, so with 4 rows the last is 3.
    const bool rowFits = a && (a->rows == 1 || numbers[0] < a->rows);
    const bool frameFits = animated || (a && numbers[1] < a->columns);
    if (!read || !def.has(anim) || !rowFits || !frameFits) {
        logFormat(u"Dweller %s, invalid preview sprite: '%s' (wrong animation is most likely)", kindName,
                  (read ? name : text).c_str());
        return none;
    }
    DwellerPortrait p;
    p.anim = anim;
    p.row = numbers[0];
    p.frame = animated ? 0 : numbers[1];
    p.animated = animated;
    p.period = a->period;
    if (a->rows == 1 && p.row != 0) {
        logFormat(u"Dweller %s, preview info: second int params is unused", kindName);
        p.row = 0;
    }
    return p;
}

DwellerPortrait DwellerManager::portrait(uint32_t kind) const {
    return readPortrait(kind, false);
}

DwellerPortrait DwellerManager::animatedPortrait(uint32_t kind) const {
    return readPortrait(kind, true);
}

// Prefers the animated portrait and uses the still one when the first is absent or wrong.
DwellerPortrait DwellerManager::portraitFor(uint32_t kind) const {
    DwellerPortrait p = animatedPortrait(kind);
    return p.valid() ? p : portrait(kind);
}

uint32_t DwellerManager::siteState(uint32_t site) const {
    return sites_.siteState(site);
}

// ---- Characters ---------------------------------------------------------------------

void DwellerManager::addDweller() {
    // Entities of equal depth are drawn in the order they were placed, since the sort in update is
    // stable, so the order of these blocks can matter.
    for (uint32_t i : {0u, 1u, 2u, 10u})
        placeEntity(std::make_unique<StaticMenuEntity>(overlayId(i), kOverlays[i].depth, LandPicture::Overlay,
                                                       i, kOverlays[i].left, kOverlays[i].top, 1.0f));
    placeEntity(std::make_unique<PersistentEntity>(AnimOcean, 691.5f, 270.0f, -4, landFrames(AnimOcean)));
    placeEntity(
        std::make_unique<PersistentEntity>(AnimRiverLake, 260.5f, 430.5f, -3, landFrames(AnimRiverLake)));
    placeEntity(std::make_unique<PersistentEntity>(AnimWaterfallLake, 224.0f, 191.5f, -2,
                                                   landFrames(AnimWaterfallLake)));
    placeEntity(
        std::make_unique<PersistentEntity>(AnimWaterFall, 232.0f, 246.5f, -1, landFrames(AnimWaterFall)));
    placeEntity(std::make_unique<Sunflowers>(landFrames(AnimSunflowers)));
    static const float kLeaves[5][2] = {
        {350, 562.5f}, {61, 573.5f}, {34, 526.5f}, {31, 215.5f}, {139, 150.5f}};
    for (const auto& p : kLeaves)
        placeEntity(std::make_unique<EntityEmitter>(EntityEmitter::Leaves, p[0], p[1]));
    static const float kFish[3][2] = {{410.5f, 518}, {776.5f, 412}, {776.5f, 102}};
    for (const auto& p : kFish)
        placeEntity(std::make_unique<EntityEmitter>(EntityEmitter::Fishes, p[0], p[1]));
    for (uint32_t i : {3u, 4u, 5u})
        placeEntity(std::make_unique<StaticMenuEntity>(overlayId(i), kOverlays[i].depth, LandPicture::Overlay,
                                                       i, kOverlays[i].left, kOverlays[i].top, 1.0f));
    // The kinds from the first butterfly to the end of the list come with the scene; the others
    // are added one by one.
    for (uint32_t k = KindButterfly1; k < kDwellerKindCount; ++k)
        addDweller(k);
}

// Creates a character and sets it on its route. Some kinds also unlock something elsewhere, and
// that happens before the definition is checked, so it takes effect even if creation then fails.
// Null means that no land character was made.
Dweller* DwellerManager::addDweller(uint32_t kind, const std::u16string& routeName) {
    if (kind == KindCaptain) {
        // The Captain has no figure on land, so null is the normal result here.
        services_.sequence.addExtraLevels(u"UpgradedExplosion");
        return nullptr;
    }
    if (kind == KindFairy)
        services_.sequence.addExtraLevels(u"UpgradedColorSpread");
    if (kind == KindDwarf)
        services_.money.rebuildGemRows(true);
    if (kind >= kDwellerKindCount || !defs_[kind].found) {
        logFormat(u"DwellerManager::addDweller() - failed to create dweller (ID = %u)", kind);
        return nullptr;
    }
    auto owned = std::make_unique<Dweller>(*this, kind, defs_[kind], routeName);
    Dweller* d = owned.get();
    // Turning ySorted off keeps update from replacing this depth with the feet position, so the
    // Dragon is drawn over everything of smaller depth.
    if (kind == KindDragon) {
        d->ySorted = false;
        d->setDepth(1000);
    }
    placeEntity(std::move(owned));
    characters_.push_back(d);
    // The donkey gets no route because it is led by its own DonkeyBrain, placed with the Merchant
    // below.
    if (kind != KindDonkey && loadRoute(*d, d->route())) {
        if (!d->route().start(*this))
            logFormat(u"Waypoints %s: no route nodes are available to start with", d->kindName());
        else {
            // A step of zero time lets the route supply its first task now, so its absence can be
            // logged at once.
            d->updateTasks(0.0f);
            if (!d->currentTask())
                logFormat(u"Dweller %s: can't add route node task", d->kindName());
        }
    }
    // The Merchant brings the donkey through this same method. The character is already listed in
    // characters_ by then, so it can be found by kind.
    if (kind == KindMerchant) {
        addDweller(KindDonkey);
        placeEntity(std::make_unique<DonkeyBrain>(services_.settings));
    }
    if (kind == KindKnight)
        placeEntity(
            std::make_unique<KnightIncome>(float(globals_.incomeKnightFrequency), services_.settings));
    return d;
}

// Returns the first of that kind in order of arrival, or null, so with two of one kind the later
// one is not seen.
Dweller* DwellerManager::findCharacter(uint32_t kind) const {
    for (Dweller* d : characters_)
        if (d->kind() == kind)
            return d;
    return nullptr;
}

// Bit k stands for kind k: residents of kinds 0 and 3 give binary 1001. Kinds above the Dragon
// have no bit of their own here.
uint32_t DwellerManager::dwellerMask() const {
    uint32_t mask = 0;
    // The story visitor only calls on the first days; it is no resident of the land.
    for (Dweller* d : characters_)
        if (d->kind() <= KindDragon && !d->isStoryVisitor())
            mask |= 1u << d->kind();
    // The Captain rides the caravel and is never a land character.
    if (caravel_)
        mask |= 1u << KindCaptain;
    return mask;
}

// ---- Scene --------------------------------------------------------------------------

MenuEntity* DwellerManager::placeEntity(std::unique_ptr<MenuEntity> e) {
    // Joins the scene at once, unlike addEntity. The returned pointer is borrowed, since entities_
    // holds the ownership.
    MenuEntity* raw = e.get();
    entities_.push_back(std::move(e));
    return raw;
}

// Only queues the entity, so the list does not grow while update is walking it; null is ignored.
// It enters with the next applyPending.
void DwellerManager::addEntity(std::unique_ptr<MenuEntity> e) {
    if (e)
        additions_.push_back(std::move(e));
}

// Passes over entities already queued, so repeated calls with an id shared by several take a
// different one each time. False means none was left to remove.
bool DwellerManager::removeEntity(LandEntityId id) {
    for (const auto& e : entities_)
        if (e->id() == id && std::find(removals_.begin(), removals_.end(), e.get()) == removals_.end()) {
            removals_.push_back(e.get());
            return true;
        }
    return false;
}

// Queues a pointer once, however often it is asked for. The entity stays alive until applyPending,
// so one may remove itself during its own update.
void DwellerManager::removeEntity(MenuEntity* e) {
    if (e && std::find(removals_.begin(), removals_.end(), e) == removals_.end())
        removals_.push_back(e);
}

// An entity waiting for removal is still found, but one waiting to be added is not.
MenuEntity* DwellerManager::findEntity(LandEntityId id) const {
    for (const auto& e : entities_)
        if (e->id() == id)
            return e.get();
    return nullptr;
}

size_t DwellerManager::countEntities(LandEntityId id) const {
    size_t n = 0;
    for (const auto& e : entities_)
        n += e->id() == id ? 1 : 0;
    return n;
}

// Cuts every link the manager keeps to an entity about to be destroyed. It must run while the
// entity still exists, because it reads its kind and clears its tasks.
void DwellerManager::forgetEntity(MenuEntity* e) {
    if (e == caravel_)
        caravel_ = nullptr;
    if (!e->isDweller())
        return;
    auto* gone = static_cast<Dweller*>(e);
    gone->clearTasks();
    characters_.erase(std::remove(characters_.begin(), characters_.end(), gone), characters_.end());
    // Partners point at each other, so the one who stays must lose its pointer.
    for (Dweller* d : characters_)
        if (d->partner == gone)
            d->partner = nullptr;
    // A follower of the one who left loses its leader.
    if (gone->kind() == KindMerchant)
        if (Dweller* donkey = findCharacter(KindDonkey))
            donkey->clearTasks();
}

// Carries out the queued removals and additions. Callers outside update run it themselves when a
// removal has to show at once.
void DwellerManager::applyPending() {
    std::vector<MenuEntity*> removals;
    // Both queues are swapped into locals, so anything queued during the work waits for the next
    // call instead of disturbing the loop.
    removals.swap(removals_);
    for (MenuEntity* e : removals) {
        auto it =
            std::find_if(entities_.begin(), entities_.end(), [e](const auto& p) { return p.get() == e; });
        // The pointer is only compared, not followed, until it is found in the list, so one that
        // has already gone is skipped.
        if (it == entities_.end())
            continue;
        forgetEntity(e);
        entities_.erase(it);
    }
    std::vector<std::unique_ptr<MenuEntity>> additions;
    additions.swap(additions_);
    for (auto& e : additions)
        entities_.push_back(std::move(e));
}

// One frame of the scene. Changes to the entity list are gathered during the steps and applied
// after them, and the day clock moves last, so an income falling due in this frame is judged by
// the time before it.
void DwellerManager::update(float dt) {
    // 1-2. Characters stand at their feet; the scene is drawn back to front, stable.
    for (Dweller* d : characters_)
        if (d->ySorted)
            d->setDepth(int32_t(d->y()));
    // Neighbour swaps: stable, in place, and nearly free on a scene that was sorted last frame.
    for (size_t i = 1; i < entities_.size(); ++i)
        for (size_t j = i; j > 0 && entities_[j]->depth() < entities_[j - 1]->depth(); --j)
            std::swap(entities_[j], entities_[j - 1]);
    // 3. Every entity once; an entity added during the frame waits for the next one.
    for (size_t i = 0, n = entities_.size(); i < n; ++i) {
        MenuEntity* e = entities_[i].get();
        // An entity removed earlier in the frame is still in the list and must not act again.
        if (std::find(removals_.begin(), removals_.end(), e) != removals_.end())
            continue;
        if (simulating_)
            e->simulate(dt, *this);
        else
            e->update(dt, *this);
    }
    // 4. Conversations.
    conversations();
    // 5. Removals, then additions.
    applyPending();
    // 6. Clocks.
    for (float& t : activity_)
        t += dt;
    dayLeft_ -= dt;
}

// Free to talk means playing its talking animation right now, with the last conversation over and
// busy not above zero.
bool DwellerManager::canTalk(const Dweller& d) const {
    return d.definition().talkAnim != kNoAnim && d.currentAnim() == d.definition().talkAnim &&
           d.conversationTimer > 0.0f && d.busy <= 0;
}

// Looks at each pair once, cheapest tests first. A pair that has just begun talking cannot join a
// third in the same pass, since its conversationTimer is then negative and canTalk refuses it.
void DwellerManager::conversations() {
    const float lo = float(globals_.talkMinDistance), hi = float(globals_.talkMaxDistance);
    const float pause = float(globals_.talkPause);
    for (size_t i = 0; i < characters_.size(); ++i) {
        for (size_t j = i + 1; j < characters_.size(); ++j) {
            Dweller& a = *characters_[i];
            Dweller& b = *characters_[j];
            float dist = distance(a, b);
            // The limits themselves are excluded: with 20 and 60, a pair exactly 20 apart does not
            // talk.
            if (!(dist > lo && dist < hi))
                continue;
            if (a.talkTimer[b.kind()] < pause || b.talkTimer[a.kind()] < pause)
                continue;
            if (!canTalk(a) || !canTalk(b))
                continue;
            // Only the odd direction indexes qualify; other pairs wait until their positions
            // change.
            uint32_t dir = directionOf(b.x() - a.x(), b.y() - a.y());
            if (dir != 1 && dir != 3 && dir != 5 && dir != 7)
                continue;
            startConversation(a, b);
        }
    }
}

// Plans the whole conversation ahead as two task queues of equal length. For each bubble the
// speaker gets a talk and the listener a stay of the same duration, then the roles swap for the
// next turn. Earlier tasks are cleared first so that both begin together.
void DwellerManager::startConversation(Dweller& a, Dweller& b) {
    bool elf = a.kind() == KindElf || b.kind() == KindElf;
    // With an Elf there is a single turn and the Elf is always the speaker; otherwise a coin
    // decides who begins.
    uint32_t turns = elf ? 1 : randomBetween(globals_.minSentences, globals_.maxSentences);
    Dweller* speaker = elf ? (a.kind() == KindElf ? &a : &b) : ((randomU32() & 1) ? &a : &b);
    Dweller* listener = speaker == &a ? &b : &a;
    a.clearTasks();
    b.clearTasks();
    float total = 0.0f;
    for (uint32_t turn = 0; turn < turns; ++turn) {
        // The Elf's duration setting is used as a number of bubbles, and a negative one counts as
        // none.
        uint32_t bubbles = elf ? uint32_t(std::max(globals_.elfSingDuration, 0))
                               : randomBetween(globals_.minPhrases, globals_.maxPhrases);
        uint32_t toListener = directionOf(listener->x() - speaker->x(), listener->y() - speaker->y());
        uint32_t toSpeaker = directionOf(speaker->x() - listener->x(), speaker->y() - listener->y());
        for (uint32_t k = 0; k < bubbles; ++k) {
            auto talk = std::make_unique<DwellerAITask_TalkSimple>(speaker, toListener);
            auto stay = std::make_unique<DwellerAITask_Stay>(listener, u"Talk(Stay)");
            const float length = talk->length();
            // The talk picks its sequence at random when built, so its length must be read from
            // that very object.
            stay->setFixed(length, toSpeaker);
            speaker->queueTask(std::move(talk));
            listener->queueTask(std::move(stay));
            total += length;
        }
        std::swap(speaker, listener);
    }
    for (Dweller* d : {&a, &b}) {
        Dweller* other = d == &a ? &b : &a;
        d->restart();
        // Starting at minus the total means talkPause is counted from the end: after 12 s of talk
        // and with a pause of 30, this pair needs 42 s on the timer.
        d->talkTimer[other->kind()] = -total;
        d->partner = other;
        // Half a second more than the talk must pass before canTalk accepts either of them again.
        d->conversationTimer = -total - 0.5f;
        // The Knight's income is put off by the length of the talk.
        if (d->kind() == KindKnight)
            for (const auto& e : entities_)
                if (auto* k = dynamic_cast<KnightIncome*>(e.get()))
                    k->delay(total);
    }
}

// ---- Incomes ------------------------------------------------------------------------

// An income is paid in four steps: whether one is due at all, what it amounts to (the
// income rule, random parts included), the wallet and the day's records, and what the
// player sees and hears of it.
void DwellerManager::payIncome(uint32_t income, Dweller* character) {
    // Refusing here, before reckonIncome, also means that no random numbers are drawn for an
    // income that is not due.
    if (!incomeDue(income))
        return;
    const std::optional<IncomePayment> payment = reckonIncome(income, character);
    if (!payment)
        return;
    if (payment->note && !simulating_)
        addEntity(
            std::make_unique<PopupText>(title(payment->note), payment->x, payment->y - 75.0f, canvas()));
    // A payment that came to nothing is neither counted nor shown, though its note may already
    // have been.
    if (payment->amounts == ResourceSet())
        return;
    creditIncome(*payment);
    if (!simulating_)
        showIncome(*payment);
}

// The index is checked first here, because reckonIncome uses it to read the price table.
bool DwellerManager::incomeDue(uint32_t income) const {
    // Nothing is paid after the day, while a saved day is replayed or once the game is won.
    return income < kIncomeKindCount && dayLeft_ > 0.0f && !restoring_ && !services_.player.gameCompleted();
}

// Works on a copy of the configured price and changes no state of the manager. No value means
// there is nobody to pay, or nothing to choose from; without a character the place is 0, 0 and no
// kind is credited.
std::optional<DwellerManager::IncomePayment> DwellerManager::reckonIncome(uint32_t income,
                                                                          Dweller* character) const {
    IncomePayment pay;
    pay.amounts = globals_.incomes[income];
    pay.x = character ? character->x() : 0.0f;
    pay.y = character ? character->y() : 0.0f;
    pay.credited = character ? character->kind() : kNoDwellerKind;
    ResourceSet& amounts = pay.amounts;
    switch (income) {
    // The payer is the Troll, whoever was passed in, so the place and the credit move to him.
    case IncomeTrollBridge: {
        const Dweller* troll = findCharacter(KindTroll);
        if (!troll) {
            logLine(u"IncomeTrollBridge: Troll was not found!");
            return std::nullopt;
        }
        pay.x = troll->x();
        pay.y = troll->y();
        pay.credited = KindTroll;
        break;
    }
    case IncomeElfSing:
        // A song for the Knight or the Mage pays double; one for the Dwarf may bring a gem.
        if (character && character->partner) {
            uint32_t pk = character->partner->kind();
            if (pk == KindKnight || pk == KindMage) {
                for (uint32_t r = 0; r < ResourceKindCount; ++r)
                    amounts[r] = r == 0 ? doubled(amounts[r]) : 2 * amounts[r];
            } else if (pk == KindDwarf && randomBelow(100) < 20) {
                // The gem replaces the usual price; its index is 1 to 4, never resource 0.
                amounts = ResourceSet();
                amounts[1 + randomBelow(4)] = 1;
            }
        }
        break;
    case IncomeCaptain:
        if (!caravel_) {
            logLine(u"IncomeCaptain: Karavella was not found!");
            return std::nullopt;
        }
        pay.x = caravel_->x();
        // 20 pixels up from the caravel's own position, which also lifts the labels above it.
        pay.y = caravel_->y() - 20.0f;
        pay.credited = KindCaptain;
        if (randomBelow(100) < uint32_t(globals_.incomeCaptainLuck)) {
            for (uint32_t r = 0; r < ResourceKindCount; ++r)
                amounts[r] = r == 0 ? doubled(amounts[r]) : 2 * amounts[r];
            pay.note = u"Lucky_Travel";
        }
        break;
    case IncomeDwarfDoor:
        // A lucky roll pays one unit of resource 4 in place of the price; any other roll is paid
        // like the mine.
        if (randomBelow(100) < uint32_t(globals_.incomeDwarfLuck)) {
            amounts = ResourceSet();
            amounts[4] = 1;
            pay.note = u"Diamond_Mined";
            break;
        }
        [[fallthrough]];
    case IncomeDwarfMine:
        // Each amount up or down by a random part of up to half of it.
        for (uint32_t r = 0; r < ResourceKindCount; ++r) {
            uint32_t a = amounts[r];
            // An amount of 10 gives a spread of 5 and a change of 0 to 4, so 6 to 14 is paid.
            // Amounts of 0 and 1 have no spread and stay as they are.
            uint32_t spread = a / 2;
            if (spread == 0)
                continue;
            uint32_t delta = randomBelow(spread);
            amounts[r] = (randomU32() & 1) ? a + delta : a - delta;
        }
        break;
    case IncomeMage: {
        // One of the resources the income names, at random.
        uint32_t nonZero[ResourceKindCount];
        uint32_t n = 0;
        for (uint32_t r = 0; r < ResourceKindCount; ++r)
            if (amounts[r])
                nonZero[n++] = r;
        if (n == 0)
            return std::nullopt;
        // Each named resource has the same chance, whatever its amount: of 5 and 1, either is kept
        // half the time.
        uint32_t keep = nonZero[randomBelow(n)];
        for (uint32_t r = 0; r < ResourceKindCount; ++r)
            if (r != keep)
                amounts[r] = 0;
        break;
    }
    default:
        break;
    }
    return pay;
}

// The wallet and the count take every payment, while the daily record needs a known kind, so one
// without a payer is left out of the records.
void DwellerManager::creditIncome(const IncomePayment& pay) {
    ++incomeCount_;
    services_.money.addToWallet(pay.amounts);
    if (pay.credited < kDwellerKindCount)
        for (uint32_t r = 0; r < ResourceKindCount; ++r)
            incomeRecords_[pay.credited][r] += pay.amounts[r];
}

// Display only, so payIncome leaves it out while simulating; the money has been credited by then.
void DwellerManager::showIncome(const IncomePayment& pay) {
    if (listener_)
        listener_->onIncomePaid();
    if (canvas_)
        canvas_->sound(SoundEffect::Income);
    // One label a resource, 50 pixels apart, centred over the payer.
    uint32_t count = 0;
    for (uint32_t r = 0; r < ResourceKindCount; ++r)
        count += pay.amounts[r] ? 1 : 0;
    // Three labels around 400 start at 400 - 50 = 350 and continue at 400 and 450. count is at
    // least 1 because payIncome stops at an empty payment; at 0 the unsigned subtraction would
    // wrap.
    float x = pay.x - 50.0f * float(count - 1) * 0.5f;
    for (uint32_t r = 0; r < ResourceKindCount; ++r)
        if (pay.amounts[r]) {
            addEntity(std::make_unique<ResourcePopupLabel>(x, pay.y - 60.0f, r, pay.amounts[r]));
            x += 50.0f;
        }
}

// ---- Day cycle ----------------------------------------------------------------------

void DwellerManager::endDay() {
    // Runs what is left of the day without display, then moves each character's age and the story
    // on by a day. Incomes are still paid meanwhile, until the clock reaches zero.
    bool was = simulating_;
    simulating_ = true;
    while (dayLeft_ > 0.0f)
        update(kSimulationStep);
    simulating_ = was;
    std::vector<Dweller*> visitors;
    for (Dweller* d : characters_) {
        ++d->daysSinceArrival;
        // Age is counted before the test: a character that was 1 day old becomes 2 and has news,
        // while one that was 2 becomes 3 and has none.
        if (d->kind() <= KindDragon && d->daysSinceArrival <= 2) {
            d->news = true;
            d->newsCountdown = float(globals_.plotWavePeriod);
        } else {
            d->news = false;
        }
        if (d->isStoryVisitor())
            visitors.push_back(d);
    }
    // Visitors leave at the end of each story day, and onEnterLandView brings one back while
    // storyDay_ is below 3.
    if (storyDay_ <= 2) {
        ++storyDay_;
        for (Dweller* v : visitors)
            removeEntity(v);
        applyPending();
    }
}

// Prepares the next day. endDay leaves the clock at zero or below, where incomeDue refuses
// everything, so nothing is paid until this runs.
void DwellerManager::resetDay() {
    for (ResourceSet& r : incomeRecords_)
        r = ResourceSet();
    incomeCount_ = 0;
    dayLeft_ = float(globals_.dayTime);
    simulating_ = false;
    restoring_ = false;
}

// Brings the scene to the right time of day by replaying it from the morning. With a 60 s day and
// 45 s left it runs about 15 s in steps of 0.15, ending at 45 or less than a step under it.
void DwellerManager::restoreDayTime(float remaining) {
    const float day = float(globals_.dayTime);
    // A damaged file must not stall the replay: no number means a fresh day.
    if (!std::isfinite(remaining) || remaining > day)
        remaining = day;
    if (remaining < 0.0f)
        remaining = 0.0f;
    dayLeft_ = day;
    simulating_ = true;
    // The wallet and records are saved separately, so paying again during the replay would count
    // the same incomes twice.
    restoring_ = true;
    while (dayLeft_ > remaining)
        update(kSimulationStep);
    simulating_ = false;
    restoring_ = false;
}

// ---- Story, clicks, celebrations ----------------------------------------------------

void DwellerManager::onEnterLandView() {
    bool visitor = false;
    for (Dweller* d : characters_)
        visitor = visitor || d->isStoryVisitor();
    // A visitor still present is not doubled when the view is entered again.
    if (storyDay_ < 3 && !visitor) {
        if (Dweller* mage = addDweller(KindMage, u"Day1")) {
            // The visitor takes the story day as its age, so it does not look newly arrived on
            // later days.
            mage->daysSinceArrival = storyDay_;
            mage->news = true;
            mage->newsCountdown = float(globals_.plotWavePeriod);
        }
    }
    // hasQuestSign keeps the sign to one per character; onLeaveLandView and onClick clear it
    // together with the sign.
    for (Dweller* d : characters_)
        if (d->news && !d->hasQuestSign) {
            d->hasQuestSign = true;
            placeEntity(std::make_unique<DwellerQuestSign>(d->kind(), landFrames(AnimQuestSign)));
        }
}

void DwellerManager::onLeaveLandView(bool toMainMenu) {
    // Takes down the quest signs and sends the visitor off: at once for the main menu, otherwise
    // through the vanishing teleport.
    for (Dweller* d : std::vector<Dweller*>(characters_)) {
        if (d->hasQuestSign) {
            removeEntity(LandEntityId::FirstQuestSign + d->kind());
            d->hasQuestSign = false;
        }
        if (!d->isStoryVisitor())
            continue;
        if (toMainMenu) {
            removeEntity(d);
        } else {
            d->clearTasks();
            d->pushTask(vanishing(d));
            d->restart();
        }
    }
    // Applied here so that signs and a removed visitor are gone without waiting for the next
    // frame.
    applyPending();
}

void DwellerManager::onStoryMessageClosed() {
    // The visitor leaves by teleport, so the character itself stays until that task removes it in
    // a later update.
    for (Dweller* d : characters_)
        if (d->isStoryVisitor()) {
            d->clearTasks();
            d->pushTask(vanishing(d));
            d->restart();
        }
    // 3 ends the story: endDay stops advancing it and onEnterLandView brings no more visitors.
    storyDay_ = 3;
}

Dweller* DwellerManager::hoverAt(float x, float y) {
    Dweller* hit = nullptr;
    for (Dweller* d : characters_) {
        // Only the first character under the point is lit. The loop runs on after a hit so that
        // the others lose their highlight.
        const bool here = !hit && d->covers(x, y);
        if (here)
            hit = d;
        d->setHighlighted(here);
    }
    return hit;
}

// Handles a click on the first character that covers the point, and on the caravel only if none
// does. True means the click was used up, even when nothing visible came of it.
bool DwellerManager::onClick(float x, float y, bool mainMenuShown) {
    for (Dweller* d : characters_) {
        if (!d->covers(x, y))
            continue;
        auto talking = [](const Dweller* c) {
            return c && c->currentTask() && c->currentTask()->name() == u"Talk";
        };
        // A talking pair is left undisturbed: the click is swallowed without a wave or a message.
        if (talking(d) || talking(d->partner))
            return true;
        const float interval = float(globals_.minWaveInterval);
        if (d->partner && d->partner->waveTimer >= interval)
            d->partner->waveNow(false);
        if (d->waveTimer >= interval)
            d->waveNow(false);
        if (!mainMenuShown && d->news) {
            d->news = false;
            // An age of 3 keeps endDay from turning the news on again, since it counts on to 4,
            // past the limit of 2.
            d->daysSinceArrival = 3;
            if (d->hasQuestSign) {
                removeEntity(LandEntityId::FirstQuestSign + d->kind());
                d->hasQuestSign = false;
            }
            // A visitor's key also carries its route: the kind name Mage on route Day1 gives
            // MageTalk_Day1, where a resident's would be MageTalk.
            std::u16string key = d->isStoryVisitor()
                                     ? formatU16(u"%sTalk_%s", d->kindName(), d->routeName().c_str())
                                     : formatU16(u"%sTalk", d->kindName());
            if (listener_)
                listener_->onDwellerMessage(d->kind(), key);
        }
        return true;
    }
    // The caravel answers a click only when more than 3 s have passed since the last one it took;
    // update advances that clock.
    if (caravel_ && activity_[LastCaptainWave] > 3.0f) {
        if (caravel_->contains(x, y)) {
            if (canvas_ && !simulating_)
                canvas_->sound(SoundEffect::ClickElf);
            activity_[LastCaptainWave] = 0.0f;
            return true;
        }
    }
    return false;
}

// Everyone who has not waved too recently waves; the flag is true only for the character whose
// kind equals rewardedIndex.
void DwellerManager::celebrate(uint32_t rewardedIndex) {
    const float interval = float(globals_.minWaveInterval);
    for (Dweller* d : characters_)
        if (d->waveTimer >= interval)
            d->waveNow(d->kind() == rewardedIndex);
}

// Drops what each character up to the Dragon is doing and gives it a closing act. The listener is
// told at once, not when the acts are over.
void DwellerManager::finalCelebration() {
    for (Dweller* d : characters_) {
        if (d->kind() > KindDragon)
            continue;
        d->clearTasks();
        if (d->kind() == KindElf) {
            auto dance = std::make_unique<DwellerAITask_Dance>(d);
            // The setting is in milliseconds, while fixedLength is in seconds.
            dance->fixedLength = float(setting(Setting::Final_Wave_Time)) * 0.001f;
            d->pushTask(std::move(dance));
        } else if (d->kind() == KindFisher) {
            auto wave = std::make_unique<DwellerAITask_Wave>(d, u"FinalWave");
            wave->fixedLength = float(setting(Setting::Final_Wave_Time)) * 0.001f;
            d->pushTask(std::move(wave));
        } else {
            auto wave = std::make_unique<DwellerAITask_Wave>(d);
            // The Mage alone gets three tasks, queued in the order they should run: the salute, a
            // wave, then a forced teleport that bad luck cannot divert.
            if (d->kind() == KindMage)
                d->queueTask(std::make_unique<DwellerAITask_CastFinalSalute>(d));
            d->queueTask(std::move(wave));
            if (d->kind() == KindMage) {
                auto t = std::make_unique<DwellerAITask_Teleport>(d);
                t->forced = true;
                t->x = 400.0f;
                t->y = 332.0f;
                d->queueTask(std::move(t));
            }
        }
        d->restart();
    }
    if (listener_)
        listener_->onFinalCelebration();
}

// One line of text for an activity clock, such as a name followed by " = 12.50"; an index out of
// range gives an empty string.
std::u16string DwellerManager::activityLine(uint32_t a) const {
    if (a >= kActivityCount)
        return {};
    return formatU16(u"%s = %3.2f", kActivityNames[a], double(activity_[a]));
}

// ---- Progress -----------------------------------------------------------------------

bool DwellerManager::saveDay(Stream& out) const {
    // Writes a fixed layout that loadDay reads back in the same order: time left, one word per
    // kind, story day, income count, then the records of 20 bytes each. After a failed write the
    // rest is skipped and false is returned.
    bool ok = out.write(&dayLeft_, 4) == 4;
    for (uint32_t k = 0; k < kDwellerKindCount; ++k) {
        uint32_t v = 0;
        for (const Dweller* d : characters_)
            if (d->kind() == k && !d->isStoryVisitor()) {
                // The top bit holds the news flag and the other 31 the age, so 2 days with news is
                // 0x80000002. A kind without a resident is written as 0.
                v = (d->daysSinceArrival & 0x7FFFFFFFu) | (d->news ? 0x80000000u : 0u);
                break;
            }
        ok = ok && out.write(&v, 4) == 4;
    }
    ok = ok && out.write(&storyDay_, 4) == 4;
    ok = ok && out.write(&incomeCount_, 4) == 4;
    for (const ResourceSet& r : incomeRecords_)
        ok = ok && out.write(r.v, 20) == 20;
    return ok;
}

// Reads everything into locals first, so a short or broken stream returns false and leaves the
// present day as it was. The characters must already be in place, because only those in
// characters_ receive their saved counters.
bool DwellerManager::loadDay(Stream& in) {
    float remaining = 0.0f;
    uint32_t counters[kDwellerKindCount] = {};
    uint32_t story = 0, count = 0;
    ResourceSet records[kDwellerKindCount];
    bool ok = in.read(&remaining, 4) == 4;
    for (uint32_t& c : counters)
        ok = ok && in.read(&c, 4) == 4;
    ok = ok && in.read(&story, 4) == 4;
    ok = ok && in.read(&count, 4) == 4;
    for (ResourceSet& r : records)
        ok = ok && in.read(r.v, 20) == 20;
    if (!ok)
        return false;
    for (Dweller* d : characters_) {
        uint32_t v = counters[d->kind()];
        d->daysSinceArrival = v & 0x7FFFFFFFu;
        d->news = (v & 0x80000000u) != 0;
        if (d->news)
            d->newsCountdown = float(globals_.plotWavePeriod);
    }
    // Values above 3 mean no more than 3, where the story is over.
    storyDay_ = story > 3 ? 3 : story;
    // The replay comes before the income count and records are set, so the saved totals have the
    // last word.
    restoreDayTime(remaining);
    incomeCount_ = count;
    for (uint32_t k = 0; k < kDwellerKindCount; ++k)
        incomeRecords_[k] = records[k];
    return true;
}

} // namespace lv
