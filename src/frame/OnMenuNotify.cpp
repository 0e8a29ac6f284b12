/*
 * Turns named messages into calls of its own methods, which load a scene, quit or do nothing.
 */
#include "frame/OnMenuNotify.h"

#include <array>
#include <utility>

#include "platform/core/Application.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/SceneDirector.h"
#include "platform/core/Time.h"

using namespace engine;

void OnMenuNotify::PlayGame() {
  // Set before the load so the next scene starts at normal speed even if the game was paused or
  // slowed.
  Time::setTimeScale(1);
  LOG_INFO("PlayGame");
  SceneDirector::LoadScene("Levels");
}

void OnMenuNotify::dispMenu() {
  LOG_INFO("dispMenu");
  SceneDirector::LoadScene("mainmenu");
}

void OnMenuNotify::ExitGame() { Application::Quit(); }

void OnMenuNotify::Update() {
  if (Input::GetKeyDown(KeyCode::Escape)) Application::Quit();
}

bool OnMenuNotify::OnMessage(std::string_view name, const MessageArg&) {
  // Names match exactly, case included; the three with empty bodies still count as handled.
  static constexpr std::array<std::pair<std::string_view, void (OnMenuNotify::*)()>, 6> kTable{{
      {"PlayGame", &OnMenuNotify::PlayGame},
      {"dispMenu", &OnMenuNotify::dispMenu},
      {"ExitGame", &OnMenuNotify::ExitGame},
      {"onMusicClick", &OnMenuNotify::onMusicClick},
      {"onSoundClick", &OnMenuNotify::onSoundClick},
      {"playAnimSound", &OnMenuNotify::playAnimSound},
  }};
  for (const auto& [n, fn] : kTable)
    if (n == name) {
      (this->*fn)();
      return true;
    }
  // An unknown name is reported as not handled, and nothing runs.
  return false;
}
