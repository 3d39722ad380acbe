/*
 * Starts a binary with posix_spawn under an environment built for it and follows the child by its
 * pid. Both output streams go to files, so a chatty child never blocks on a full pipe, and the
 * text can be read while it runs or after its end. Waiting, killing and polling share _pid and
 * _status: whichever reaps the child stores the status and sets _pid to -1, and later calls then
 * answer from what is stored.
 */
#include "testing/game_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string_view>

extern char** environ;

namespace {

// The pointers lead into the strings' own buffers, so `texts` must stay alive and unchanged while
// they are in use. The closing null marks the end of the list for posix_spawn.
std::vector<char*> pointers(std::vector<std::string>& texts) {
  std::vector<char*> out;
  for (auto& t : texts) out.push_back(t.data());
  out.push_back(nullptr);
  return out;
}

std::string read_all(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

std::filesystem::path GameProcess::user_folder(const std::filesystem::path& home) {
  return home / "glomb" / "glomb";
}

GameProcess::GameProcess(const std::filesystem::path& binary, const std::filesystem::path& home,
                         const std::vector<std::string>& args,
                         const std::vector<std::string>& extra_env) {
  // Numbers the stream folders, so that processes started on the same home, such as a restart
  // after a kill, don't overwrite each other's output.
  static std::atomic<int> counter{0};
  _streams = home / ("streams-" + std::to_string(counter++));
  std::filesystem::create_directories(_streams);
  std::vector<std::string> argv{binary.string()};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<std::string> env;
  // An extra LANG=C gives the prefix LANG=, which drops the inherited LANG but leaves LANGUAGE
  // alone.
  auto replaced = [&extra_env](std::string_view v) {
    for (const std::string& e : extra_env) {
      if (v.starts_with(e.substr(0, e.find('=') + 1))) return true;
    }
    return false;
  };
  for (char** e = environ; *e; ++e) {
    const std::string_view v(*e);
    if (v.starts_with("DISPLAY=") || v.starts_with("WAYLAND_DISPLAY=") ||
        v.starts_with("XDG_DATA_HOME=") || v.starts_with("SDL_VIDEODRIVER=") || replaced(v)) {
      continue;
    }
    env.emplace_back(v);
  }
  env.insert(env.end(), extra_env.begin(), extra_env.end());
  env.push_back("XDG_DATA_HOME=" + home.string());
  env.push_back("SDL_VIDEODRIVER=offscreen");

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, (_streams / "out").c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, (_streams / "err").c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const int failed = posix_spawn(&_pid, argv[0].c_str(), &actions, nullptr, pointers(argv).data(),
                                 pointers(env).data());
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawn returns the error number itself, hence strerror(failed) and not errno.
  if (failed) {
    _pid = -1;
    throw std::runtime_error("cannot start " + argv[0] + ": " + std::strerror(failed));
  }
}

GameProcess::~GameProcess() {
  if (_pid > 0) kill();
}

int GameProcess::wait() {
  if (_pid > 0) {
    int raw = 0;
    // A signal to the test process can interrupt waitpid while the child is still unreaped, so the
    // call is repeated.
    while (::waitpid(_pid, &raw, 0) < 0 && errno == EINTR) {
    }
    _status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    _pid = -1;
  }
  return _status;
}

void GameProcess::kill() {
  if (_pid <= 0) return;
  ::kill(_pid, SIGKILL);
  wait();
}

bool GameProcess::ended() {
  if (_pid <= 0) return true;
  int raw = 0;
  // With WNOHANG the call gives 0 while the child still runs.
  if (::waitpid(_pid, &raw, WNOHANG) != _pid) return false;
  _status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  _pid = -1;
  return true;
}

std::string GameProcess::out() const {
  return read_all(_streams / "out");
}

std::string GameProcess::err() const {
  return read_all(_streams / "err");
}

GameRun run_game(const std::filesystem::path& binary, const std::filesystem::path& home,
                 const std::vector<std::string>& args) {
  GameProcess game(binary, home, args);
  GameRun run;
  run.status = game.wait();
  run.out = game.out();
  run.err = game.err();
  return run;
}
