#pragma once
// The real game binary run as a child process, headless, on a home folder of
// its own: its console goes to files, and it can be waited for or killed.
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

class GameProcess {
 public:
  /// Starts `binary` with `args`; XDG_DATA_HOME is `home`, so the user folder
  /// is `user_folder(home)`, and the video driver is the offscreen one.
  /// `env` ("NAME=value") adds to or replaces the inherited environment.
  GameProcess(const std::filesystem::path& binary, const std::filesystem::path& home,
              const std::vector<std::string>& args, const std::vector<std::string>& env = {});
  ~GameProcess();
  GameProcess(const GameProcess&) = delete;
  GameProcess& operator=(const GameProcess&) = delete;

  /// The folder the game keeps its save and settings in, under `home`.
  static std::filesystem::path user_folder(const std::filesystem::path& home);

  /// Waits for the end: the exit status, or -1 when it ended by a signal.
  int wait();
  /// Ends it at once with SIGKILL, as a phone's system does, and reaps it.
  void kill();
  /// Whether it has ended (reaping it if so).
  bool ended();

  /// What it printed so far.
  std::string out() const;
  std::string err() const;

 private:
  std::filesystem::path _streams;
  pid_t _pid = -1;
  int _status = -1;
};

/// Runs the game to its end: the exit status and both streams.
struct GameRun {
  int status = -1;
  std::string out;
  std::string err;
};
GameRun run_game(const std::filesystem::path& binary, const std::filesystem::path& home,
                 const std::vector<std::string>& args);
