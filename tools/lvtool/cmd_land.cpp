// lvtool render-land GAME_FOLDER OUT.png [--built SITES] [--seconds S] [--seed N] [--land-view]
// The adventure land drawn by the real device on a hidden window through the game's land
// canvas: the structures named by --built ("0,1,2,3u": a site number builds its basic
// structure, "u" also its upgrade; "all" everything), after S seconds of simulated life.
// --land-view opens the land as the player does, which brings the first days' visitor.
#include "ToolArgs.h"
#include "ToolCommand.h"

#include "HiddenWindow.h"
#include "app/Services.h"
#include "board/BonusKindFlags.h"
#include "board/MoneyManager.h"
#include "board/RewardRegistry.h"
#include "data/GameSettings.h"
#include "data/Titles.h"
#include "graphics/GameContentProvider.h"
#include "graphics/Renderer.h"
#include "graphics/SaveTexture.h"
#include "graphics/SpriteRenderer.h"
#include "graphics/Surface.h"
#include "graphics/sdl/SdlDeviceBackend.h"
#include "land/BuildingManager.h"
#include "land/DwellerManager.h"
#include "land/DwellerPictures.h"
#include "land/LandTypes.h"
#include "levels/LevelsSequence.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/Paths.h"
#include "platform/Random.h"
#include "platform/Text.h"
#include "screens/mainmenu/LandSpriteCanvas.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace lv::tool {
namespace {

// Parses the options, builds the drawing part of the game's services and a hidden window, then
// drives the land in a fixed order. Art and canvas are attached, the named structures are built,
// simulated time passes without drawing, and only then are frames drawn. The back surface is
// copied into an off-screen surface, which is saved as the picture. Success prints one JSON line
// on standard output; a failure to draw or save sends the captured log to standard error and
// returns 1.
constexpr uint32_t kWidth = 800;
constexpr uint32_t kHeight = 600;
// One step is 0.025 s, so 40 updates make one second. Both loops in renderLand count on that 40
// and must change together with this value.
constexpr float kStep = 1.0f / 40.0f;
const char* const kUsage =
    "usage: lvtool render-land GAME_FOLDER OUT.png [--built SITES] [--seconds S] [--seed N] [--land-view]\n"
    "  SITES: all, or site numbers 0-9 separated by commas, a trailing u also upgrades\n";

// Site states from "all" or "0,1,3u"; false on anything else.
bool parseSites(const std::string& text, uint32_t states[kSiteCount]) {
    // Every entry is filled first, so "all" can return at once with 2 everywhere, and a site the
    // list doesn't name stays 0. 0 is nothing built, 1 the basic structure, 2 the basic structure
    // and its upgrade.
    for (uint32_t s = 0; s < kSiteCount; ++s)
        states[s] = text == "all" ? 2 : 0;
    if (text == "all" || text.empty())
        return true;
    std::stringstream in(text);
    // An empty item between two commas, as in "0,,1", is refused below, while a comma at the very
    // end yields no further item and is accepted.
    for (std::string item; std::getline(in, item, ',');) {
        const bool upgrade = !item.empty() && (item.back() == 'u' || item.back() == 'U');
        if (upgrade)
            item.pop_back();
        // Exactly one digit may remain once the "u" is gone: "3u" becomes "3", while "12" and a
        // lone "u" are refused. The digit is the array index itself, so the array must have at
        // least ten entries.
        if (item.size() != 1 || item[0] < '0' || item[0] > '9')
            return false;
        // A site named twice takes its last form: "3u,3" leaves 1.
        states[item[0] - '0'] = upgrade ? 2 : 1;
    }
    return true;
}

// Copies row by row because the two surfaces may have different pitches. If the second lock fails,
// the first is released before returning, so no surface stays locked.
bool copyBack(Surface& back, Surface& canvas) {
    uint32_t backPitch = 0, canvasPitch = 0;
    const uint8_t* src = back.lockSurface(backPitch, true);
    if (!src)
        return false;
    uint8_t* dst = canvas.lockSurface(canvasPitch);
    if (!dst) {
        back.unlockSurface();
        return false;
    }
    // Bytes per pixel come from the canvas alone: a pitch of 3200 over 800 pixels gives 4. The
    // same figure measures the source rows, so both surfaces must share a pixel format; renderLand
    // creates the canvas with the back surface's format.
    const uint32_t bytes = canvasPitch / canvas.width();
    // A smaller back surface limits the copy and leaves the rest of the canvas unwritten. The
    // upper limit is the picture size, so the canvas must be at least that large.
    const uint32_t w = std::min(back.width(), kWidth), h = std::min(back.height(), kHeight);
    for (uint32_t y = 0; y < h; ++y)
        std::memcpy(dst + size_t(y) * canvasPitch, src + size_t(y) * backPitch, size_t(w) * bytes);
    canvas.unlockSurface();
    back.unlockSurface();
    return true;
}

int renderLand(const std::vector<std::string>& args) {
    const ToolArgs options(
        "render-land", args,
        {{"--built", true}, {"--seconds", true}, {"--seed", true}, {"--land-view", false}});
    if (!options.ok())
        return 2;
    uint32_t states[kSiteCount] = {};
    if (options.positional().size() != 2 || !parseSites(options.value("--built"), states)) {
        std::fprintf(stderr, "%s", kUsage);
        return 2;
    }
    const uint32_t seconds = options.u32("--seconds", 0);
    // The game's own generator and the C library's get the same seed, so code drawing from either
    // one repeats between runs.
    seedRandom(options.u32("--seed", 1));
    std::srand(options.u32("--seed", 1));
    std::error_code ec;
    setGameFolder(std::filesystem::absolute(options.positional()[0], ec));
    const std::u16string out = fromUtf8(std::filesystem::absolute(options.positional()[1], ec).string());
    // Capturing starts before the services are built, so a failed run can also print what their
    // start logged.
    LogCapture capture;
    Services services(systemClock(),
                      ServicesConfig{.scope = ServicesScope::Drawing, .dwellerPictures = true});
    HiddenWindow window("render-land", int(kWidth), int(kHeight));
    if (!window.started())
        return 1;
    // Turns 0 only once the picture is saved; a step that fails inside the block falls through to
    // the release calls and the log output.
    int rc = 1;
    if (window.get()) {
        Renderer& renderer = services.renderer();
        SpriteRenderer& sprites = services.spriteRenderer();
        if (renderer.init(window.get(), false)) {
            GameContentProvider& registry = services.contentProvider();
            // A failed preload skips loadAll. Either failure is only reported, and drawing goes on
            // with what did load.
            const bool loaded = registry.preload() && registry.loadAll();
            renderer.uploadPending();
            if (!loaded)
                std::fprintf(stderr, "render-land: some pictures failed to load\n");
            // These objects live in this inner block, so they are destroyed before the release
            // calls further down take the sprites and the device away.
            MoneyManager money(services.settings());
            BonusKindFlags bonusKinds;
            RewardRegistry rewards(services.titles(), money, bonusKinds);
            LevelsSequence sequence(services.settings());
            UnsavedLandPlayer player;
            BuildingManager buildings(LandServices{services.settings(), money, rewards, sequence, player});
            LandSpriteCanvas canvas(&registry, &sprites, nullptr);
            buildings.setCanvas(&canvas);
            buildings.installRewardHooks(rewards);
            installLandArt(registry, buildings);
            buildings.loadLand(nullptr);
            for (uint32_t s = 0; s < kSiteCount; ++s) {
                // State 2 passes both tests, so a site is built before it is upgraded. "1,3u"
                // builds sites 1 and 3 and upgrades only 3.
                if (states[s] >= 1)
                    buildings.buildStructure(s);
                if (states[s] == 2)
                    buildings.upgradeStructure(s);
            }
            DwellerManager& land = buildings.dwellers();
            if (options.has("--land-view"))
                land.onEnterLandView();
            land.applyPendingChanges();
            // The simulated life, then a second of drawn frames so that the fades are done.
            land.setSimulating(true);
            // Ten seconds give 400 updates; the default of 0 skips the loop.
            for (uint32_t i = 0; i < seconds * 40; ++i)
                land.update(kStep);
            land.setSimulating(false);
            // Without a back surface the format falls back to 0 and ok starts false, which skips
            // the frames, the copy and the save.
            Surface* back = renderer.backSurface();
            Surface picture(nullptr, Surface::Kind::OffscreenPlain, kWidth, kHeight,
                            back ? back->pixelFormat() : 0);
            bool ok = back != nullptr;
            for (uint32_t i = 0; ok && i < 40; ++i) {
                ok = renderer.beginScene(true);
                if (!ok)
                    break;
                sprites.beginFrame();
                land.update(kStep);
                canvas.drawLand(renderer);
                sprites.flush();
                renderer.endScene(false);
            }
            if (ok)
                ok = copyBack(*renderer.backSurface(), picture);
            if (ok && SaveTexture(picture, out)) {
                std::printf("{\"entities\": %zu, \"characters\": %zu, \"missing\": %u, \"dropped\": %u, "
                            "\"file\": %s}\n",
                            land.entities().size(), land.characters().size(), canvas.missing(),
                            canvas.dropped(), jsonString(options.positional()[1]).c_str());
                rc = 0;
            }
        }
        // The pictures and the device go before their window.
        services.releaseSprites();
        // The window was declared after the services and would be destroyed first at the end of
        // the function, hence the explicit release here.
        services.releaseSoundAndDevice();
    }
    if (rc != 0)
        for (const std::u16string& line : capture.lines())
            std::fprintf(stderr, "%s\n", toUtf8(line).c_str());
    return rc;
}

ToolCommand renderLandCommand(
    "render-land", "render-land GAME_FOLDER OUT.png [--built SITES] [--seconds S] [--seed N] [--land-view]",
    renderLand);

} // namespace
} // namespace lv::tool
