#include "games/cards/card_flight.h"

#include <cmath>
#include <vector>

CardFlight::CardFlight(Color face, Color edge) : Node("CardFlight"), _face(face), _edge(edge) {
  anchor_right = anchor_bottom = 1;
  taps = Taps::pass;
}

void CardFlight::draw(Canvas& canvas) const {
  const float c = std::cos(angle), s = std::sin(angle);
  const float hw = card_size.x / 2, hh = card_size.y / 2;
  std::vector<Vec2> corners;
  for (Vec2 p : {Vec2{-hw, -hh}, Vec2{hw, -hh}, Vec2{hw, hh}, Vec2{-hw, hh}}) {
    corners.push_back({center.x + p.x * c - p.y * s, center.y + p.x * s + p.y * c});
  }
  canvas.polygon(corners, _face);
  canvas.polyline(corners, _edge, 2, true);
}
