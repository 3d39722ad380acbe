// The app as a player meets it, headless on the offscreen renderer. Aims:
// the first frame shown within 150 ms of starting the process, a frame's own
// work under 2 ms on a busy screen, and a still screen under 1 % of a core.
//
// The start-up and idle figures run the real `glomb` binary in a child
// process with no display and a user folder of its own; the frame figures
// drive the app in this process.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "app/shell/harness.h"
#include "base/text.h"
#include "bench_app.h"
#include "bench_folder.h"
#include "core/machines/dozer_rules.h"
#include "core/progression/ledger.h"
#include "device/concrete.h"
#include "device/navigator.h"
#include "kit/button.h"
#include "kit/grid.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

double secs_since(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// ---- a user folder per program ----

// The data home of a run of the game (XDG_DATA_HOME), fresh per program.
class GameHome : public BenchFolder {
 public:
  GameHome() : BenchFolder("glomb_app") {}

  // The game's own folder below XDG_DATA_HOME, where the platform puts the
  // save and the settings file.
  std::filesystem::path game_folder() const { return path() / "glomb" / "glomb"; }

  void write_settings(bool effects, bool fps30 = false) const {
    std::filesystem::create_directories(game_folder());
    std::ofstream(game_folder() / "settings.cfg")
        << "[settings]\neffects = " << (effects ? "true" : "false")
        << "\nfps30 = " << (fps30 ? "true" : "false") << "\n";
  }
};

// ---- the binary in a child process ----

// A run of the game with no display, its data home in `home`, its console
// read line by line.
class GameProcess {
 public:
  GameProcess(const GameHome& home, const std::vector<std::string>& switches,
              const char* binary = GLOMB_BINARY) {
    int out[2];
    if (pipe(out) != 0) std::abort();
    std::vector<std::string> args{binary};
    args.insert(args.end(), switches.begin(), switches.end());
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
      const std::string_view v(*e);
      if (v.starts_with("DISPLAY=") || v.starts_with("WAYLAND_DISPLAY=") ||
          v.starts_with("XDG_DATA_HOME=") || v.starts_with("SDL_VIDEODRIVER=")) {
        continue;
      }
      env.emplace_back(v);
    }
    env.push_back("XDG_DATA_HOME=" + home.path().string());
    env.push_back("SDL_VIDEODRIVER=offscreen");

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, out[1]);
    _start = Clock::now();
    const int failed = posix_spawn(&_pid, args[0].c_str(), &actions, nullptr, pointers(args).data(),
                                   pointers(env).data());
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    _out = out[0];
    if (failed) {
      std::fprintf(stderr, "cannot start %s: %s\n", args[0].c_str(), std::strerror(failed));
      std::exit(1);
    }
  }
  ~GameProcess() {
    if (_pid > 0) {
      kill(_pid, SIGKILL);
      wait_for_exit();
    }
    close(_out);
  }
  GameProcess(const GameProcess&) = delete;
  GameProcess& operator=(const GameProcess&) = delete;

  /// Seconds from the spawn until a console line starting with `prefix`, or
  /// -1 when the game's output ends first.
  double seconds_to_line(std::string_view prefix) {
    for (;;) {
      for (size_t nl; (nl = _pending.find('\n')) != std::string::npos;) {
        const std::string line = _pending.substr(0, nl);
        _pending.erase(0, nl + 1);
        if (line.starts_with(prefix)) return secs_since(_start);
      }
      char buf[4096];
      const ssize_t n = read(_out, buf, sizeof buf);
      if (n <= 0) return -1;
      _pending.append(buf, static_cast<size_t>(n));
    }
  }

  /// Processor time the game has used so far, in seconds (it must be
  /// running); negative when the system does not tell.
  double cpu_secs() const {
    // The first field of schedstat is the time spent on a processor, in ns.
    std::ifstream in("/proc/" + std::to_string(_pid) + "/schedstat");
    double ns = -1;
    in >> ns;
    return in ? ns / 1e9 : -1;
  }

  /// Asks the game to close, as the system would.
  void terminate() const { kill(_pid, SIGTERM); }

  /// Waits for the end; the exit status, with the run's figures filled in.
  int wait_for_exit() {
    // Drain the console so that the game never blocks on a full pipe.
    char buf[4096];
    while (read(_out, buf, sizeof buf) > 0) {
    }
    int status = 0;
    rusage usage{};
    wait4(_pid, &status, 0, &usage);
    _pid = -1;
    exit_secs = secs_since(_start);
    peak_rss_kb = usage.ru_maxrss;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }

  double exit_secs = 0;
  long peak_rss_kb = 0;

 private:
  static std::vector<char*> pointers(std::vector<std::string>& texts) {
    std::vector<char*> out;
    for (std::string& t : texts) out.push_back(t.data());
    out.push_back(nullptr);
    return out;
  }

  pid_t _pid = -1;
  int _out = -1;
  std::string _pending;
  Clock::time_point _start;
};

