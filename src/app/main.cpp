// The game's entry point: reads its own switches, starts the app and runs
// the loop until the window closes (or a screenshot has been taken).
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/shell/app.h"
#include "app/shell/command_line.h"
#include "app/shell/screens.h"
#include "platform/host.h"
#include "platform/user_folder.h"
#include "services/data_files.h"
#include "services/history_export.h"
#include "services/services.h"

namespace {

/// `--export-history=FILE`: writes the history of rounds as JSON Lines to
/// FILE and ends, without opening a window. Returns the exit status.
int export_history(const AppOptions& options, const std::string& file) {
  const std::filesystem::path folder =
      options.user_folder.empty() ? platform_user_folder().path : options.user_folder;
  Services services(folder, options.args);
  services.start();
  const history_export::Exported done = history_export::write(services, file);
  if (!done.ok) {
    std::fprintf(stderr, "glomb: %s\n", done.error.c_str());
    return 1;
  }
  std::printf("EXPORTED %lld ROUNDS TO %s\n", static_cast<long long>(done.rounds), file.c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  CommandLine line = read_command_line(std::vector<std::string>(argv + 1, argv + argc));
  if (line.help) {
    ScreenRegistry screens;
    register_screens(screens);
    std::fputs(usage(screens).c_str(), stdout);
    return 0;
  }
  static constexpr std::string_view EXPORT = "--export-history=";
  for (const std::string& arg : line.options.args) {
    if (!arg.starts_with(EXPORT)) continue;
    if (arg.size() == EXPORT.size()) {
      std::fprintf(stderr, "glomb: --export-history= needs a file name\n");
      return 2;
    }
    return export_history(line.options, arg.substr(EXPORT.size()));
  }
  // The loop may outlive main() (a browser calls the frames after it has
  // returned), so the app lives on the heap, owned by the loop.
  auto app = std::make_shared<App>(line.options);
  check_first_screen(line, app->registry());
  check_switches(line, app->registry());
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
