#pragma once
// A push button. Behaviour (held, hovered, disabled, the tap) is kept apart
// from its look (one frame style and text colour per state) so that tests
// can drive it without pixels. A tap is a press and a release inside it,
// unless the button fires on the press (timing games, where the moment the
// finger lands is what counts).
#include <optional>
#include <string>

#include "base/signal.h"
#include "kit/node.h"

/// The frame of one state of a button.
struct FrameStyle {
  Color face{0, 0, 0, 0};
  Color border{0, 0, 0, 0};
  float border_width = 0;
  float margin_left = 0, margin_right = 0, margin_top = 0, margin_bottom = 0;
};

enum class ButtonState { idle, hovered, pressed, disabled, focused };

/// When a button announces `pressed`: on a tap's release inside it (the
/// usual, which lets a finger slide off to think again), or at once when the
/// press goes down (timing games: the release comes a finger's lift later).
enum class Fire { on_release, on_press };

class Button : public Node {
 public:
  explicit Button(std::string name = "", std::string text = "");
  std::string text;
  std::string font = "heavy";
  float font_size = 56;
  bool disabled = false;
  Fire fires = Fire::on_release;

  /// Looks per state, indexed by `ButtonState`.
  FrameStyle frames[5];
  Color text_colors[5];

  /// Announced once per press while enabled: on its release inside, or
  /// when it goes down with `Fire::on_press` (then never on the release).
  Signal<> pressed;
  /// Announced when a press goes down on the enabled button.
  Signal<> down;

  /// When set, the button shows this state whatever the input (style previews).
  std::optional<ButtonState> shown_state;

  /// How strongly what a button holds (a plate's texts) shows while the tap
  /// guard holds the button, as its own text fades to its disabled colour.
  static constexpr float GUARDED_INNER_OPACITY = 0.4f;

  /// The state the button shows now: disabled too while the tap guard holds it.
  ButtonState state() const;
  float children_opacity() const override;
  Vec2 content_min_size() const override;
  void draw(Canvas& canvas) const override;

  void pointer_down(Vec2 local) override;
  void pointer_up(Vec2 local, bool inside) override;
  void pointer_drag(Vec2 local, Vec2 delta) override;
  void pointer_cancel() override { _held = false; }
  void set_hovered(bool on) override { _hovered = on; }
  bool enabled() const override { return !disabled; }
  std::string tap_identity() const override { return name + '\n' + text; }

 protected:
  /// Draws the frame of the state shown now (its face and border) over the
  /// whole button and gives its style: every kind of button draws its own
  /// content inside this one frame.
  const FrameStyle& draw_frame(Canvas& canvas) const;

 private:
  bool _held = false;
  bool _inside = false;
  bool _hovered = false;
};