// From the spawn to the main menu: READY is printed when the menu is built,
// and --quit-after=0 quits right after the first frame is shown, so the
// exit bounds the first frame from above (it adds the shutdown).
// Times whole runs of the game with `switches` until it exits, reporting
// when "READY main_menu" came and the largest peak memory of the runs.
void time_runs_to_exit(benchmark::State& state, const GameHome& home,
                       const std::vector<std::string>& switches, const char* failure) {
  double ready = 0;
  long peak = 0;
  for (auto _ : state) {
    GameProcess game(home, switches);
    const double ready_secs = game.seconds_to_line("READY main_menu");
    if (game.wait_for_exit() != 0 || ready_secs < 0) {
      state.SkipWithError(failure);
      return;
    }
    state.SetIterationTime(game.exit_secs);
    ready += ready_secs;
    peak = std::max(peak, game.peak_rss_kb);
  }
  state.counters["ready_ms"] = benchmark::Counter(ready * 1000, benchmark::Counter::kAvgIterations);
  state.counters["peak_rss_MiB"] = static_cast<double>(peak) / 1024;
}

void BM_StartToFirstFrame(benchmark::State& state) {
  GameHome home;
  // One start beforehand writes the save: the runs timed are a returning player's.
  GameProcess(home, {"--quit-after=0"}).wait_for_exit();
  time_runs_to_exit(state, home, {"--quit-after=0"}, "the game did not reach its first frame");
}
BENCHMARK(BM_StartToFirstFrame)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

// The start against the floor of this machine, in one run: the game to its
// first frame beside the bare SDL program (a window, one frame, out), alone
// and with the two libraries the game also starts, taken in turns so that
// the load of the machine falls alike on all three. Medians of each, and
// their ratios; the peak memory likewise.
double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

void BM_StartAgainstBareSdl(benchmark::State& state) {
  constexpr int RUNS = 21;
  GameHome home;
  GameProcess(home, {"--quit-after=0"}).wait_for_exit();  // a returning player's start
  std::vector<double> game, bare, bare_libs, game_peak, libs_peak;
  for (auto _ : state) {
    for (int i = 0; i < RUNS; ++i) {
      GameProcess g(home, {"--quit-after=0"});
      GameProcess* failed = nullptr;
      if (g.wait_for_exit() != 0) failed = &g;
      GameProcess b(home, {}, BARE_SDL_BINARY);
      if (b.wait_for_exit() != 0) failed = &b;
      GameProcess l(home, {"--libraries"}, BARE_SDL_BINARY);
      if (l.wait_for_exit() != 0) failed = &l;
      if (failed) {
        state.SkipWithError("a run did not end cleanly");
        return;
      }
      game.push_back(g.exit_secs * 1000);
      bare.push_back(b.exit_secs * 1000);
      bare_libs.push_back(l.exit_secs * 1000);
      game_peak.push_back(static_cast<double>(g.peak_rss_kb) / 1024);
      libs_peak.push_back(static_cast<double>(l.peak_rss_kb) / 1024);
    }
    state.SetIterationTime(median(game) / 1000);
  }
  state.counters["game_ms"] = median(game);
  state.counters["bare_ms"] = median(bare);
  state.counters["bare_libs_ms"] = median(bare_libs);
  state.counters["x_bare"] = median(game) / median(bare);
  state.counters["x_bare_libs"] = median(game) / median(bare_libs);
  state.counters["game_MiB"] = median(game_peak);
  state.counters["bare_libs_MiB"] = median(libs_peak);
  state.counters["x_memory"] = median(game_peak) / median(libs_peak);
}
BENCHMARK(BM_StartAgainstBareSdl)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// The screenshot switch as CI uses it: the menu, three frames, the PNG
// written, then the exit.
void BM_ShotOfFirstScreen(benchmark::State& state) {
  GameHome home;
  const std::string shot = "--shot=" + (home.path() / "first.png").string();
  time_runs_to_exit(state, home, {shot}, "the screenshot run failed");
}
BENCHMARK(BM_ShotOfFirstScreen)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

