/*
 * Swaps the element's texture as the pointer comes and goes, and on a press plays the click before
 * handing over to the derived button's Act.
 */
#include "menus/PressableMenuButton.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/store/PrefsStore.h"
#include "platform/gui/ScreenTexture.h"

using namespace engine;

void PressableMenuButton::Show(const Texture* texture) {
  if (auto* element = GetComponent<ScreenTexture>())
    element->texture = texture;
  else
    LOG_WARN("MENU: no screen element on '{}'", gameObject().name());
}

void PressableMenuButton::Start() { Show(normalTexture); }
void PressableMenuButton::OnPointerEnter() { Show(hoverTexture); }
void PressableMenuButton::OnPointerExit() { Show(normalTexture); }

void PressableMenuButton::OnPointerDown() {
  if (PrefsStore::GetInt("soundfx") == 1)
    if (auto* source = GetComponent<AudioSource>()) source->PlayOneShot(btnClick);
  // Runs whether or not the click was played: a missing source costs only the sound.
  Act();
}
