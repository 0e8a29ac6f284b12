/*
 * Swaps a screen button's texture as touches begin and end, and sends the gun handler on the same
 * object the message that matches the button's name.
 */
#include "level/Buttons.h"

#include "level/GunHanddle.h"
#include "platform/core/Screen.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"

using namespace engine;

void Buttons::Start() { action = GetComponent<GunHanddle>(); }

void Buttons::Update() {
  ScreenTexture* element = btn_GUITexture.get();
  if (!element) return;
  const ScreenSize screen = Screen::size();
  for (const Touch& t : Input::touches()) {
    const bool inside = element->HitTest(t.position, screen);
    if (t.phase == TouchPhase::Began && inside && btn_Textures[1]) element->texture = btn_Textures[1];
    // No inside test here: a finger that slid off before lifting must still restore the idle
    // texture.
    if (t.phase == TouchPhase::Ended && btn_Textures[0]) element->texture = btn_Textures[0];
    if (!inside) continue;
    const char* message = btn_Name == "Fire" ? "Shoot" : btn_Name == "Zoom" ? "Zoom" : nullptr;
    if (!message) continue;
    if (!action) {
      if (!warned_) LOG_WARN("BUTTONS: '{}' has no gun handler to send '{}' to", gameObject().name(), message);
      // Set once so that a finger resting on the button does not log the warning again every
      // frame.
      warned_ = true;
      continue;
    }
    action->gameObject().SendMessage(message);
  }
}