// The concrete under every screen, made pixel by pixel at each start: the
// largest single part of the time to the first frame. (Its cost does not
// depend on the colours.)
void BM_ConcreteAtStart(benchmark::State& state) {
  const Color bg{0.17f, 0.16f, 0.15f, 1}, ink{0.07f, 0.07f, 0.07f, 1}, rust{0.75f, 0.3f, 0.12f, 1};
  for (auto _ : state) benchmark::DoNotOptimize(make_concrete(bg, ink, rust));
}
BENCHMARK(BM_ConcreteAtStart)->Unit(benchmark::kMillisecond);

// ---- a screen left alone ----

struct IdleCase {
  const char* screen;
  bool effects;
  bool fps30 = false;
  /// A switch that plays once at start ("--spin"), or "".
  const char* play = "";
  /// Start-up, the odds' warm-up and any entrance (or the play at start).
  double settle = 1.5;
};
// The main menu's scan line sweeps down three times (with effects on), so
// that screen is still from some 18 s on; the claw sweeps until it rests,
// 30 s after the last bet or drop; the poker glow settles after three
// pulses. The dozer is never still: its pusher runs all the time (at 60 and
// at 30 frames a second). The others are still once their entrances have
// played, the machines once their spin at start has ended.
constexpr IdleCase IDLE_CASES[] = {{"Main", false},
                                   {"Yard", true},
                                   {"Blackjack", true},
                                   {"Main", true},
                                   {"Main", true, false, "", 19},
                                   {"Poker", true, false, "--sit", 5},
                                   {"Salvage", true},
                                   {"Claw", true},
                                   {"Claw", true, false, "", 32},
                                   {"Dozer", true},
                                   {"Dozer", true, true},
                                   {"Slots", true, false, "--spin", 4},
                                   {"Wheel", true, false, "--spin", 6}};
constexpr double IDLE_SECS = 5;

