// The pressable buttons of the main menu; each differs only in what a press does.
#pragma once

#include <string>

#include "menus/PressableMenuButton.h"

class PlayButton : public PressableMenuButton {
 public:
  void Start() override;

 protected:
  void Act() override;
};

class WeaponButton : public PressableMenuButton {
 protected:
  void Act() override;
};

// The way to the career ladder, whose scene is "CareerSelection".
class CareerButton : public PressableMenuButton {
 protected:
  void Act() override;
};

class MoreButton : public PressableMenuButton {
 public:
  std::string address;  // the pressable-more address

 protected:
  void Act() override;
};

class RateButton : public PressableMenuButton {
 public:
  std::string address;  // the pressable-rate address

 protected:
  void Act() override;
};

class SettingButton : public PressableMenuButton {
 protected:
  void Act() override {}
};
