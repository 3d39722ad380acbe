#pragma once
// Whether a node's timers, tweens and per-frame work run while the game is
// paused: `always` ones do (pause panels, fades, punches), `pausable` ones
// stop; `inherit` takes the parent's mode (the root counts as pausable).
enum class ProcessMode { inherit, pausable, always };
