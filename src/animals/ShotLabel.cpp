/*
 * Draws a label that climbs and fades, then destroys its object; Update and OnGUI both measure its
 * age from the time stored in Start.
 */
#include "animals/ShotLabel.h"

#include <algorithm>

#include "frame/ScaledFrame.h"
#include "platform/core/GameObject.h"
#include "platform/gui/Gui.h"
#include "platform/core/Time.h"

using namespace engine;

void ShotLabel::Start() { shownAt_ = Time::time(); }

void ShotLabel::Update() {
  if (Time::time() - shownAt_ >= lifetime) Destroy(&gameObject());
}

void ShotLabel::OnGUI() {
  const float age = started() ? Time::time() - shownAt_ : 0;
  // With lifetime 2 and rise 60, age 1.5 gives u 0.75: alpha 0.5 and y 205. A lifetime of 0 counts
  // as over.
  const float u = lifetime > 0 ? std::clamp(age / lifetime, 0.0f, 1.0f) : 1.0f;
  Vector3 scale;
  const GuiMatrix saved = frame::BeginScaledFrame(1024, 768, scale);
  const Color tint = GUI::color();
  // Fully there for the first half, then fading as it climbs.
  GUI::setColor({1, 1, 1, u < 0.5f ? 1.0f : 2 * (1 - u)});
  GUI::Label(Rect(312, 250 - rise * u, 400, 120), text, style);
  GUI::setColor(tint);
  frame::EndScaledFrame(saved);
}
