// The pack loads through the game's own resource registry, in both modes.
#include "ContentPack.h"

#include <cstdio>
#include <string>

namespace lv::contenttest {
namespace {

TEST(RegistryLoad, EverySlotLoads) {
    LV_SKIP_WITHOUT_CONTENT();
    std::string command = std::string(LV_GAME_DIR "/lvtool content check '") + gameDir().string() + "' 2>&1";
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
    EXPECT_EQ(out.find("skipped"), std::string::npos) << out;
    // The characters' pictures are part of the check only when Dwellers.ini names them.
    EXPECT_EQ(out.find("holds no characters"), std::string::npos) << out;
}

} // namespace
} // namespace lv::contenttest
