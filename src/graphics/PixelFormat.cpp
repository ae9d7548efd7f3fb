/*
 * Translates between one-bit format indices and channel layouts by searching a single table, so
 * one new row makes a format known to the three lookups. A search that finds nothing gives false
 * or 0.
 */
#include "graphics/PixelFormat.h"

#include "platform/Log.h"

namespace lv {
namespace {

struct Entry {
    uint32_t index;
    PixelFormatDesc desc;
};

// ARGB_8 and RGB_x8 share their colour masks and differ in the alpha mask and flag, so the reverse
// lookup has to compare those too.
constexpr Entry kFormats[] = {
    {ARGB_8, {PixelFormatRgb | PixelFormatAlpha, 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000}},
    {ARGB_4, {PixelFormatRgb | PixelFormatAlpha, 16, 0x0F00, 0x00F0, 0x000F, 0xF000}},
    {ARGB_1555, {PixelFormatRgb | PixelFormatAlpha, 16, 0x7C00, 0x03E0, 0x001F, 0x8000}},
    {RGB_565, {PixelFormatRgb, 16, 0xF800, 0x07E0, 0x001F, 0}},
    {RGB_x8, {PixelFormatRgb, 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0}},
};

} // namespace

bool makePixelFormat(uint32_t index, PixelFormatDesc& desc) {
    if (index == 0) {
        logLine(u"Renderer::makePixelFormat() - unknown pixel format");
        return false;
    }
    // A combined mask such as ARGB_8 | ARGB_4 = 3 matches no row, and desc then stays as the
    // caller left it.
    for (const Entry& e : kFormats) {
        if (e.index == index) {
            desc = e.desc;
            return true;
        }
    }
    return false;
}

uint32_t pixelFormatIndex(const PixelFormatDesc& d) {
    for (const Entry& e : kFormats) {
        const PixelFormatDesc& f = e.desc;
        if (f.flags == d.flags && f.bitCount == d.bitCount && f.redMask == d.redMask &&
            f.greenMask == d.greenMask && f.blueMask == d.blueMask && f.alphaMask == d.alphaMask)
            return e.index;
    }
    return 0;
}

uint32_t pixelFormatBytes(uint32_t index) {
    for (const Entry& e : kFormats)
        if (e.index == index)
            return e.desc.bitCount / 8;
    return 0;
}

} // namespace lv
