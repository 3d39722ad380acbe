#pragma once
// One of the repository's Python tools run on this machine's python3, as a
// player or a reviewer would run it: what it printed (both streams) and how
// it ended.
#include <string>
#include <vector>

struct ToolRun {
  std::string out;
  int status = -1;  // the exit status, or -1 when it could not run or ended by a signal
};

/// Runs `script` (a path under the source folder, such as
/// "tools/verify/verify_history.py") with `args`, each passed as one word.
ToolRun run_python_tool(const std::string& script, const std::vector<std::string>& args);
