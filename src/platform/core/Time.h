// Scaled game time: it stands still at time scale 0, and so does every wait and countdown.
#pragma once

namespace engine {

class Time {
 public:
  static float time();
  static double timeAsDouble();
  static float deltaTime();  // fixedDeltaTime inside FixedUpdate
  static float unscaledDeltaTime();
  static float unscaledTime();
  static float timeScale();
  static void setTimeScale(float s);
  static float fixedDeltaTime();
  static float fixedTime();  // the time the fixed steps have reached
  static void setFixedDeltaTime(float dt);
  static int targetFrameRate();
  static void setTargetFrameRate(int fps);
  static long long frameCount();
};

}  // namespace engine
