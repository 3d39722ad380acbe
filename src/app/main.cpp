// The game's entry point: reads its own switches, starts the app and runs
// the loop until the window closes (or a screenshot has been taken).
#include <cstdio>
#include <string>
#include <vector>

#include "app/shell/app.h"
#include "services/data_files.h"

namespace {
// The scene shown first when --screen= does not name one.
constexpr const char* FIRST_SCREEN = "Main";

bool parse_size(const std::string& text, int& w, int& h) {
  return std::sscanf(text.c_str(), "%dx%d", &w, &h) == 2 && w > 0 && h > 0;
}
}  // namespace

int main(int argc, char** argv) {
  AppOptions options;
  std::string first = FIRST_SCREEN;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    options.args.push_back(arg);
    if (arg.starts_with("--screen=")) first = arg.substr(9);
    // A scripted run plays on game time, as fast as the machine goes.
    if (arg.starts_with("--bot=")) options.virtual_time = true;
    if (arg.starts_with("--window=") && !parse_size(arg.substr(9), options.width, options.height)) {
      std::fprintf(stderr, "--window= wants WIDTHxHEIGHT, such as 540x960\n");
      return 2;
    }
  }
  App app(options);
  if (!app.start(first)) {
    if (app.data_error()) data_files::fail(*app.data_error());
    std::fprintf(stderr, "%s\n", app.error().c_str());
    return 1;
  }
  return app.run();
}
