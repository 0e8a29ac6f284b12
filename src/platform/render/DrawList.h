// What the repaint pass of the GUI asks the device to draw, in order, in screen pixels (origin top-left).
#pragma once

#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/TextLook.h"
#include "platform/render/Texture.h"

namespace engine {

enum class DrawKind { Texture, Button, Label, Box, ScreenTexture };

struct DrawCommand {
  DrawKind kind = DrawKind::Texture;
  std::string name;             // the texture's or style's name
  std::string text;             // caption or label, empty if none
  Rect rect;                    // pixels after the GUI matrix, origin top-left
  Color tint = Color::white();  // GUI::color (alpha included)
  const Texture* texture = nullptr;  // background to stretch over rect, may be null
  // Text, when `text` is not empty.
  float fontPixels = 16;        // font size in pixels after the GUI matrix
  Color textColor = Color::white();
  TextAnchor alignment = TextAnchor::MiddleCenter;
  FontStyle fontStyle = FontStyle::Normal;
  bool wordWrap = false;
};

using DrawList = std::vector<DrawCommand>;

}  // namespace engine
