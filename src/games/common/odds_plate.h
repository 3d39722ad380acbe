#pragma once
// The plate a machine prints its odds on: one row per way the machine pays,
// three columns (what it is, what it takes, what it pays), a line of the
// exact return under the rows, and a rust mark on the row the last spin hit.
// Where the room above the controls is too short for every line (a large
// text size), the lines scroll inside the plate.
#include <string>
#include <vector>

#include "core/machines/hit_odds.h"
#include "device/globals.h"
#include "kit/box.h"
#include "kit/label.h"
#include "kit/panel.h"
#include "kit/scroll.h"

/// The plate's line on how often a machine pays: "HITS 28.4% OF SPINS ·
/// 43% OF WINS PAY ≤ STAKE" (the share of wins that give back no more than
/// the stake).
std::vector<std::string> hit_notes(const HitOdds& odds, const std::string& rounds);

class OddsPlate : public Panel {
 public:
  /// Height of one row.
  static constexpr float ROW_H = 36;

  struct Row {
    /// A name unique on the plate: the row is the node "OddsRow" + key.
    std::string key;
    std::string left;
    std::string middle;
    std::string right;
    /// How often the row comes ("1 IN 512"); a plate whose rows have it
    /// shows it in a fourth column, before what the row pays.
    std::string often;
  };

  /// `notes` are lines under the footer ("OddsNote0", "OddsNote1"...).
  OddsPlate(Globals& globals, const std::vector<Row>& rows, const std::string& footer,
            const std::vector<std::string>& notes = {});

  /// Keeps the plate's foot `gap` units above the top of `below` (a sibling:
  /// the controls), its lines scrolling when they need more.
  void keep_above(const Node& below, float gap);

  /// Marks the rows whose key is `key` ("" marks none) and clears the rest,
  /// scrolling the marked row into view.
  void mark(const std::string& key);
  /// Whether the row of `key` is marked.
  bool marked(const std::string& key) const;

  Vec2 content_min_size() const override;
  void layout_children() override;

 private:
  struct Shown {
    std::string key;
    Panel* panel;
    std::vector<Label*> texts;
  };
  Globals& _g;
  Scroll* _scroll = nullptr;
  Box* _column = nullptr;
  const Node* _below = nullptr;
  float _gap = 0;
  /// A row marked since the last layout, to bring into view once laid out.
  Panel* _to_show = nullptr;
  std::vector<Shown> _rows;
};
