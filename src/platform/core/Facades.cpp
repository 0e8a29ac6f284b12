// The static facades that components call, over the running engine.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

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

namespace {
// The float just above `hi` (std::nextafter(hi, hi + 1)) without the library call for the finite
// values a range is made of; the rest (infinities, NaN, steps past 2^24) takes the call.
float StepAbove(float hi) {
  if (!(std::fabs(hi) < 16777216.0f)) return std::nextafter(hi, hi + 1.0f);
  if (hi == 0.0f) return std::numeric_limits<float>::denorm_min();
  const auto bits = std::bit_cast<std::uint32_t>(hi);
  return std::bit_cast<float>(hi > 0 ? bits + 1 : bits - 1);
}
}  // namespace

float Random::Range(float lo, float hi) {
  if (hi < lo) std::swap(lo, hi);
  // Inclusive of hi: uniform over [lo, the float above hi), as uniform_real_distribution draws it
  // from one 32-bit draw (generate_canonical), so a seed gives the same values; rounding may land
  // one step above hi.
  const float above = StepAbove(hi);
  float unit = float(E().random()()) * 0x1p-32f;
  if (unit >= 1.0f) unit = 1.0f - 0x1p-24f;
  return std::min(unit * (above - lo) + lo, hi);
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