// The share of one core the game takes over IDLE_SECS of real time on a
// screen nobody touches. The time reported is the processor time used in
// that window.
void BM_IdleScreenCpu(benchmark::State& state) {
  const IdleCase& c = IDLE_CASES[state.range(0)];
  state.SetLabel(std::string(c.screen) + (c.effects ? ", effects on" : ", effects off") +
                 (c.fps30 ? ", 30 fps" : "") + (*c.play ? std::string(", after ") + c.play : "") +
                 ", from " + std::to_string(static_cast<int>(c.settle)) + " s");
  GameHome home;
  home.write_settings(c.effects, c.fps30);
  double share = 0;
  for (auto _ : state) {
    // The switch only ends a run that this program failed to end itself.
    std::vector<std::string> switches{"--screen=" + std::string(c.screen), "--quit-after=60"};
    if (*c.play) switches.emplace_back(c.play);
    GameProcess game(home, switches);
    if (game.seconds_to_line("READY ") < 0) {
      state.SkipWithError("the screen did not open");
      return;
    }
    std::this_thread::sleep_for(std::chrono::duration<double>(c.settle));
    const double cpu_before = game.cpu_secs();
    if (cpu_before < 0) {
      state.SkipWithError("this system does not show a process's processor time");
      return;
    }
    const auto from = Clock::now();
    std::this_thread::sleep_for(std::chrono::duration<double>(IDLE_SECS));
    const double cpu = game.cpu_secs() - cpu_before;
    const double wall = secs_since(from);
    game.terminate();
    if (game.wait_for_exit() != 0) {
      state.SkipWithError("the game did not close cleanly");
      return;
    }
    state.SetIterationTime(cpu);
    share += cpu / wall;
  }
  state.counters["core_pct"] = benchmark::Counter(share * 100, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_IdleScreenCpu)
    ->DenseRange(0, std::size(IDLE_CASES) - 1)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// ---- frames in this process ----

// The app on its own folder, its window `width` points wide (and 16:9 tall),
// with one screen built by `build`, shown once so that every text picture is
// made.
class FrameBench {
 public:
  template <typename Build>
  FrameBench(int width, Build build) : _harness(_folder.path(), phone_window(width)) {
    require_started(_harness);
    build(_harness);
    _harness.app().frame(Harness::FRAME_SECS);
  }
  App& app() { return _harness.app(); }
  Harness& harness() { return _harness; }

 private:
  BenchFolder _folder;
  Harness _harness;
};

constexpr int WIDGETS = 200;
constexpr int COLUMNS = 5;

// A screen of WIDGETS widgets with text: rows of labels and rows of buttons
// in turn, each with a text of its own, as a long list or a dense table has.
void build_busy_screen(Harness& h) {
  Art& art = h.art();
  Node& screen = h.tree().root().add<Node>("Busy");
  art.fill(screen);
  Grid& grid = screen.add<Grid>("Widgets", COLUMNS, 8, 4);
  grid.fill_parent(24);
  for (int i = 0; i < WIDGETS; ++i) {
    const int row = i / COLUMNS;
    if (row % 2 == 0) {
      grid.adopt(art.label("ITEM " + std::to_string(i), 24, "mono", "sand"));
    } else {
      auto button =
          art.button("BET " + text::num(i * 125), 24, i % 7 == 0 ? Accent::yes : Accent::no);
      button->min_size_custom.y = 0;  // the factory's finger-sized minimum fits 10 on a screen
      grid.adopt(std::move(button));
    }
  }
}

// One whole frame as the binary runs it while something moves: input, time,
// layout, the display list, the software renderer and the present. The
// argument is the window's width in points: the desktop's default 540, and
// a phone's 1080 (four times the pixels).
void BM_BusyScreenFrame(benchmark::State& state) {
  FrameBench bench(static_cast<int>(state.range(0)), build_busy_screen);
  for (auto _ : state) bench.app().frame(Harness::FRAME_SECS, App::Pixels::draw);
  state.counters["commands"] = static_cast<double>(bench.app().canvas().commands().size());
}
BENCHMARK(BM_BusyScreenFrame)->Arg(540)->Arg(1080)->Unit(benchmark::kMicrosecond);

// The same frame without the renderer: the widget tree's own work.
void BM_BusyScreenLayoutAndDraw(benchmark::State& state) {
  FrameBench bench(540, build_busy_screen);
  for (auto _ : state) bench.app().frame(Harness::FRAME_SECS, App::Pixels::skip);
}
BENCHMARK(BM_BusyScreenLayoutAndDraw)->Unit(benchmark::kMicrosecond);

// A full shelf in rows in front of the pusher's reach, kept as the dozer's state.
void put_full_shelf(Harness& h) {
  auto rules = DozerRules::load();
  Record tokens = Record::array();
  for (int64_t i = 0; i < rules.value->cap; ++i) {
    const double x = 14 + static_cast<double>(i % 8) * 10.5;
    const double y = 38 + static_cast<double>(i / 8) * 5.5;
    tokens.push_back(Record::array({x, y, 1 + i % 3, i % 11 == 0 ? 1 : 0}));
  }
  h.services().save.data["dozer"] = {{"t", 0}, {"c", tokens}, {"bet", 5}};
}

// The coin pusher with a full shelf: the simulation's ticks (one frame in
// four runs one at 60 fps), the interpolated shelf and its lines, rendered.
void BM_DozerFullShelfFrame(benchmark::State& state) {
  FrameBench bench(540, [](Harness& h) {
    put_full_shelf(h);
    h.nav().switch_to("Dozer");
  });
  for (auto _ : state) bench.app().frame(Harness::FRAME_SECS, App::Pixels::draw);
}
BENCHMARK(BM_DozerFullShelfFrame)->Unit(benchmark::kMicrosecond);

// The main menu with effects on redraws every frame for its scan line.
void BM_MainMenuFrame(benchmark::State& state) {
  FrameBench bench(540, [](Harness& h) { h.nav().switch_to("Main"); });
  for (auto _ : state) bench.app().frame(Harness::FRAME_SECS, App::Pixels::draw);
}
BENCHMARK(BM_MainMenuFrame)->Unit(benchmark::kMicrosecond);

// A frame of a machine in motion, drawn (range 1) or only laid out and put
// in the display list (range 0): the slot reels (scene 0) or the money wheel
// (scene 1), kept turning by a new spin, off the clock, whenever one ends.
void BM_SpinningMachineFrame(benchmark::State& state) {
  const char* scene = state.range(0) == 0 ? "Slots" : "Wheel";
  const App::Pixels pixels = state.range(1) == 1 ? App::Pixels::draw : App::Pixels::skip;
  state.SetLabel(std::string(scene) + (pixels == App::Pixels::draw ? ", drawn" : ", no pixels"));
  Harness* harness = nullptr;
  FrameBench bench(540, [&](Harness& h) {
    harness = &h;
    h.services().bank.reset(1000000000);
    h.services().settings.set_value("effects", true);
    h.nav().switch_to(scene);
  });
  auto* spin = dynamic_cast<Button*>(harness->find("Spin"));
  if (!spin) {
    state.SkipWithError("the machine has no SPIN button");
    return;
  }
  for (auto _ : state) {
    if (!spin->disabled) {
      state.PauseTiming();
      harness->tap(spin);
      state.ResumeTiming();
    }
    bench.app().frame(Harness::FRAME_SECS, pixels);
  }
}
BENCHMARK(BM_SpinningMachineFrame)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMicrosecond);
// A frame of each game screen while it moves, as the software renderer
// draws it, with cached layers (range 2 is 1) and without (0, every frame
// drawn in full, as before there were layers), in a 540 or a 1080 point wide
// window (range 1). The machines are kept spinning, off the clock.
struct MovingScreen {
  const char* label;
  const char* scene;
  std::vector<std::string> args;
  const char* respin;  // the button pressed again whenever it takes taps, or ""
  bool full_shelf;
};
const MovingScreen MOVING_SCREENS[] = {
    {"wheel turning", "Wheel", {}, "Spin", false},
    {"dozer, full shelf", "Dozer", {}, "", true},
    {"poker dealing", "Poker", {"--sit"}, "", false},
    {"slots spinning", "Slots", {}, "Spin", false},
    {"dice", "Dice", {"--roll"}, "", false},
    {"claw sweeping", "Claw", {}, "", false},
    {"salvage needle", "Salvage", {"--tier=1"}, "", false},
    {"blackjack dealing", "Blackjack", {"--deal"}, "", false},
};

