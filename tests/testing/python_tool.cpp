#include "testing/python_tool.h"

#include <sys/wait.h>

#include <cstdio>

namespace {
// `word` in single quotes for the shell, so a path with spaces or quotes in
// it stays one argument.
std::string quoted(const std::string& word) {
  std::string out = "'";
  for (const char c : word) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}
}  // namespace

ToolRun run_python_tool(const std::string& script, const std::vector<std::string>& args) {
  std::string command = "python3 " + quoted(std::string(GLOMB_SOURCE_DIR) + "/" + script);
  for (const std::string& arg : args) command += " " + quoted(arg);
  command += " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return {"cannot run python3", -1};
  ToolRun run;
  char buf[512];
  while (fgets(buf, sizeof buf, pipe)) run.out += buf;
  const int status = pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}
