#include "level/Crosshair.h"

#include "platform/core/Screen.h"
#include "platform/gui/Gui.h"

using namespace engine;

void DrawCentredCrosshair(const Texture& image) {
  // The real screen rather than the virtual frame: the picture keeps its pixel size.
  const ScreenSize screen = Screen::size();
  const float w = float(image.width), h = float(image.height);
  GUI::setColor(Color(1, 1, 1, 0.8f));
  GUI::DrawTexture(Rect(float(screen.width) / 2 - w / 2, float(screen.height) / 2 - h / 2, w, h), &image);
  GUI::setColor(Color::white());
}

void Crosshair::OnGUI() {
  if (CrosshairImg) DrawCentredCrosshair(*CrosshairImg);
}
