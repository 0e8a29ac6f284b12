// The static facades that components call, over the running engine.
#include <algorithm>

#include "platform/core/Application.h"
#include "platform/core/BusyIndicatorApi.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Random.h"
#include "platform/core/SceneDirector.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"

namespace engine {

namespace {
FrameLoop& E() { return FrameLoop::current(); }
}  // namespace

float Time::time() { return float(E().time()); }
double Time::timeAsDouble() { return E().time(); }
float Time::deltaTime() { return E().deltaTime(); }
float Time::unscaledDeltaTime() { return E().unscaledDeltaTime(); }
float Time::unscaledTime() { return float(E().unscaledTime()); }
float Time::timeScale() { return E().timeScale(); }
void Time::setTimeScale(float s) { E().setTimeScale(s); }
float Time::fixedDeltaTime() { return E().fixedDeltaTime(); }
float Time::fixedTime() { return float(E().fixedTime()); }
void Time::setFixedDeltaTime(float dt) { E().setFixedDeltaTime(dt); }
int Time::targetFrameRate() { return E().targetFrameRate(); }
void Time::setTargetFrameRate(int fps) { E().setTargetFrameRate(fps); }
long long Time::frameCount() { return E().frameCount(); }

ScreenSize Screen::size() { return E().screenSize(); }

void SceneDirector::LoadScene(std::string_view name) { E().LoadScene(name); }
void SceneDirector::LoadScene(int buildIndex) { E().LoadScene(buildIndex); }
const std::string& SceneDirector::activeSceneName() { return E().activeSceneName(); }
int SceneDirector::activeSceneIndex() { return E().activeSceneIndex(); }
void SceneDirector::Quit() { E().RequestQuit(); }

float Random::Range(float lo, float hi) {
  if (hi < lo) std::swap(lo, hi);
  // Inclusive of hi; rounding inside the distribution may land one step above it.
  return std::min(std::uniform_real_distribution<float>(lo, std::nextafter(hi, hi + 1.0f))(E().random()), hi);
}
int Random::Range(int lo, int hiExclusive) {
  if (hiExclusive <= lo) return lo;
  return std::uniform_int_distribution<int>(lo, hiExclusive - 1)(E().random());
}
float Random::value() { return Range(0.0f, 1.0f); }
Vector3 Random::insideUnitSphere() {
  for (;;) {
    Vector3 v{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    if (v.sqrMagnitude() <= 1.0f) return v;
  }
}
Vector2 Random::insideUnitCircle() {
  for (;;) {
    Vector2 v{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    if (v.x * v.x + v.y * v.y <= 1.0f) return v;
  }
}

void Handheld::SetActivityIndicatorStyle(BusyStyle style) { E().busy().SetStyle(style); }
void Handheld::StartActivityIndicator() { E().busy().Start(); }

void Application::OpenURL(std::string_view url) { E().OpenUrl(url); }
void Application::Quit() { E().RequestQuit(); }

bool IsOpenableUrl(std::string_view url) {
  auto starts = [&](std::string_view p) {
    if (url.size() <= p.size()) return false;
    for (std::size_t i = 0; i < p.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(url[i])) != p[i]) return false;
    return true;
  };
  if (!starts("http://") && !starts("https://")) return false;
  return std::none_of(url.begin(), url.end(), [](char c) {
    auto u = static_cast<unsigned char>(c);
    return u <= 0x20 || u == 0x7f;
  });
}

}  // namespace engine
