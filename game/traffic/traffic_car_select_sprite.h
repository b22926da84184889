// The picture an ordinary car wears: one of several at random for each new life, or the taxi,
// which marks a car that carries a power-up often enough for players to learn it.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/render/sprite.h"

namespace game {

class TrafficCarSelectSprite : public platform::Component {
 public:
  std::vector<const platform::Sprite*> cars;
  const platform::Sprite* taxiSprite = nullptr;

  void SelectRandomSprite();
  void SetTaxiSprite();
};

}  // namespace game
