#include "menus/PressableMenuButton.h"

#include "platform/AudioSource.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PrefsStore.h"
#include "platform/ScreenTexture.h"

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
  Act();
}
