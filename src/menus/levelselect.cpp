#include "menus/levelselect.h"

#include "frame/ScaledFrame.h"
#include "level/CareerProgress.h"
#include "platform/core/Application.h"
#include "platform/core/BusyIndicatorApi.h"
#include "platform/core/GameObject.h"
#include "platform/gui/Gui.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/store/PrefsStore.h"
#include "platform/core/SceneDirector.h"

using namespace engine;

void levelselect::Start() {
  no = 1;
  levels = PrefsStore::GetInt("LastLevel");
  if (levels == 0) levels = 1;
}

void levelselect::Update() {
  if (Input::GetKeyDown(KeyCode::Escape)) Application::Quit();
}

void levelselect::OnGUI() {
  // Without a frame from the scene the stretch would be infinite: draw nothing and say so once.
  if (originalWidth <= 0 || originalHeight <= 0) {
    if (!warnedFrame_) {
      warnedFrame_ = true;
      LOG_WARN("MENU: '{}' has no frame size ({} x {}); the level menu stays blank", gameObject().name(), originalWidth,
               originalHeight);
    }
    return;
  }
  GuiMatrix saved = frame::BeginScaledFrame(originalWidth, originalHeight, scale);
  const float W = originalWidth, H = originalHeight;

  GUI::DrawTexture(Rect(0, 0, W, H), bg);
  GUI::Label(Rect(W / 1.48f, H / 4.3f - 42, 300, 100), "SELECT LEVEL", SelectLevelStyle);
  if (no == 1 || no == 2) {
    const float x0 = W / 2 - 375, y = H / 1.28f;
    for (int i = 0; i < 4; ++i) {
      const int L = i + 1 + (no - 1) * 4;
      if (L <= levels) {
        const Texture* face = L - 1 < int(level.size()) ? level[std::size_t(L - 1)] : nullptr;
        if (GUI::Button(Rect(x0 + 200 * 1.02f * float(i), y, 150, 150), face)) {
          Handheld::SetActivityIndicatorStyle(BusyStyle::Large);
          Handheld::StartActivityIndicator();
          // Not a career mission, whatever the career ladder started last.
          level::CareerPlay::mission = 0;
          SceneDirector::LoadScene(L);
        }
      } else {
        GUI::Button(Rect(x0 + 200 * 1.026f * float(i), y, 140, 140), locked);
      }
    }
  }
  // No upper limit and no way back: from page 3 on no slots are drawn.
  if (GUI::Button(Rect(W / 2 + 380, H / 2 + 250, 75, 75), NextButton)) no += 1;
  if (GUI::Button(Rect(W / 4 - 185, H / 3 - 20, 90, 90), homestyle)) SceneDirector::LoadScene("Menu");

  frame::EndScaledFrame(saved);
}
