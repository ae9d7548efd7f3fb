#pragma once
// The temporary files a save makes beside its target ("<name>.tmp.<random>"): a save
// that finished or failed leaves none behind.
#include <filesystem>
#include <string>

namespace lv::test {

inline int tempFilesBeside(const std::filesystem::path& file) {
    const std::string prefix = file.filename().string() + ".tmp";
    std::error_code ec;
    int n = 0;
    for (const auto& entry : std::filesystem::directory_iterator(file.parent_path(), ec))
        if (entry.path().filename().string().rfind(prefix, 0) == 0)
            ++n;
    return n;
}

inline void removeTempFilesBeside(const std::filesystem::path& file) {
    const std::string prefix = file.filename().string() + ".tmp";
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(file.parent_path(), ec))
        if (entry.path().filename().string().rfind(prefix, 0) == 0)
            std::filesystem::remove_all(entry.path(), ec);
}

} // namespace lv::test
