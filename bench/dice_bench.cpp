// The dice table's frames, headless in this process. Aim: a frame while the
// dice tumble costs under 2 ms of the frame's own work (input, time, layout
// and the display list); once they have landed the table asks for no frames
// at all (checked by the table's tests: the tree is not busy).
#include <benchmark/benchmark.h>

#include "bench_app.h"
#include "bench_folder.h"
#include "kit/button.h"

namespace {

// The dice table with effects on and glomb enough for every roll of a run.
class DiceTable {
 public:
  explicit DiceTable(int width) : _harness(_folder.path(), phone_window(width)) {
    require_started(_harness);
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
  BenchFolder _folder{"glomb_dice"};
  Harness _harness;
};

// Frames while the dice tumble, `pixels` drawn or not; a new roll starts
// (outside the timing) whenever the last one has landed.
void time_tumbling(benchmark::State& state, int width, App::Pixels pixels) {
  DiceTable table(width);
  Harness& h = table.harness();
  for (auto _ : state) {
    if (!table.tumbling()) {
      state.PauseTiming();
      h.tap(h.find("Roll"));
      state.ResumeTiming();
    }
    h.app().frame(Harness::FRAME_SECS, pixels);
  }
}

// One frame of the tree's own work.
void BM_DiceTumbleFrame(benchmark::State& state) {
  time_tumbling(state, 540, App::Pixels::skip);
}
BENCHMARK(BM_DiceTumbleFrame)->Unit(benchmark::kMicrosecond);

// The whole frame with the software renderer, at the desktop's 540 points
// wide and a phone's 1080.
void BM_DiceTumbleFramePixels(benchmark::State& state) {
  time_tumbling(state, static_cast<int>(state.range(0)), App::Pixels::draw);
}
BENCHMARK(BM_DiceTumbleFramePixels)->Arg(540)->Arg(1080)->Unit(benchmark::kMicrosecond);

}  // namespace
