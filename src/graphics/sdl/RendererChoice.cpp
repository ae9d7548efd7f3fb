/*
 * Sorts a setting's text and a GL driver's name into renderer choices, both compared in lower
 * case.
 */
#include "graphics/sdl/RendererChoice.h"

#include <algorithm>
#include <cctype>

namespace lv {

namespace {
std::string lower(std::string_view s) {
    std::string out(s);
    // std::tolower is undefined for negative char values, hence the unsigned char parameter.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return out;
}
} // namespace

RendererPreference rendererPreference(const char* environment) {
    // A string_view must not be built from null.
    const std::string v = lower(environment ? environment : "");
    if (v == "software")
        return RendererPreference::Software;
    if (v == "accelerated")
        return RendererPreference::Accelerated;
    return RendererPreference::Automatic;
}

bool isSoftwareRasterizer(std::string_view glRenderer) {
    const std::string r = lower(glRenderer);
    // Names here must be lower case, like r; a match anywhere counts, as in "Gallium on llvmpipe".
    for (const char* name : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "swiftshader"})
        if (r.find(name) != std::string::npos)
            return true;
    return false;
}

} // namespace lv
