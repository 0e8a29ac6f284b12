// The score of a level: deaths handled by the hit status count here. It draws nothing.
// Hooks: Awake.
#pragma once

#include "platform/core/Component.h"

class GUI_Score : public engine::Component {
 public:
  static int score;

  void Awake() override;

  static void ResetStatics();
  static void RegisterStatics();
};
