// Runs one of the build's own command-line tools (bin/NAME in the build folder) and hands
// back its exit status and everything it printed, its error output included.
#pragma once

#include <cstdio>
#include <string>
#include <sys/wait.h>

struct TToolRun {
    int Status = -1; // -1 when the tool could not be started or did not exit by itself
    std::string Output;
};

inline TToolRun RunTool(const std::string& name, const std::string& arguments) {
    const std::string command =
        std::string(QV_BINARY_DIR) + "/bin/" + name + " " + arguments + " 2>&1";
    TToolRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[256];
    while (fgets(buffer, sizeof buffer, pipe))
        run.Output += buffer;
    const int status = pclose(pipe);
    run.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}
