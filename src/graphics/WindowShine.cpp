/*
 * Builds the particle system for a window's shine from settings whose keys contain the size's
 * name. makeWindowShine looks up the animation first, then reads the pause range and the two
 * borders, and hands them to one frame emitter. Without settings the pairs read as (0, 0), which
 * the pause rules turn into a usable range.
 */
#include "graphics/WindowShine.h"

#include "data/GameSettings.h"
#include "graphics/ContentList.h"
#include "graphics/GameContentProvider.h"
#include "graphics/ParticleEmitter_Frame.h"
#include "graphics/ParticleSystem.h"
#include "graphics/Surface.h"
#include "platform/Log.h"
#include "platform/Text.h"

#include <utility>

namespace lv {
namespace {

constexpr uint32_t kShineCapacity = 128;

std::pair<float, float> floatPair(const std::u16string& key) {
    const GameSettings* settings = GameSettings::instance();
    if (!settings) {
        logFormat(u"game.ini - param %s not found", key.c_str());
        return {0.0f, 0.0f};
    }
    return settings->getFloatPair(key);
}

} // namespace

const char16_t* windowSizeName(WindowSize size) {
    switch (size) {
    case WindowSize::Tiny:
        return u"Tiny";
    case WindowSize::Small:
        return u"Small";
    case WindowSize::Medium:
        return u"Medium";
    case WindowSize::Big:
        return u"Big";
    case WindowSize::Huge:
        return u"Huge";
    }
    // Reached for a value outside the enum; the keys are then built without a size name.
    return u"";
}

// The range returned always has 1 <= minMs < maxMs, whatever the settings hold.
void windowShinePause(WindowSize size, uint32_t& minMs, uint32_t& maxMs) {
    auto [lo, hi] = floatPair(formatU16(u"ShinePause_W%s", windowSizeName(size)));
    // Truncated toward zero; negative values count as 0.
    minMs = lo > 0.0f ? uint32_t(lo) : 0;
    maxMs = hi > 0.0f ? uint32_t(hi) : 0;
    if (minMs == 0)
        minMs = 1;
    // Compared after the minimum is raised to 1: (0, 500) becomes 1 to 500, while (800, 300),
    // (200, 200) and (0, 0) all become 100 to 1000.
    if (minMs >= maxMs) {
        minMs = 100;
        maxMs = 1000;
    }
}

std::unique_ptr<ParticleSystem> makeWindowShine(uint32_t layerBase, float centreX, float centreY,
                                                WindowSize size) {
    const GameContentProvider* provider = GameContentProvider::instance();
    const FrameGrid* grid = provider ? provider->grid(ResourceId::InterfaceShining) : nullptr;
    if (!grid) {
        logLine(u"makeWindowShine() - interface_shining animation is not loaded");
        return nullptr;
    }
    auto system = std::make_unique<ParticleSystem>(*grid, float(setting(Setting::InterfaceShiningFPS)), 0,
                                                   layerBase + 1, kShineCapacity);
    uint32_t minMs, maxMs;
    windowShinePause(size, minMs, maxMs);
    const char16_t* name = windowSizeName(size);
    // The emitter takes the inner border and the distance from it to the outer one: inner (100,
    // 60) and outer (110, 75) pass 10, 15, 100, 60.
    auto [ix, iy] = floatPair(formatU16(u"%sWindowShineInnerBorder", name));
    auto [ox, oy] = floatPair(formatU16(u"%sWindowShineOuterBorder", name));
    system->attach(
        std::make_unique<ParticleEmitter_Frame>(ox - ix, oy - iy, ix, iy, centreX, centreY, minMs, maxMs));
    return system;
}

} // namespace lv
