#pragma once
// Turns the player's 0-100 volume into the mixer's volume: a default curve, reshaped by
// the ramps of the settings keys "<prefix>1", "<prefix>2" ... ("%u;%u -> %u;%u").
#include <array>
#include <cstdint>

namespace lv {

class GameSettings;

inline constexpr uint32_t kMaxVolume = 100;
using VolumeTable = std::array<uint32_t, kMaxVolume + 1>;

void fillDefaultVolumeCurve(VolumeTable& table);
// Reads the ramps in turn until a key is missing or a ramp is unusable (logged).
void applyVolumeFilters(VolumeTable& table, const char16_t* prefix, const GameSettings* settings);
// The default curve with the ramps of `prefix`; no settings, no ramps.
VolumeTable buildVolumeTable(const char16_t* prefix, const GameSettings* settings);

// The player's volume for a fraction 0..1 (truncated, so that volume / 100 gives the
// volume back); anything else is brought into range first, a value that is not a number
// counting as the middle.
uint32_t volumeFromFraction(float fraction);

} // namespace lv
