// The dice table's frames, headless in this process. Aim: a frame while the
// dice tumble costs under 2 ms of the frame's own work (input, time, layout
// and the display list); once they have landed the table asks for no frames
// at all (checked by the table's tests: the tree is not busy).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include "app/shell/harness.h"
#include "bench_folder.h"
#include "kit/button.h"

namespace {

// The dice table with effects on and glomb enough for every roll of a run.
class DiceTable {
 public:
  explicit DiceTable(int width) : _harness(_folder.path(), options(width)) {
    if (!_harness.ok()) {
      std::fprintf(stderr, "the app did not start: %s\n", _harness.error().c_str());
      std::exit(1);
    }
    _harness.services().settings.set_value("effects", true);
    _harness.services().bank.reset(1'000'000'000);
    if (!_harness.open("Dice")) std::exit(1);
    _harness.advance(1);
  }
  Harness& harness() { return _harness; }
  /// Whether the dice are tumbling now (ROLL reads its busy "…").
  bool tumbling() const {
    auto* roll = dynamic_cast<Button*>(_harness.find("Roll"));
    return roll && !roll->text.starts_with("ROLL");
  }

 private:
  static HarnessOptions options(int width) {
    HarnessOptions o;
    o.width = width;
    o.height = width * 16 / 9;
    return o;
  }
  BenchFolder _folder{"glomb_dice"};
  Harness _harness;
};

// One frame of the tree's own work while the dice tumble; a new roll starts
// (outside the timing) whenever the last one has landed.
void BM_DiceTumbleFrame(benchmark::State& state) {
  DiceTable table(540);
  Harness& h = table.harness();
  for (auto _ : state) {
    if (!table.tumbling()) {
      state.PauseTiming();
      h.tap(h.find("Roll"));
      state.ResumeTiming();
    }
    h.app().frame(Harness::FRAME_SECS, App::Pixels::skip);
  }
}
BENCHMARK(BM_DiceTumbleFrame)->Unit(benchmark::kMicrosecond);

// The whole frame with the software renderer, at the desktop's 540 points
// wide and a phone's 1080.
void BM_DiceTumbleFramePixels(benchmark::State& state) {
  DiceTable table(static_cast<int>(state.range(0)));
  Harness& h = table.harness();
  for (auto _ : state) {
    if (!table.tumbling()) {
      state.PauseTiming();
      h.tap(h.find("Roll"));
      state.ResumeTiming();
    }
    h.app().frame(Harness::FRAME_SECS, App::Pixels::draw);
  }
}
BENCHMARK(BM_DiceTumbleFramePixels)->Arg(540)->Arg(1080)->Unit(benchmark::kMicrosecond);

}  // namespace
