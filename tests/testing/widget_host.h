#pragma once
// One real app per test program (starting it makes the concrete, which is
// slow under the sanitizers), and per test a fresh save and settings in a
// temporary folder, handed to widgets through their globals. Widgets are
// added to a bare screen that is removed after each test.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/shell/harness.h"
#include "device/globals.h"
#include "testing/temp_folder.h"

class WidgetHost : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    _app_folder = std::make_unique<TempFolder>();
    _harness = std::make_unique<Harness>(_app_folder->path());
  }
  static void TearDownTestSuite() {
    _harness.reset();
    _app_folder.reset();
  }

  WidgetHost() {
    EXPECT_TRUE(h.ok()) << h.error();
    services.start();
    app().settings.set_value("effects", true);
    app().settings.set_value("left_hand", false);
    screen = &h.tree().root().add<Node>("Host");
  }
  ~WidgetHost() override {
    screen->queue_free();
    h.advance(0);
  }

  /// The app's own services: its settings are the ones the look reads (effects, left hand).
  Services& app() { return h.services(); }
  /// The app's globals, but with the save, settings and bank of `own`:
  /// widgets built with them read and write only that folder.
  Globals globals_with(Services& own, const std::vector<std::string>& with_args) {
    return Globals{own,
                   h.tree(),
                   h.art(),
                   h.nav(),
                   h.app().haptic(),
                   h.app().sound(),
                   h.app().back(),
                   h.app().console(),
                   h.app().shot_switch(),
                   with_args};
  }

  Harness& h = *_harness;
  TempFolder folder;
  Services services{folder.path(), {}};
  std::vector<std::string> args;
  Globals globals = globals_with(services, args);
  Node* screen = nullptr;

 private:
  static inline std::unique_ptr<TempFolder> _app_folder;
  static inline std::unique_ptr<Harness> _harness;
};
