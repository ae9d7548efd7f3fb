// A character's route script ("system\waypoints\<kind><route>_waypoints.txt"), decoded
// as the land reads it (a two-byte mark, then whole UTF-16 code units), read into a
// route and walked for a while in a world whose timers and building sites change.
#include "FuzzSupport.h"

#include "land/DwellerRoute.h"

using namespace lv;

namespace {

class ChangingWorld : public RouteWorld {
public:
    float activityTimer(uint32_t activity) const override { return float((step * 7 + activity * 13) % 60); }
    uint32_t siteState(uint32_t site) const override { return (step + site) % 3; }
    uint32_t step = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const char* bytes = reinterpret_cast<const char*>(data);
    std::u16string text = size >= 2 ? decodeUtf16LE(bytes + 2, (size - 2) & ~size_t(1)) : u"";
    DwellerRoute route;
    readRouteText(std::move(text), u"Elf", nullptr, route);
    ChangingWorld world;
    route.start(world);
    for (; world.step < 64; ++world.step)
        route.advance(world);
    return 0;
}
