// The rules run headless because they link no device: neither the window system nor the
// sound library is part of this program.
#include <gtest/gtest.h>

#include <dlfcn.h>

namespace lv::test {
namespace {

TEST(BoardLinks, NoWindowSystemAndNoSoundLibrary) {
    for (const char* symbol : {"SDL_Init", "SDL_CreateWindow", "Mix_OpenAudio"})
        EXPECT_EQ(dlsym(RTLD_DEFAULT, symbol), nullptr) << symbol;
}

} // namespace
} // namespace lv::test
