/*
 * Splits a command's arguments into positional values and options, checked against the list the
 * command passes in. The constructor does all the parsing and stops at the first mistake, leaving
 * ok() false and the lists partly filled, so callers check ok() before reading anything. The
 * getters look options up by name through find() and convert the stored text only when asked.
 */
#include "ToolArgs.h"

#include "data/GameSettings.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

namespace lv::tool {

ToolArgs::ToolArgs(const char* command, const std::vector<std::string>& args,
                   std::initializer_list<ToolOption> options)
    : m_command(command) {
    for (size_t i = 0; i < args.size() && m_ok; ++i) {
        const std::string& a = args[i];
        // "-" alone and negative numbers are values, not options.
        const bool looksLikeOption =
            a.size() > 1 && a[0] == '-' && !std::isdigit(static_cast<unsigned char>(a[1]));
        if (!looksLikeOption) {
            m_positional.push_back(a);
            continue;
        }
        const ToolOption* known = nullptr;
        for (const ToolOption& o : options)
            if (a == o.name)
                known = &o;
        if (!known) {
            std::fprintf(stderr, "lvtool %s: unknown option %s\n", command, a.c_str());
            m_ok = false;
        } else if (known->takesValue) {
            if (i + 1 >= args.size()) {
                std::fprintf(stderr, "lvtool %s: option %s needs a value\n", command, a.c_str());
                m_ok = false;
            } else {
                // The value is taken as it stands, even with a leading dash, and the extra
                // increment keeps the loop from reading it again as an argument.
                m_given.emplace_back(a, args[++i]);
            }
        } else {
            m_given.emplace_back(a, std::string());
        }
    }
}

// The pointer leads into m_given, which only the constructor fills, so it stays valid as long as
// this object is neither changed nor destroyed.
const std::string* ToolArgs::find(const char* name) const {
    const std::string* found = nullptr;
    for (const auto& [option, value] : m_given)
        if (option == name)
            found = &value; // the last one given wins
    return found;
}

bool ToolArgs::has(const char* name) const {
    return find(name) != nullptr;
}

std::string ToolArgs::value(const char* name, const std::string& fallback) const {
    const std::string* v = find(name);
    return v ? *v : fallback;
}

uint32_t ToolArgs::u32(const char* name, uint32_t fallback) const {
    const std::string* v = find(name);
    // The fallback covers only an option that was not given; given text with no leading number
    // reads as 0.
    return v ? uint32_t(std::strtoul(v->c_str(), nullptr, 10)) : fallback;
}

long ToolArgs::integer(const char* name, long fallback) const {
    const std::string* v = find(name);
    return v ? std::strtol(v->c_str(), nullptr, 10) : fallback;
}

bool ToolArgs::numLevels(int32_t& out) const {
    const std::string* v = find("--num-levels");
    if (!v)
        return true;
    // Digits only: strtol would take "12abc", " 12" and "-0" too.
    bool digits = !v->empty() && v->size() <= 10;
    for (char c : *v)
        digits = digits && std::isdigit(static_cast<unsigned char>(c));
    // Malformed text becomes -1, so the range check below refuses it along with numbers that are
    // too large: "12abc" gives -1, "12" gives 12.
    const long n = digits ? std::strtol(v->c_str(), nullptr, 10) : -1;
    if (n < 0 || n > kMaxLevels) {
        std::fprintf(stderr, "lvtool %s: --num-levels must be a number from 0 to %d, not '%s'\n",
                     m_command.c_str(), int(kMaxLevels), v->c_str());
        return false;
    }
    out = int32_t(n);
    return true;
}

} // namespace lv::tool
