#pragma once
// The sparkles that run along the border of a dialog window.
#include <cstdint>
#include <memory>

namespace lv {

class ParticleSystem;

enum class WindowSize { Tiny, Small, Medium, Big, Huge };

// The size's name in settings keys ("Small" for "ShinePause_WSmall").
const char16_t* windowSizeName(WindowSize size);

// A system of the shining animation (ResourceId::InterfaceShining, row 0) with a frame emitter around
// a window of the given size centred on (centreX, centreY), in layer layerBase + 1.
// Null, after one log line, when the animation is not loaded.
std::unique_ptr<ParticleSystem> makeWindowShine(uint32_t layerBase, float centreX, float centreY,
                                                WindowSize size);

// The pause between sparkles of a size in milliseconds, with the rules for bad values.
void windowShinePause(WindowSize size, uint32_t& minMs, uint32_t& maxMs);

} // namespace lv
