// Every test of the shell runs against its own data folder, never the player's.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

class AppTestEnvironment final : public ::testing::Environment {
public:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "lv-app-test-XXXXXX").string();
        // mkdtemp replaces the X's inside pattern itself, hence the writable buffer. On failure it
        // returns null, folder_ stays empty and TearDown removes nothing.
        if (char* made = ::mkdtemp(pattern.data())) {
            folder_ = made;
            ::setenv("XDG_DATA_HOME", made, 1);
        }
    }
    void TearDown() override {
        std::error_code ec;
        if (!folder_.empty())
            std::filesystem::remove_all(folder_, ec);
    }

private:
    std::filesystem::path folder_;
};

// Registered during static initialisation, so SetUp runs before the first test; GoogleTest takes
// ownership of the object.
const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new AppTestEnvironment);

} // namespace
