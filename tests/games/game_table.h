#pragma once
// A game screen driven through the headless app, the fixture every game
// screen's tests share: a fresh user folder, a known balance, the door picked
// in the yard, and "the app killed and started again" on the same folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/shell/harness.h"
#include "device/art.h"
#include "device/navigator.h"
#include "kit/button.h"
#include "kit/label.h"
#include "testing/temp_folder.h"
#include "ui/root_tags.h"

namespace gametest {

struct GameTable {
  /// `width`: the window's width in points (and 16:9 tall).
  explicit GameTable(std::string scene, std::vector<std::string> args = {}, int width = 540)
      : scene(std::move(scene)),
        path(folder.path()),
        h(std::make_unique<Harness>(path, options(std::move(args), width))) {
    EXPECT_TRUE(h->ok()) << h->error();
  }
  /// Games' own fixtures derive from the table and carry state of their own.
  virtual ~GameTable() = default;

  /// The app killed and started again on the same folder once its writes
  /// have landed: nothing else runs at the end of the old one, so only what
  /// was handed to the disk survives.
  void restart(std::vector<std::string> args = {}) {
    s().save.finish();
    const std::string saved = folder.read("save.json");
    h.reset();
    folder.write("save.json", saved);
    h = std::make_unique<Harness>(path, options(std::move(args)));
    ASSERT_TRUE(h->ok()) << h->error();
  }

  Services& s() { return h->services(); }
  void effects(bool on) { s().settings.set_value("effects", on); }
  /// Sets the balance (and the best) and writes.
  void balance(int64_t n) { s().bank.reset(n); }
  /// The door the yard would hand over, as the yard keeps it.
  void pick(const Record& door) { h->nav().pick_door(door); }
  /// Opens the game's screen directly.
  void open() { ASSERT_TRUE(h->open(scene)); }
  /// The scene name of the screen shown now.
  std::string current() const {
    Node* screen = h->nav().screen();
    return screen ? screen->name : "";
  }

  /// The text of the label named `name` ("" when missing).
  std::string text(std::string_view name) const {
    auto* l = dynamic_cast<Label*>(h->find(name));
    return l ? l->text : "";
  }
  /// The first visible button whose text starts with `prefix`.
  Button* button(std::string_view prefix) const { return find_button(h->tree().root(), prefix); }
  bool tap(std::string_view prefix) { return h->tap(button(prefix)); }

  /// The save document as it is on disk.
  Record disk() const {
    h->services().save.finish();
    std::ifstream in(path / "save.json");
    return Record::parse(in, nullptr, false);
  }

  std::string scene;
  TempFolder folder;
  std::filesystem::path path;
  std::unique_ptr<Harness> h;

 private:
  static HarnessOptions options(std::vector<std::string> args, int width = 540) {
    HarnessOptions o;
    o.args = std::move(args);
    o.width = width;
    o.height = width * 16 / 9;
    return o;
  }
  static Button* find_button(const Node& n, std::string_view prefix) {
    for (const auto& c : n.children()) {
      if (c->queued_for_deletion()) continue;
      if (auto* b = dynamic_cast<Button*>(c.get());
          b && b->visible_in_tree() && b->text.starts_with(prefix))
        return b;
      if (Button* deeper = find_button(*c, prefix)) return deeper;
    }
    return nullptr;
  }
};

}  // namespace gametest
