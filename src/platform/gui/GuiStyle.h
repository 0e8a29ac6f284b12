// How a GUI element looks: background per state, font size, text colour and alignment.
#pragma once

#include <string>

#include "platform/core/Math.h"
#include "platform/render/TextLook.h"
#include "platform/render/Texture.h"

namespace engine {

struct GuiStyleState {
  const Texture* background = nullptr;
  Color textColor = Color::white();
};

struct GuiStyle {
  std::string name;
  GuiStyleState normal;
  GuiStyleState hover;
  GuiStyleState active;  // while pressed
  int fontSize = 16;      // in virtual units; the GUI matrix scales it with the frame
  FontStyle fontStyle = FontStyle::Normal;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool wordWrap = false;
};

}  // namespace engine
