// A keyboard aid for trying the action camera's presets: F steps the preset choice, through each
// preset in turn and back to a random one.
// Hooks: OnGUI.
#pragma once

#include <string>

#include "platform/core/Component.h"

class HowTo : public engine::Component {
 public:
  std::string presetname = "Random Presets";

  void OnGUI() override;
};
