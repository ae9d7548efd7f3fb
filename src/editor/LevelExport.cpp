/*
 * Packs thirty level records into one byte array and pushes it through a TCP connection on the
 * loopback address. exportToFlash drives the work: buildLevelExport yields either the complete
 * array or a refusal, and only a complete array reaches sendToLevelSink. That function reports
 * through its reference arguments how far it got, which decides the message the user sees. All of
 * it runs on the calling thread, so the call blocks until the socket is closed.
 */
#include "editor/LevelExport.h"

#include "editor/EditorText.h"
#include "platform/Log.h"
#include "platform/MessageBox.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace lv {

namespace {

void put8(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(uint8_t(v));
}

void put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(uint8_t(v >> 8));
    out.push_back(uint8_t(v));
}

void put32(std::vector<uint8_t>& out, uint32_t v) {
    put16(out, v >> 16);
    put16(out, v);
}

// 0.8 maps the 650 x 600 board to 520 x 480; the product is a float, truncated.
uint32_t scaled(float v) {
    // The cast goes through int32_t because converting a negative float straight to an unsigned
    // type is undefined. The mask keeps 12 bits, so x = -5 becomes -4 and is stored as 0xFFC.
    return uint32_t(int32_t(std::trunc(v * 0.8f))) & 0xFFFu;
}

uint32_t positionWord(float x, float y) {
    // x fills bits 0 to 11 and y bits 12 to 23, which leaves the top byte free for sphere flags.
    // (100, 50) scales to (80, 40) and gives 0x028050.
    return scaled(x) | (scaled(y) << 12);
}

// The first tag found for the slot decides. A tag of another kind gives 0, just like a sphere
// without a tag.
uint32_t bonusCode(const LevelRecord& r, uint32_t slot) {
    for (const BonusTag& t : r.bonuses)
        if (t.slot() == slot)
            return t.kind() == BonusColorSpread ? 1u : t.kind() == BonusMagicSphere ? 2u : 0u;
    return 0;
}

} // namespace

LevelExport buildLevelExport(const std::vector<const LevelRecord*>& records) {
    LevelExport result;
    // Must come before the loop, which reads records[0] to records[29] unchecked. Records past the
    // thirtieth are ignored.
    if (records.size() < kExportLevels) {
        result.refusal = LevelExport::Refusal::TooFewLevels;
        return result;
    }
    std::vector<uint8_t>& out = result.bytes;
    for (uint32_t i = 0; i < kExportLevels; ++i) {
        const LevelRecord& r = *records[i];
        put16(out, r.time & 0xFFFFu);
        uint32_t interval = 0;
        // Equal or reversed limits leave the interval at 0. The sum is taken in 64 bits so that it
        // cannot wrap; 10 and 21 give 15, and a midpoint above 125 is written as 125.
        if (r.bonusIntervalMax > r.bonusIntervalMin)
            interval =
                std::min<uint32_t>(uint32_t((uint64_t(r.bonusIntervalMin) + r.bonusIntervalMax) / 2), 125);
        put8(out, interval);
        const size_t obstacles = r.obstacles.size() + r.invObstacles.size();
        // Each count is written as one byte, so 256 would come out as 0. When both counts are too
        // large, the spheres are the ones reported.
        if (r.spheres.size() > 255 || obstacles > 255) {
            result.refusal = r.spheres.size() > 255 ? LevelExport::Refusal::TooMuchSpheres
                                                    : LevelExport::Refusal::TooMuchBarriers;
            result.level = i;
            // Earlier levels and this record's time and interval are already in the array;
            // clearing it keeps a refused result from carrying half an export.
            result.bytes.clear();
            return result;
        }
        put8(out, uint32_t(obstacles));
        put8(out, uint32_t(r.spheres.size()));
        for (uint32_t s = 0; s < r.spheres.size(); ++s) {
            const BallRecord& b = r.spheres[s];
            put8(out, std::min(b.colour, 5u));
            const uint32_t code = bonusCode(r, s);
            // Bit 24 marks a rim and bits 25 and 26 hold the bonus code: a rimmed sphere with code
            // 2 has the top byte 0x05.
            put32(out, positionWord(b.x, b.y) | (b.rim != RimNone ? 1u << 24 : 0u) | (code << 25));
            // A sphere takes 5 bytes without a bonus code and 7 with one, so the length of a level
            // depends on the codes inside it.
            if (code != 0) {
                put8(out, 0xFF);
                put8(out, 0xFF);
            }
        }
        // Both obstacle lists follow as plain position words, in this order; the single count
        // written above is their sum.
        for (const ObstacleRecord& o : r.obstacles)
            put32(out, positionWord(o.x, o.y));
        for (const PointRecord& p : r.invObstacles)
            put32(out, positionWord(p.x, p.y));
    }
    return result;
}

