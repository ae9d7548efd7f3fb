#pragma once
// The compact big-endian form of the first 30 levels that the level-receiving tool
// (the LevelSink) reads from a TCP connection on the loopback address.
#include "board/LevelRecord.h"

#include <cstdint>
#include <string>
#include <vector>

namespace lv {

inline constexpr uint32_t kExportLevels = 30;
inline constexpr uint16_t kLevelSinkPort = 32323;

struct LevelExport {
    enum class Refusal { None, TooFewLevels, TooMuchSpheres, TooMuchBarriers };
    Refusal refusal = Refusal::None;
    uint32_t level = 0; // the record that was refused
    std::vector<uint8_t> bytes;
};

// Records 0..29; fewer than 30 or a record with more than 255 spheres or obstacles is
// refused and gives no bytes.
LevelExport buildLevelExport(const std::vector<const LevelRecord*>& records);
// The refusal's message text ("" for none).
const char16_t* exportRefusalText(LevelExport::Refusal refusal);

// Connects to 127.0.0.1:port and sends every byte (a short send goes on with the
// rest). Returns false with errno's value when the connection or a send failed;
// connected tells which. sent is the number of bytes that went out.
bool sendToLevelSink(const std::vector<uint8_t>& bytes, uint16_t port, uint32_t lingerMs, bool& connected,
                     size_t& sent, int& error);

// The editor's Ctrl+S: refusals and failures as message boxes and log lines.
bool exportToFlash(const std::vector<const LevelRecord*>& records, uint16_t port = kLevelSinkPort,
                   uint32_t lingerMs = 500);

} // namespace lv
