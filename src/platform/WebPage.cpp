/*
 * Accepts only absolute http and https addresses and hands them to xdg-open as a separate process.
 */
#include "platform/WebPage.h"

#include "platform/Text.h"

#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace lv {

namespace {

// Only `text` is folded to lower case, so `prefix` must already be lower case to match.
bool startsWithNoCase(std::u16string_view text, std::u16string_view prefix) {
    if (text.size() < prefix.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        char16_t c = text[i];
        if (c >= u'A' && c <= u'Z')
            c = char16_t(c - u'A' + u'a');
        if (c != prefix[i])
            return false;
    }
    return true;
}

} // namespace

bool isWebPageUrl(std::u16string_view url) {
    size_t rest = 0;
    if (startsWithNoCase(url, u"http://"))
        rest = 7;
    else if (startsWithNoCase(url, u"https://"))
        rest = 8;
    else
        return false;
    // A host must follow the scheme.
    if (url.size() <= rest || url[rest] == u'/')
        return false;
    for (char16_t c : url)
        if (c <= 0x20 || c >= 0x7F)
            return false;
    return true;
}

bool openWebPage(std::u16string_view url) {
    if (!isWebPageUrl(url))
        return false;
    // argv takes writable, null-terminated strings, hence this local copy, which has to live until
    // the spawn call returns.
    std::string address = toUtf8(std::u16string(url));
    char program[] = "xdg-open";
    char* argv[] = {program, address.data(), nullptr};
    pid_t pid = 0;
    // Returns an error number directly instead of setting errno. A started child must be waited
    // for, or it would stay behind as a zombie.
    if (posix_spawnp(&pid, program, nullptr, nullptr, argv, environ) != 0)
        return false;
    // The opener returns once the browser has the page; nobody waits for it but this.
    std::thread([pid] { ::waitpid(pid, nullptr, 0); }).detach();
    return true;
}

} // namespace lv