const char16_t* exportRefusalText(LevelExport::Refusal refusal) {
    switch (refusal) {
    case LevelExport::Refusal::TooFewLevels:
        return u"Too few levels to export";
    case LevelExport::Refusal::TooMuchSpheres:
        return u"Too much spheres";
    case LevelExport::Refusal::TooMuchBarriers:
        return u"Too much barriers";
    case LevelExport::Refusal::None:
        break;
    }
    return u"";
}

namespace {

// The text key of a refusal's message box; the log keeps the built-in words.
const char16_t* exportRefusalKey(LevelExport::Refusal refusal) {
    switch (refusal) {
    case LevelExport::Refusal::TooFewLevels:
        return u"editor_ExportTooFewLevels";
    case LevelExport::Refusal::TooMuchSpheres:
        return u"editor_ExportTooManySpheres";
    case LevelExport::Refusal::TooMuchBarriers:
        return u"editor_ExportTooManyObstacles";
    case LevelExport::Refusal::None:
        break;
    }
    return u"";
}

} // namespace

bool sendToLevelSink(const std::vector<uint8_t>& bytes, uint16_t port, uint32_t lingerMs, bool& connected,
                     size_t& sent, int& error) {
    // The outputs are reset first so that the caller can read them after any return.
    connected = false;
    sent = 0;
    error = 0;
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, IPPROTO_TCP);
    if (fd < 0) {
        error = errno;
        return false;
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        // errno is saved before close, which may overwrite it.
        error = errno;
        ::close(fd);
        return false;
    }
    connected = true;
    bool ok = true;
    while (sent < bytes.size()) {
        // MSG_NOSIGNAL turns a connection closed by the peer into an EPIPE error instead of a
        // SIGPIPE that would end the process.
        const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // A return of 0 sets no errno, so EPIPE stands in for it.
            error = n < 0 ? errno : EPIPE;
            ok = false;
            break;
        }
        sent += size_t(n);
    }
    if (ok && lingerMs)
        std::this_thread::sleep_for(std::chrono::milliseconds(lingerMs));
    ::shutdown(fd, SHUT_RDWR);
    ::close(fd);
    return ok;
}

bool exportToFlash(const std::vector<const LevelRecord*>& records, uint16_t port, uint32_t lingerMs) {
    const LevelExport e = buildLevelExport(records);
    if (e.refusal != LevelExport::Refusal::None) {
        const char16_t* text = exportRefusalText(e.refusal);
        if (e.refusal == LevelExport::Refusal::TooFewLevels)
            logFormat(u"ExportToFlash() - %s (%u)", text, unsigned(records.size()));
        messageBox(editorText(exportRefusalKey(e.refusal), text),
                   editorText(u"editor_CaptionError", u"Error"));
        return false;
    }
    std::u16string first;
    for (size_t i = 0; i < e.bytes.size() && i < 24; ++i) {
        char buf[8];
        // Bytes are logged as signed numbers, so 0xFF shows as -1.
        std::snprintf(buf, sizeof buf, "%d ", int(int8_t(e.bytes[i])));
        for (const char* c = buf; *c; ++c)
            first.push_back(char16_t(*c));
    }
    logFormat(u"ExportToFlash() bytes = %s", first.c_str());
    bool connected = false;
    size_t sent = 0;
    int error = 0;
    if (sendToLevelSink(e.bytes, port, lingerMs, connected, sent, error)) {
        logFormat(u"ExportToFlash() - %u bytes sent (arr len = %u)", unsigned(sent),
                  unsigned(e.bytes.size()));
        return true;
    }
    // Also taken when the socket could not be created, since connected is still false then.
    if (!connected) {
        messageBox(editorText(u"editor_ExportNoConnection", u"Failed to connect to LevelSink"),
                   editorText(u"editor_CaptionError", u"Error"));
        logLine(u"ExportToFlash() - failed to connect to LevelSink");
    } else {
        logFormat(u"ExportToFlash() - send failed (%d)", error);
        messageBox(editorText(u"editor_ExportSendFailed", u"Failed to send the levels to LevelSink"),
                   editorText(u"editor_CaptionError", u"Error"));
    }
    return false;
}

} // namespace lv
