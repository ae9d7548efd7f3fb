#pragma once
// The built tools run the way a designer or CI runs them: a command line in, its exit
// status and standard output back.
#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace lv::test {

struct ToolRun {
    int status = -1;
    std::string out;
};

inline ToolRun runCommand(const std::string& command) {
    ToolRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return run;
    char buf[4096];
    for (size_t n; (n = fread(buf, 1, sizeof buf, pipe)) > 0;)
        run.out.append(buf, n);
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// lvtool from the game folder, its standard error discarded.
inline ToolRun runTool(const std::string& args) {
    return runCommand(std::string("'") + LV_GAME_DIR "/lvtool' " + args + " 2>/dev/null");
}

} // namespace lv::test
