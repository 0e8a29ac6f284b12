// The score label of a level.
#pragma once

#include "platform/Component.h"

class GUI_Score : public engine::Component {
 public:
  static int score;

  static void ResetStatics();
  static void RegisterStatics();
};
