#include "scenes/HerdPoints.h"

#include <algorithm>
#include <cmath>
#include <string>

using namespace engine;

namespace scenes {

namespace {

constexpr float kLandEdge = 250;  // points stay inside the ring of hills

// Herd mates set out on their loops at different places, so they never walk in step.
float PhaseOf(std::string_view name) {
  unsigned h = 2166136261u;
  for (char c : name) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
  return float(h % 360u);
}

Vector2 Clamp(Vector2 p) { return {std::clamp(p.x, -kLandEdge, kLandEdge), std::clamp(p.y, -kLandEdge, kLandEdge)}; }

int ChainLength(Brain brain) {
  switch (brain) {
    case Brain::WolfStalker: return 5;
    case Brain::Lion: return 2;
    case Brain::StagFleeing:
    case Brain::StagSnow: return 3;
    default: return 0;
  }
}

bool Flees(Brain brain) { return brain == Brain::StagFleeing || brain == Brain::StagSnow; }

}  // namespace

const StandSpot* NearestStand(const LevelPlace& place, Vector2 at) {
  const StandSpot* best = place.start ? &*place.start : nullptr;
  float bestDistance = best ? (best->at - at).magnitude() : 1e9f;
  for (const StandSpot& s : place.stands)
    if (const float d = (s.at - at).magnitude(); d < bestDistance) {
      best = &s;
      bestDistance = d;
    }
  return best;
}

HerdPoints BuildHerdPoints(GameObject& group, const HerdAnimal& animal, const LevelPlace& place,
                           const Terrain& ground) {
  HerdPoints points;
  const StandSpot* stand = NearestStand(place, animal.home);
  points.stand = stand ? stand->at : Vector2{};
  const std::string base(animal.group);
  auto make = [&](const std::string& name, Vector2 at, float above) {
    GameObject& point = GameObject::Create(name, &group.transform());
    point.transform().setPosition({at.x, ground.SampleHeight({at.x, 0, at.y}) + above, at.y});
    return &point.transform();
  };

  const bool bird = content::IsBird(animal.species);
  const float phase = PhaseOf(animal.group) * Mathf::Deg2Rad;
  // Birds climb and dip a little round their course.
  const float lift[4] = {0, 4, -3, 2};
  const float homeGround = ground.SampleHeight({animal.home.x, 0, animal.home.y});
  for (int k = 0; k < 4; ++k) {
    const float a = phase + float(k) * Mathf::PI / 2;
    const Vector2 at = Clamp(animal.home + Vector2{std::cos(a), std::sin(a)} * animal.roam);
    float above = 0;
    if (bird) {
      // Over the highest of the ground at the point and at home, so a course never runs into a slope.
      const float floor = std::max(ground.SampleHeight({at.x, 0, at.y}), homeGround);
      above = floor - ground.SampleHeight({at.x, 0, at.y}) + animal.height + lift[k];
    }
    points.patrol[std::size_t(k)] = make(base + " point" + std::to_string(k + 1), at, above);
  }

  const int chain = ChainLength(animal.brain);
  if (chain == 0 || !stand) return points;
  const Vector2 toStand = stand->at - animal.home;
  const float length = toStand.magnitude();
  if (length < 1) return points;
  const Vector2 along = toStand * (1 / length);
  const Vector2 side{along.y, -along.x};
  if (Flees(animal.brain)) {
    // Away from the stand, swerving as it goes.
    const float out[3] = {20, 35, 50};
    for (int k = 0; k < 3; ++k) {
      const Vector2 at = Clamp(animal.home - along * out[k] + side * (k % 2 ? -8.0f : 8.0f));
      points.chain.push_back(make(base + " run" + std::to_string(k + 1), at, 0));
    }
  } else {
    // In towards the stand from one side and the other, the last a few metres short of its foot.
    const float wolf[5] = {0.25f, 0.45f, 0.62f, 0.78f, 0.9f};
    const float lion[2] = {0.4f, 0.75f};
    const float* shares = chain == 5 ? wolf : lion;
    for (int k = 0; k < chain; ++k) {
      const float f = shares[k];
      const Vector2 at = Clamp(animal.home + toStand * f + side * ((k % 2 ? -10.0f : 10.0f) * (1 - f)));
      points.chain.push_back(make(base + " attack" + std::to_string(k + 1), at, 0));
    }
  }
  return points;
}

}  // namespace scenes
