// The loading picture the pressable buttons raise while the next scene loads; it stays up until
// the scene is replaced. Hooks: Start, Update.
#pragma once

#include "platform/core/Component.h"

class LoadingImage : public engine::Component {
 public:
  static bool loadingstart;

  void Start() override;
  void Update() override;

  static void ResetStatics();
  static void RegisterStatics();
};
