// A keyboard aid for trying the action camera's presets: F steps the preset choice, through each
// preset in turn and back to a random one.
// Hooks: OnGUI.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class AS_ActionCamera;

class HowTo : public engine::Component {
 public:
  std::string presetname = "Random Presets";

  void OnGUI() override;

 private:
  // The scene's action camera, found again only once it is gone (every pass would search the scene).
  engine::Ref<AS_ActionCamera> camera_;
};