void BM_GameScreenFrame(benchmark::State& state) {
  const MovingScreen& m = MOVING_SCREENS[state.range(0)];
  const int width = static_cast<int>(state.range(1));
  const bool layers = state.range(2) == 1;
  state.SetLabel(std::string(m.label) + (layers ? ", layers" : ", no layers"));
  Harness* harness = nullptr;
  BenchFolder folder;
  HarnessOptions o = phone_window(width);
  o.args = m.args;
  Harness h(folder.path(), o);
  if (!h.ok()) {
    state.SkipWithError("the app did not start");
    return;
  }
  harness = &h;
  h.services().bank.reset(1000000000);
  h.services().settings.set_value("effects", true);
  if (m.full_shelf) put_full_shelf(h);
  h.nav().switch_to(m.scene);
  h.app().set_layers(layers);
  h.advance(0.3);
  auto* respin = *m.respin ? dynamic_cast<Button*>(harness->find(m.respin)) : nullptr;
  for (auto _ : state) {
    if (respin && !respin->disabled) {
      state.PauseTiming();
      harness->tap(respin);
      state.ResumeTiming();
    }
    h.app().frame(Harness::FRAME_SECS, App::Pixels::draw);
  }
  state.counters["triangles"] = static_cast<double>(h.app().renderer().last_triangles());
}
BENCHMARK(BM_GameScreenFrame)
    ->ArgsProduct({benchmark::CreateDenseRange(0, std::size(MOVING_SCREENS) - 1, 1),
                   {540, 1080},
                   {0, 1}})
    ->Unit(benchmark::kMicrosecond);

