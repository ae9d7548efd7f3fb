// The pack loads through the game's own resource registry, in both modes.
#include "ContentPack.h"

#include <cstdio>
#include <string>

namespace lv::contenttest {
namespace {

TEST(RegistryLoad, EverySlotOutsideTheLandLoads) {
    LV_SKIP_WITHOUT_CONTENT();
    // The land's pictures arrive with the land; until then they are listed as skipped.
    std::string command =
        std::string(LV_GAME_DIR "/lvtool content check '") + gameDir().string() + "' --skip-land 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    char buf[4096];
    while (size_t n = std::fread(buf, 1, sizeof buf, pipe))
        out.append(buf, n);
    int status = ::pclose(pipe);
    EXPECT_EQ(status, 0) << out;
    EXPECT_EQ(out.find("FAIL"), std::string::npos) << out;
    EXPECT_NE(out.find("content check passed"), std::string::npos) << out;
}

} // namespace
} // namespace lv::contenttest
