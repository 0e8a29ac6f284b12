// A small menu handler whose operations scene controls may call by name; the back key quits.
// Hooks: Update, OnMessage.
#pragma once

#include "platform/core/Component.h"

class OnMenuNotify : public engine::Component {
 public:
  void PlayGame();
  void dispMenu();
  void ExitGame();
  void onMusicClick() {}
  void onSoundClick() {}
  void playAnimSound() {}

  void Update() override;
  bool OnMessage(std::string_view name, const engine::MessageArg& arg) override;
};
