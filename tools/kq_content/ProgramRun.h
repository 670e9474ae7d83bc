#pragma once
// ProgramRun: starts a helper program of the content tools (python3 for the scene check, dot for
// the map) with an argument vector - never through a shell, so no file name can become part of a
// command - and waits for it. Its output and errors go together into one file.
//
// Who calls it: LiveContentBuild (the check), ContentMap (Graphviz).
#include <string>
#include <vector>

namespace kq_content {

class ProgramRun {
public:
    // Runs `arguments` (the program looked up on PATH) with standard input from /dev/null and its
    // output into `outputFile`; the exit status, or -1 when it could not start or was killed.
    static int Run(const std::vector<std::string>& arguments, const std::string& outputFile);
};

}  // namespace kq_content
