// The strike ray's reach follows the clock (20 m at full speed, 2 m at a tenth): while the camera
// that follows a shot slows the clock, or lets it go again, the ray's front falls back or leaps on.
// A bird crossing the bullet's path as the bullet gets there is struck whatever the clock does,
// and one crossing after it has gone by is not.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "level/ShotFixture.h"

using namespace engine;
using testsupport::CountingHiter;
using testsupport::ShotFixture;
using testsupport::TestBullet;

namespace {

// Flies straight across the range at a steady pace of game time, as a bird on its leg does.
class Crosser : public Component {
 public:
  Vector3 velocity;
  void Update() override { transform().setPosition(transform().position() + velocity * Time::deltaTime()); }
};

using StrikeUnderSlowMotionTest = ShotFixture;

TEST_F(StrikeUnderSlowMotionTest, ABirdCrossingAsTheBulletGetsThereIsStruckWhateverTheClockDoes) {
  // The clock's pace for the bullet `metres` along its flight.
  struct Clock {
    const char* what;
    std::function<float(float metres, float now)> pace;
  };
  // As the following camera does: from 20 m short of the bird it eases the clock towards its
  // target by ten times the (scaled) frame's share of the gap.
  auto easing = [](float from, float to) {
    return [from, to](float metres, float now) {
      if (metres < 40) return from;
      return now + (to - now) * std::min(1.0f, now / 60.0f * 10.0f);
    };
  };
  const Clock clocks[] = {
      {"steady", [](float, float) { return 1.0f; }},
      {"easing to a tenth", easing(1.0f, 0.1f)},
      {"stopped to a hundredth", [](float metres, float) { return metres < 40 ? 1.0f : 0.01f; }},
      {"easing back from a tenth", easing(0.1f, 1.0f)},
  };
  constexpr float kBird = 60, kPace = 9, kBody = 0.4f;
  // The slowest rifle's bullet: its ray reaches furthest ahead of its flight.
  const float bulletSpeed = 300 * AS_Bullet::kPushSeconds / testsupport::kBulletMass;
  for (const Clock& clock : clocks) {
    // Crossing the line as the bullet gets there, and a fifth of a second after it went by.
    for (float late : {0.0f, 0.2f}) {
      SCOPED_TRACE(testing::Message() << clock.what << ", " << late << " s late");
      h.reset();
      CountingHiter* bird = nullptr;
      // Where it starts so that its middle is on the line when the bullet passes (plus `late`).
      const float reaches = kBird / bulletSpeed + late;
      Range(
          [&] {
            bird = &Target("Eagle", {-kPace * reaches, 1, kBird}, {kBody, kBody, kBody});
            bird->gameObject().AddComponent<Crosser>().velocity = {kPace, 0, 0};
          },
          1, false);
      Time::setTimeScale(clock.pace(0, 1));
      const AS_Bullet& shot = Fire({0, 1, 0}, {0, 0, 1}, TestBullet());
      const GameObject* bullet = &shot.gameObject();
      for (int frame = 0; frame < 2000 && BulletsAlive() > 0; ++frame) {
        h->Frame();
        if (BulletsAlive() == 0) break;
        const float flown = bullet->transform().position().z;
        Time::setTimeScale(std::clamp(clock.pace(flown, Time::timeScale()), 0.01f, 1.0f));
      }
      EXPECT_EQ(bird->strikes.size(), late == 0 ? 1u : 0u);
    }
  }
}

}  // namespace
