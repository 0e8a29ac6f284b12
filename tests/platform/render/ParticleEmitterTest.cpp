// The particle emitter: a burst thrown from a turned object, then frame by frame each particle
// ages, falls under the emitter's force, fades, and leaves when spent, the rest keeping their order.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/ParticleEmitter.h"
#include "support/HeadlessEngine.h"

namespace {

using namespace engine;

TEST(ParticleEmitter, ABurstFliesFadesAndLeavesWhenSpent) {
  testsupport::HeadlessEngine eng;
  ParticleEmitter* spray = nullptr;
  const Vector3 at{3, 1, -2};
  // A quarter turn about y carries forward onto +x, so the local velocity (0, 0, 2) leaves as
  // about (2, 0, 0) and, with the world velocity added, the burst is thrown at about (2, 1, 0).
  const Quaternion turn = Quaternion::Euler(0, 90, 0);
  eng.Scene([&] {
    GameObject& obj = GameObject::Create("Spray");
    obj.transform().setPosition(at);
    obj.transform().setRotation(turn);
    spray = &obj.AddComponent<ParticleEmitter>();
    // With steady emission off, the particles come from the one Emit call alone, and the counts
    // below can be foretold.
    spray->emit = false;
    spray->ellipsoid = {0.5f, 0.1f, 0.2f};
    spray->localVelocity = {0, 0, 2};
    spray->worldVelocity = {0, 1, 0};
    spray->rndVelocity = {0.3f, 0.2f, 0.1f};
    spray->force = {0, -9.8f, 0};
    spray->minEnergy = 0.1f;
    spray->maxEnergy = 1.0f;
    spray->startColor = {1, 0, 0, 1};
    spray->endColor = {0, 0, 1, 0};
    spray->maxParticles = 50;
  });
  spray->Emit(80);
  ASSERT_EQ(spray->particleCount(), 50) << "no more than the emitter holds";
  const Vector3 thrown = Vector3{0, 1, 0} + turn * Vector3{0, 0, 2};
  for (const Particle& p : spray->particles()) {
    // Undoing the object's place and turn brings the particle back into the ellipsoid's own axes,
    // where x²/0.5² + y²/0.1² + z²/0.2² may not pass 1.
    const Vector3 local = Quaternion::Inverse(turn) * (p.position - at);
    EXPECT_LE(local.x * local.x / 0.25f + local.y * local.y / 0.01f + local.z * local.z / 0.04f, 1.001f);
    // The random part is measured along the world's axes: 0.3 stays on x in spite of the quarter
    // turn.
    const Vector3 spread = p.velocity - thrown;
    EXPECT_LE(std::fabs(spread.x), 0.3f + 1e-5f);
    EXPECT_LE(std::fabs(spread.y), 0.2f + 1e-5f);
    EXPECT_LE(std::fabs(spread.z), 0.1f + 1e-5f);
    EXPECT_GE(p.energy, 0.1f);
    EXPECT_LE(p.energy, 1.0f);
    EXPECT_EQ(p.color.r, 1.0f);
  }

  // The same flight worked out here, particle by particle.
  std::vector<Particle> expected = spray->particles();
  bool thinned = false;
  for (int frame = 0; frame < 70 && !expected.empty(); ++frame) {
    eng.Frame();
    const float dt = Time::deltaTime();
    std::vector<Particle> next;
    for (Particle p : expected) {
      p.energy -= dt;
      if (p.energy <= 0) continue;
      // Velocity is stepped before position. The other order would leave each particle off by
      // force * dt * dt every frame.
      p.velocity += spray->force * dt;
      p.position += p.velocity * dt;
      // The blend follows the share of life left: at half its energy a particle shows (0.5, 0,
      // 0.5, 0.5).
      p.color = Color::Lerp(spray->endColor, spray->startColor, p.energy / p.startEnergy);
      next.push_back(p);
    }
    expected = std::move(next);
    const std::vector<Particle>& now = spray->particles();
    // Must stop the test on a mismatch, since the loop below indexes both lists; matching by index
    // also proves the order is kept.
    ASSERT_EQ(now.size(), expected.size()) << "frame " << frame;
    thinned = thinned || (!now.empty() && now.size() < 50);
    for (std::size_t i = 0; i < now.size(); ++i) {
      SCOPED_TRACE(testing::Message() << "frame " << frame << " particle " << i);
      EXPECT_FLOAT_EQ(now[i].energy, expected[i].energy);
      EXPECT_FLOAT_EQ(now[i].startEnergy, expected[i].startEnergy);
      EXPECT_NEAR((now[i].position - expected[i].position).magnitude(), 0, 1e-5f);
      EXPECT_NEAR((now[i].velocity - expected[i].velocity).magnitude(), 0, 1e-5f);
      EXPECT_FLOAT_EQ(now[i].color.b, expected[i].color.b);
      EXPECT_FLOAT_EQ(now[i].color.a, expected[i].color.a);
    }
  }
  EXPECT_TRUE(thinned) << "some particles outlive others";
  EXPECT_EQ(spray->particleCount(), 0) << "all spent within their longest life";
}

}  // namespace