// A still screen's frame without the renderer: routing, time, layout and
// the display list, when nothing on it changes. Only a screen that animates
// pays this every frame; a still one sleeps (BM_IdleScreenCpu).
constexpr const char* STILL_SCREENS[] = {"GoalsScreen", "OddsBoard", "Main", "Yard", "Blackjack"};

void BM_StillScreenLayoutAndDraw(benchmark::State& state) {
  const char* screen = STILL_SCREENS[state.range(0)];
  state.SetLabel(screen);
  FrameBench bench(540, [screen](Harness& h) {
    h.services().settings.set_value("effects", false);
    h.nav().switch_to(screen);
    h.advance(2.0);  // entrances and the odds' warm-up
  });
  for (auto _ : state) bench.app().frame(Harness::FRAME_SECS, App::Pixels::skip);
}
BENCHMARK(BM_StillScreenLayoutAndDraw)
    ->DenseRange(0, std::size(STILL_SCREENS) - 1)
    ->Unit(benchmark::kMicrosecond);

// ---- a slow disk ----

// The first visible button that takes taps and whose text starts with one of
// `prefixes`, tried in order.
Button* playable(const Node& root, std::initializer_list<std::string_view> prefixes) {
  for (std::string_view prefix : prefixes) {
    std::vector<const Node*> todo{&root};
    while (!todo.empty()) {
      const Node* n = todo.back();
      todo.pop_back();
      auto* b = dynamic_cast<const Button*>(n);
      if (b && !b->disabled && b->visible_in_tree() && !b->doomed() && b->text.starts_with(prefix))
        return const_cast<Button*>(b);
      for (const auto& c : n->children()) todo.push_back(c.get());
    }
  }
  return nullptr;
}

// Blackjack hands played at the pace of a player's taps, every frame drawn,
// on a disk whose every sync takes the argument's milliseconds longer (each
// save write syncs twice): the frames' times, taps included, while the
// writes land on the writer thread. Real time passes between frames, as in
// the game, so the writes do land. The same at 0 ms is the yardstick: the
// slow disk must not show in the frames.
void BM_FramesOnASlowDisk(benchmark::State& state) {
  BenchFolder folder;
  HarnessOptions o;
  o.disk_wait = Save::Wait::no;
  Harness h(folder.path(), o);
  h.services().settings.set_value("effects", false);
  const auto slower = std::chrono::milliseconds(state.range(0));
  h.services().save.set_sync([slower](int fd) {
    std::this_thread::sleep_for(slower);
    return ::fsync(fd) == 0;
  });
  h.open("Blackjack");
  std::vector<double> frame_ms;
  const int64_t writes_before = h.services().save.version();
  for (auto _ : state) {
    for (int i = 0; i < 360; ++i) {  // six seconds at 60 frames a second
      const auto from = Clock::now();
      // A tap every tenth frame, on whatever plays the hand on.
      if (i % 10 == 0) {
        if (Button* b = playable(h.tree().root(), {"NEXT HAND", "NO INSURANCE", "STAND", "DEAL"}))
          h.tap(b);
      }
      h.app().frame(Harness::FRAME_SECS, App::Pixels::draw);
      frame_ms.push_back(secs_since(from) * 1000);
      std::this_thread::sleep_until(from + std::chrono::microseconds(16667));
    }
  }
  h.services().save.finish();
  std::sort(frame_ms.begin(), frame_ms.end());
  state.counters["median_ms"] = frame_ms[frame_ms.size() / 2];
  state.counters["p99_ms"] = frame_ms[frame_ms.size() * 99 / 100];
  state.counters["longest_ms"] = frame_ms.back();
  state.counters["over_17ms"] = static_cast<double>(
      std::count_if(frame_ms.begin(), frame_ms.end(), [](double ms) { return ms > 17; }));
  state.counters["writes"] = static_cast<double>(h.services().save.version() - writes_before);
  state.counters["hands"] =
      static_cast<double>(Ledger::entry(h.services().save, "blackjack").hands);
}
BENCHMARK(BM_FramesOnASlowDisk)->Arg(0)->Arg(50)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
