#pragma once
// A small JSON reader for the tool's inputs (level tables written by designers).
#include <map>
#include <string>
#include <vector>

namespace lv::tool {

struct JsonValue {
    enum Type { Null, Bool, Number, String, Array, Object } type = Null;
    bool boolean = false;
    double number = 0.0;
    std::string string;
    std::vector<JsonValue> array;
    std::map<std::string, JsonValue> object;

    const JsonValue* find(const std::string& key) const;
    double num(const std::string& key, double fallback = 0.0) const;
};

// False with a message naming the offset when the text is not JSON.
bool parseJson(const std::string& text, JsonValue& out, std::string& error);

} // namespace lv::tool
