// The coin counter of a level: mirrors the stored balance "Earnings" every frame and gives a new
// player (or an empty purse) the 600 starting coins.
// Hooks: Start, Update.
#pragma once

#include "platform/core/Component.h"

class Coins : public engine::Component {
 public:
  static int earning;  // the balance as last read from "Earnings"

  static constexpr int kStartingBalance = 600;

  void Start() override;
  void Update() override;

  static void ResetStatics();
  static void RegisterStatics();
};
