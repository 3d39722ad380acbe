#pragma once
// A button that can be typed into. A tap starts the typing (the platform
// shows its keyboard, the phone's or the browser's on-screen one too); the
// button then shows the draft with a caret. Enter hands the draft to
// `submitted`, whose answer says whether it was taken: a refused draft stays
// in the field for mending. The back key, or a press anywhere else, gives the
// typing up and the field shows its value again.
#include <cstddef>
#include <functional>
#include <string>

#include "base/signal.h"
#include "kit/button.h"
#include "kit/input_event.h"

class TextField : public Button {
 public:
  /// `caption` comes before the value or the draft; `value` is shown until typing.
  TextField(std::string name, std::string caption, std::string value);

  /// The most bytes a draft may hold; typing beyond it is not taken.
  size_t max_length = 64;
  /// Asked with the draft on Enter: true takes it (the field shows it as its
  /// value and stops typing), false keeps the typing going.
  std::function<bool(const std::string&)> submit;
  /// Announced with the draft after every change while typing.
  Signal<const std::string&> edited;
  /// Announced when the typing stops, taken or given up.
  Signal<> finished;

  bool typing() const { return _typing; }
  const std::string& draft() const { return _draft; }
  const std::string& value() const { return _value; }
  /// Shows `value` (and stops any typing without taking the draft).
  void set_value(std::string value);
  /// Starts the typing, the draft beginning as the value.
  void start_typing();
  /// Stops the typing without taking the draft.
  void stop_typing();

 private:
  void typed(const InputEvent& e);
  void refresh();

  std::string _caption;
  std::string _value;
  std::string _draft;
  bool _typing = false;
};
