/*
 * Ties changes outside the test to a scope: the constructors make a folder or set a variable, and
 * the destructors undo it, also when a failed assert returns early.
 */
#pragma once
// Small fixtures shared by the platform tests: a temporary folder and an environment
// variable that is put back afterwards.
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <unistd.h>

namespace lv::test {

class TempFolder {
public:
    TempFolder() {
        // mkdtemp() replaces the six X in place, so it needs a writable string. If it fails, path_
        // stays empty.
        std::string pattern = (std::filesystem::temp_directory_path() / "lvplatform-XXXXXX").string();
        if (mkdtemp(pattern.data()))
            path_ = pattern;
    }
    ~TempFolder() {
        // The error code overload reports a failed removal without throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied before setenv(), which may invalidate the pointer from getenv().
        if (const char* old = std::getenv(name))
            old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_)
            setenv(name_.c_str(), old_->c_str(), 1);
        else
            unsetenv(name_.c_str());
    }

private:
    std::string name_;
    // Empty means the variable was not set, which differs from set to an empty text.
    std::optional<std::string> old_;
};

} // namespace lv::test
