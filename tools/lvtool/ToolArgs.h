#pragma once
// One option parser for every lvtool command, so a mistyped option is refused instead of
// silently ignored.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace lv::tool {

struct ToolOption {
    const char* name; // "--seed"
    bool takesValue;
};

class ToolArgs {
public:
    // Prints "lvtool COMMAND: unknown option X" (or a missing value) to stderr on error.
    ToolArgs(const char* command, const std::vector<std::string>& args,
             std::initializer_list<ToolOption> options);

    bool ok() const { return m_ok; }
    const std::vector<std::string>& positional() const { return m_positional; }
    bool has(const char* name) const;
    std::string value(const char* name, const std::string& fallback = {}) const;
    uint32_t u32(const char* name, uint32_t fallback) const;
    long integer(const char* name, long fallback) const;
    // "--num-levels": a whole number from 0 to the most levels a game may declare, as the
    // game bounds its NumLevels. False, with the reason on stderr, for anything else;
    // `out` is left alone when the option is not given.
    bool numLevels(int32_t& out) const;

private:
    const std::string* find(const char* name) const;

    std::string m_command;
    bool m_ok = true;
    std::vector<std::string> m_positional;
    std::vector<std::pair<std::string, std::string>> m_given;
};

} // namespace lv::tool
