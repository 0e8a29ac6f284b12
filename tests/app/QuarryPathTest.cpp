#include "app/QuarryPath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

using engine::Vector3;

constexpr float kRad = 3.14159265f / 180.0f;

// Sightings of a path every frame for a quarter second: its turn and how fast its velocity
// changes, then a prediction half a second on, against where the path really is then.
TEST(QuarryPath, FollowsStandingRunningClimbingAndCirclingQuarry) {
  struct Case {
    const char* what;
    std::function<Vector3(double)> at;
    float turnRate;      // degrees per second, as it should read
    float acceleration;  // metres per second each second
    bool onOneArc = true;  // the prediction holds: a steady pace, climb and turn
  };
  // A bird circling at 7 m/s on a 20 m radius: 20 degrees a second.
  const float w = 7.0f / 20.0f;
  const Case cases[] = {
      {"standing", [](double) { return Vector3{3, 1, 50}; }, 0, 0},
      {"running", [](double t) { return Vector3{float(t) * 8, 0.5f, 40}; }, 0, 0},
      {"climbing", [](double t) { return Vector3{0, 20 + float(t) * 2, 60 + float(t) * 6}; }, 0, 0},
      {"circling", [w](double t) { return Vector3{20 * std::sin(w * float(t)), 25, 20 * std::cos(w * float(t))}; },
       w / kRad, 7.0f * 7.0f / 20.0f},
      // Pulling out of a dive: the climb itself changes.
      {"levelling off", [](double t) { return Vector3{0, 30 - 4 * float(t) + 3 * float(t * t), 40 + 9 * float(t)}; }, 0, 6, false},
  };
  for (const Case& c : cases) {
    app::QuarryPath path;
    double t = 0;
    for (int i = 0; i <= 15; ++i, t = i / 60.0) path.See(t, c.at(t));
    ASSERT_TRUE(path.Settled()) << c.what;
    EXPECT_NEAR(path.TurnRate(), c.turnRate, 0.5f) << c.what;
    EXPECT_NEAR(path.Acceleration().magnitude(), c.acceleration, 0.05f) << c.what;
    if (!c.onOneArc) continue;
    const double last = 15 / 60.0;
    const Vector3 want = c.at(last + 0.5), got = path.Predict(0.5f);
    EXPECT_LT((got - want).magnitude(), 0.05f) << c.what << ": " << got.x << " " << got.y << " " << got.z;
  }
}

TEST(QuarryPath, AnAnimalOnTheGroundKeepsItsHeightWhileItsHopsRise) {
  app::QuarryPath path;
  for (int i = 0; i <= 15; ++i) path.See(i / 60.0, {float(i) / 60.0f * 5, 1 + float(i) / 60.0f * 2, 30});
  const Vector3 runs = path.Predict(0.5f, false), flies = path.Predict(0.5f);
  EXPECT_NEAR(runs.y, 1.5f, 1e-3f);
  EXPECT_NEAR(flies.y, 2.5f, 1e-3f);
  EXPECT_NEAR(runs.x, flies.x, 1e-3f);
}

TEST(QuarryPath, AJumpOffThePathStartsItAfresh) {
  app::QuarryPath path;
  for (int i = 0; i < 10; ++i) path.See(i / 60.0, {float(i) * 0.1f, 0, 0});
  ASSERT_TRUE(path.Settled());
  // Moved 100 m in a frame: another place, not a pace.
  path.See(10 / 60.0, {100, 0, 0});
  EXPECT_FALSE(path.Settled());
  EXPECT_EQ(path.Predict(1), (Vector3{100, 0, 0}));
  // A sighting at a moment already seen changes nothing.
  path.See(10 / 60.0, {200, 0, 0});
  EXPECT_EQ(path.Predict(1), (Vector3{100, 0, 0}));
}

}  // namespace
