#include "menus/LevelsChoice.h"

#include "frame/Progress.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/store/PrefsStore.h"

using namespace engine;

void LevelsChoice::Start() {
  Ref<GameObject>* screens[] = {&staglevel, &rabbitlevel, &wolflevel, &boarlevel, &eaglelevel, &ducklevel};
  const int chosen = PrefsStore::GetInt("SelectedAnimal");
  // Any other value leaves every screen as the scene made it.
  if (chosen >= 0 && chosen < int(std::size(screens))) {
    for (int i = 0; i < int(std::size(screens)); ++i) {
      GameObject* screen = screens[i]->get();
      if (!screen) {
        LOG_WARN("MENU: '{}' has no level screen {} to show or hide", gameObject().name(), i);
        continue;
      }
      screen->SetActive(i == chosen);
    }
  }
  // The next level button sets the one key the hunt scene will see.
  for (std::string_view key : frame::AllAnimalSelectionKeys()) PrefsStore::SetInt(key, 0);
}
