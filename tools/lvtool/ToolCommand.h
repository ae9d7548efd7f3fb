#pragma once
// lvtool's commands register themselves by name ("dump settings", "content check").
#include <string>
#include <vector>

namespace lv::tool {

using CommandFn = int (*)(const std::vector<std::string>& args);

struct ToolCommand {
    ToolCommand(const char* name, const char* usage, CommandFn fn);
};

// JSON string literal of UTF-16 text.
std::string jsonString(const std::u16string& text);
std::string jsonString(const std::string& utf8);

} // namespace lv::tool
