/*
 * Turns route script words into task objects and supplies small helpers the tasks share.
 * isRouteAction tells whether a word is an action at all, and makeRouteTask builds the matching
 * task for the given owner. Arguments are not read here; the new task still has its defaults,
 * apart from the few choices that the word itself settles.
 */
#include "land/DwellerAITasks.h"

#include "land/Dweller.h"
#include "land/DwellerManager.h"
#include "land/LandEntities.h"

namespace lv {

// Goes through addEntity, so the animation joins the scene at the end of the frame and can be
// created while entities are being updated.
void addDisposable(Dweller& d, uint32_t animation, float x, float y, float life) {
    DwellerManager& land = d.land();
    land.addEntity(std::make_unique<DisposableEntity>(animation, x, y, life, land.landFrames(animation)));
}

// Both limits are in milliseconds and are read at each call.
float randomIdlePause(const Dweller& d) {
    const DwellerGlobals& g = d.land().globals();
    return randomMilliseconds(g.minStayIdleTime, g.maxStayIdleTime);
}

// ---- Route actions ------------------------------------------------------------------

namespace {
// This list and the tests in makeRouteTask must agree: a word added only here would be accepted as
// an action and then built as an income task.
constexpr const char16_t* kActions[] = {u"SetPosition",
                                        u"Stay",
                                        u"Wait",
                                        u"Farm",
                                        u"Sit",
                                        u"Dance",
                                        u"Rotate",
                                        u"Talk",
                                        u"Wave",
                                        u"CastFirework",
                                        u"CastRain",
                                        u"Teleport",
                                        u"Disappear",
                                        u"StartSilence",
                                        u"EndSilence",
                                        u"IncomeMerchantMarket",
                                        u"IncomeMerchantCastle",
                                        u"IncomeTrollBridge",
                                        u"IncomeDwarfMine",
                                        u"IncomeDwarfDoor"};
} // namespace

bool isRouteAction(std::u16string_view name) {
    for (const char16_t* a : kActions)
        if (name == a)
            return true;
    return false;
}

std::unique_ptr<DwellerAITask> makeRouteTask(std::u16string_view n, Dweller* o) {
    if (n == u"SetPosition")
        return std::make_unique<DwellerAITask_SetPosition>(o);
    if (n == u"Stay")
        return std::make_unique<DwellerAITask_Stay>(o);
    if (n == u"Wait")
        return std::make_unique<DwellerAITask_Wait>(o);
    if (n == u"Farm")
        return std::make_unique<DwellerAITask_Farm>(o);
    if (n == u"Sit")
        return std::make_unique<DwellerAITask_Sit>(o);
    if (n == u"Dance")
        return std::make_unique<DwellerAITask_Dance>(o);
    if (n == u"Rotate") {
        auto r = std::make_unique<DwellerAITask_Rotate>(o);
        // Tells the task that its turn was asked for by a script.
        r->fromScript = true;
        return r;
    }
    if (n == u"Talk")
        return std::make_unique<DwellerAITask_Talk>(o);
    if (n == u"Wave")
        return std::make_unique<DwellerAITask_Wave>(o);
    // The flag picks the spell: false for firework, true for rain.
    if (n == u"CastFirework")
        return std::make_unique<DwellerAITask_Cast>(o, false);
    if (n == u"CastRain")
        return std::make_unique<DwellerAITask_Cast>(o, true);
    if (n == u"Teleport")
        return std::make_unique<DwellerAITask_Teleport>(o);
    if (n == u"Disappear")
        return std::make_unique<DwellerAITask_Disappear>(o);
    if (n == u"StartSilence")
        return std::make_unique<DwellerAITask_SilenceAdj>(o, true);
    if (n == u"EndSilence")
        return std::make_unique<DwellerAITask_SilenceAdj>(o, false);
    // What is left is an income word. The market income stands unless a name in kIncomeNames
    // matches, and the task keeps the word as its name either way.
    uint32_t income = IncomeMerchantMarket;
    for (uint32_t k = 0; k < kIncomeKindCount; ++k)
        if (n == kIncomeNames[k])
            income = k;
    return std::make_unique<DwellerAITask_Income>(o, std::u16string(n), income);
}

// The points are taken by value, so reversing them leaves the caller's own list alone: A, B, C is
// walked as C, B, A.
std::unique_ptr<DwellerAITask> makePathTask(std::vector<LandPoint> points, bool reversed, Dweller* owner) {
    if (reversed)
        std::reverse(points.begin(), points.end());
    return std::make_unique<DwellerAITask_Path>(owner, std::move(points));
}

} // namespace lv
