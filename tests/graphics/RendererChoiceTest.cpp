// Which renderer the game takes: the option's spellings and the GL drivers that are
// really CPU rasterisers.
#include "graphics/sdl/RendererChoice.h"

#include <gtest/gtest.h>

using namespace lv;

// An unset option, an empty one and an unknown word such as "gpu" all give Automatic, so a
// mistyped value is no error.
TEST(RendererChoice, OptionIgnoresCaseAndOtherValuesChooseByMachine) {
    const struct {
        const char* value;
        RendererPreference expected;
    } cases[] = {{nullptr, RendererPreference::Automatic},         {"", RendererPreference::Automatic},
                 {"software", RendererPreference::Software},       {"SOFTWARE", RendererPreference::Software},
                 {"accelerated", RendererPreference::Accelerated}, {"gpu", RendererPreference::Automatic}};
    // The message replaces a null value with "(unset)", because streaming a null character pointer
    // is undefined.
    for (const auto& c : cases)
        EXPECT_EQ(rendererPreference(c.value), c.expected) << (c.value ? c.value : "(unset)");
}

// The names overlap on purpose: "LLVM 15.0.6" appears in llvmpipe and in a real AMD driver, and
// "Mesa" in swrast and in an Intel one, so neither word alone may decide. An empty name counts as
// a GPU.
TEST(RendererChoice, CpuRasterisersAreToldApartFromGpus) {
    const struct {
        const char* glRenderer;
        bool software;
    } cases[] = {{"llvmpipe (LLVM 15.0.6, 256 bits)", true},
                 {"softpipe", true},
                 {"Mesa X11 swrast", true},
                 {"Software Rasterizer", true},
                 {"Google SwiftShader", true},
                 {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false},
                 {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
                 {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
                 {"", false}};
    for (const auto& c : cases)
        EXPECT_EQ(isSoftwareRasterizer(c.glRenderer), c.software) << c.glRenderer;
}
