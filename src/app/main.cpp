// The game's entry point: reads its own switches, starts the app and runs
// the loop until the window closes (or a screenshot has been taken).
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/shell/app.h"
#include "app/shell/command_line.h"
#include "platform/host.h"
#include "services/data_files.h"

int main(int argc, char** argv) {
  CommandLine line = read_command_line(std::vector<std::string>(argv + 1, argv + argc));
  // The loop may outlive main() (a browser calls the frames after it has
  // returned), so the app lives on the heap, owned by the loop.
  auto app = std::make_shared<App>(line.options);
  check_first_screen(line, app->registry());
  for (const std::string& complaint : line.complaints)
    std::fprintf(stderr, "%s\n", complaint.c_str());
  if (!app->start(line.first)) {
    if (app->data_error()) data_files::fail(*app->data_error());
    std::fprintf(stderr, "%s\n", app->error().c_str());
    return 1;
  }
  return host::run(
      [app] {
        app->step();
        return app->running();
      },
      [app] { return app->finish(); });
}
