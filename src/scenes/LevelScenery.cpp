/*
 * Places trees and rocks by seeded random draws. Candidate spots are tested against the lake, the
 * stands and, for trees outside the groups, the meadows; an accepted spot gets an object at
 * terrain height with a mesh and a simple collider. One generator runs through trees, rocks and
 * then groups, so the same seed and place data repeat the layout, and an extra draw shifts what
 * comes after it. The terrain has to be built first, because its heights are sampled here.
 */
#include "scenes/LevelScenery.h"

#include <cmath>

#include "content/ModelParts.h"
#include "content/Noise.h"
#include "content/SceneryModels.h"
#include "platform/physics/Collider.h"
#include "platform/core/GameObject.h"
#include "scenes/ImpactEffects.h"

using namespace engine;

namespace scenes {

namespace {

constexpr float kReach = 270;      // scatter within this distance of the middle, inside the rim
constexpr float kStandClear = 14;  // open ground around stands
constexpr float kViewClear = 80;   // and no tree close ahead of one
constexpr float kViewHalfAngle = 28;

// The factor 1.3 keeps the bank free as well: a lake of radius 22 blocks 28.6 m. A radius of 0
// blocks nothing.
bool Wet(const LevelPlace& place, Vector2 p) {
  const Lake& lake = place.ground.lake;
  return lake.radius > 0 && std::hypot(p.x - lake.at.x, p.y - lake.at.y) < lake.radius * 1.3f;
}

bool OnMeadow(const LevelPlace& place, Vector2 p) {
  for (const Meadow& m : place.ground.meadows)
    if (std::hypot(p.x - m.at.x, p.y - m.at.y) < m.radius * 0.9f) return true;
  return false;
}

bool NearStand(std::span<const StandSpot> clear, Vector2 p) {
  for (const StandSpot& c : clear) {
    const Vector2 d = p - c.at;
    const float distance = d.magnitude();
    if (distance < kStandClear) return true;
    // Yaw 0 looks along +z, 90 along +x.
    const float bearing = std::atan2(d.x, d.y) * Mathf::Rad2Deg;
    // DeltaAngle takes the short way round, so a yaw of 350 and a bearing of 10 differ by 20 and
    // the spot is refused.
    if (distance < kViewClear && std::fabs(Mathf::DeltaAngle(c.yaw, bearing)) < kViewHalfAngle) return true;
  }
  return false;
}

// One draw from 0 to 11 picks both species and variant. On pine ground 0, 5 and 10 give broadleaf
// trees, about a quarter of the wood.
MeshPtr TreeFor(TreeKind kind, content::Rng& rng) {
  const int v = int(rng.Next() % 12u);
  switch (kind) {
    case TreeKind::SnowPine: return content::PineTreeMesh(v, true);
    case TreeKind::Broadleaf: return v % 4 == 0 ? content::PineTreeMesh(v) : content::BroadleafTreeMesh(v);
    case TreeKind::DryBush: return v % 3 == 0 ? content::BroadleafTreeMesh(v) : content::BushMesh(v);
    case TreeKind::Pine: break;
  }
  return v % 5 == 0 ? content::BroadleafTreeMesh(v) : content::PineTreeMesh(v);
}

void PlaceTree(GameObject* parent, const LevelPlace& place, const Terrain& ground, Vector2 at, content::Rng& rng) {
  const float scale = rng.Range(0.8f, 1.3f);
  GameObject& tree = GameObject::Create("Tree", parent ? &parent->transform() : nullptr);
  tree.transform().setPosition({at.x, ground.SampleHeight({at.x, 0, at.y}) - 0.2f, at.y});
  tree.transform().setRotation(Quaternion::Euler(0, rng.Range(0.0f, 360.0f), 0));
  tree.transform().setLocalScale(Vector3::one() * scale);
  MeshPtr mesh = TreeFor(place.trees, rng);
  const Vector3 size = mesh->boundsMax - mesh->boundsMin;
  content::AttachMesh(tree, std::move(mesh), true);
  // The trunk and the lower crown stop a bullet.
  auto& trunk = tree.AddComponent<CapsuleCollider>();
  const float height = size.y * 0.6f;
  // Collider sizes are in the mesh's own units and grow with the object's scale. A mesh 4 wide and
  // 5 high gets a radius of 0.45, capped from 0.6, and a height of 3 centred at 1.5, so the
  // capsule starts at the object's origin.
  trunk.setRadius(std::min(0.45f, std::max(size.x, size.z) * 0.15f));
  trunk.setHeight(height);
  trunk.setCenter({0, height / 2, 0});
  trunk.material = SurfaceMaterial("Wood");
}

void PlaceRock(GameObject* parent, const Terrain& ground, Vector2 at, content::Rng& rng) {
  const float scale = rng.Range(0.6f, 1.8f);
  GameObject& rock = GameObject::Create("Rock", parent ? &parent->transform() : nullptr);
  // The sinking grows with the rock, 0.45 m at scale 1.8, to keep its underside hidden on a slope.
  rock.transform().setPosition({at.x, ground.SampleHeight({at.x, 0, at.y}) - 0.25f * scale, at.y});
  rock.transform().setRotation(Quaternion::Euler(0, rng.Range(0.0f, 360.0f), 0));
  rock.transform().setLocalScale(Vector3::one() * scale);
  MeshPtr mesh = content::RockMesh(int(rng.Next() % content::kRockVariants));
  const Vector3 size = mesh->boundsMax - mesh->boundsMin;
  content::AttachMesh(rock, std::move(mesh));
  auto& shape = rock.AddComponent<SphereCollider>();
  shape.setRadius(std::max(size.x, size.z) * 0.4f);
  shape.setCenter({0, size.y * 0.4f, 0});
  shape.material = SurfaceMaterial("Stone");
}

// A free spot inside a circle, or nothing after a few tries.
bool FindSpot(const LevelPlace& place, std::span<const StandSpot> clear, Vector2 centre, float radius, bool meadowsToo,
              content::Rng& rng, Vector2& out) {
  for (int attempt = 0; attempt < 12; ++attempt) {
    // The square root spreads points evenly over the area; without it half of them would fall
    // within half the radius, which is only a quarter of the circle.
    const float a = rng.Range(0.0f, 6.2831853f), d = radius * std::sqrt(rng.Unit());
    const Vector2 p{centre.x + std::cos(a) * d, centre.y + std::sin(a) * d};
    if (Wet(place, p) || NearStand(clear, p) || (!meadowsToo && OnMeadow(place, p))) continue;
    out = p;
    return true;
  }
  // After twelve refusals `out` is untouched and the caller skips the item, so a place's tree and
  // rock counts are upper limits.
  return false;
}

}  // namespace

void ScatterScenery(const LevelPlace& place, const Terrain& ground, std::span<const StandSpot> clear) {
  content::Rng rng(place.ground.seed * 31u + 7u);
  Vector2 at;
  GameObject& wood = GameObject::Create("Scenery");
  for (int i = 0; i < place.treeCount; ++i)
    if (FindSpot(place, clear, {0, 0}, kReach, false, rng, at)) PlaceTree(&wood, place, ground, at, rng);
  for (int i = 0; i < place.rockCount; ++i)
    if (FindSpot(place, clear, {0, 0}, kReach, true, rng, at)) PlaceRock(&wood, ground, at, rng);

  // Groups may stand on meadows: "StagTree" shares its centre with one of radius 35, and the
  // meadow test would leave it only the outer ring.
  for (const SceneryGroup& g : place.groups) {
    GameObject& group = GameObject::Create(g.name);
    for (int i = 0; i < g.trees; ++i)
      if (FindSpot(place, clear, g.at, g.radius, true, rng, at)) PlaceTree(&group, place, ground, at, rng);
    for (int i = 0; i < g.rocks; ++i)
      if (FindSpot(place, clear, g.at, g.radius, true, rng, at)) PlaceRock(&group, ground, at, rng);
    group.SetActive(g.active);
  }
}

}  // namespace scenes
