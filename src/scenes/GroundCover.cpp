#include "scenes/GroundCover.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "content/GroundCoverModels.h"
#include "content/Noise.h"
#include "platform/core/GameObject.h"
#include "platform/render/MeshInstances.h"

using namespace engine;

namespace scenes {

namespace {

constexpr float kRadius = 36;       // round a stand; beyond, the cover has faded out anyway
constexpr float kCell = 12;         // one patch per cell of this size, culled as one
constexpr float kLegsClear = 2.4f;  // nothing under the stand itself
constexpr float kSteepest = 0.87f;  // the ground's normal at least this upright (about 30 degrees)

struct Mix {
  content::GroundCover kind;
  float share;
};

std::span<const Mix> CoverFor(LevelMood mood) {
  using content::GroundCover;
  static constexpr Mix kDay[] = {{GroundCover::Grass, 0.72f}, {GroundCover::Flowers, 0.14f}, {GroundCover::Stones, 0.14f}};
  static constexpr Mix kNight[] = {{GroundCover::Grass, 0.8f}, {GroundCover::Flowers, 0.06f}, {GroundCover::Stones, 0.14f}};
  static constexpr Mix kDry[] = {{GroundCover::DryGrass, 0.76f}, {GroundCover::Grass, 0.06f}, {GroundCover::Stones, 0.18f}};
  static constexpr Mix kSnow[] = {{GroundCover::WinterStalks, 0.62f}, {GroundCover::Stones, 0.38f}};
  switch (mood) {
    case LevelMood::Night: return kNight;
    case LevelMood::Dry: return kDry;
    case LevelMood::Snow: return kSnow;
    case LevelMood::Day: break;
  }
  return kDay;
}

// The clumps of one tuft mesh in a patch.
struct Clumps {
  engine::MeshPtr mesh;
  std::vector<MeshPlacement> places;
};

content::GroundCover Pick(std::span<const Mix> mix, float u) {
  for (const Mix& m : mix) {
    if (u < m.share) return m.kind;
    u -= m.share;
  }
  return mix.back().kind;
}

float Upright(const Terrain& ground, float x, float z) {
  const float e = 0.5f;
  const float dx = ground.SampleHeight({x + e, 0, z}) - ground.SampleHeight({x - e, 0, z});
  const float dz = ground.SampleHeight({x, 0, z + e}) - ground.SampleHeight({x, 0, z - e});
  return Vector3{-dx, 2 * e, -dz}.normalized().y;
}

// One cell's clumps, denser near the stand where the eye is close, in world space, each tuft mesh
// with its places.
// The tuft meshes, looked up once per scatter rather than once per clump.
class Tufts {
 public:
  const engine::MeshPtr& Get(content::GroundCover kind, int variant) {
    engine::MeshPtr& m = meshes_[std::size_t(kind)][std::size_t(variant)];
    if (!m) m = content::GroundCoverMesh(kind, variant);
    return m;
  }

 private:
  std::array<std::array<engine::MeshPtr, content::kGroundCoverVariants>, content::kGroundCoverKinds> meshes_;
};

std::vector<Clumps> PlacePatch(const GroundCoverSite& site, const Terrain& ground, Vector2 stand, Vector2 corner,
                               std::uint32_t seed, Tufts& tufts) {
  content::Rng rng(seed);
  const std::span<const Mix> mix = CoverFor(site.mood);
  std::vector<Clumps> out;
  for (int i = 0; i < 90; ++i) {
    const Vector2 p{corner.x + rng.Range(0, kCell), corner.y + rng.Range(0, kCell)};
    const float d = (p - stand).magnitude();
    // About one clump per 1.6 square metres by the stand, thinning to a fifth of that at the edge.
    // Clumps gather in drifts rather than spreading evenly.
    if (d < kLegsClear || d > kRadius) continue;
    const float drift = content::ValueNoise(p.x / 7, p.y / 7, seed & 0xffu);
    if (rng.Unit() > (1.0f - 0.8f * (d / kRadius)) * (0.3f + 1.2f * drift)) continue;
    const float h = ground.SampleHeight({p.x, 0, p.y});
    const bool wet = site.lakeRadius > 0 && (p - site.lakeAt).magnitude() < site.lakeRadius * 1.5f && h < site.waterLevel + 0.3f;
    if (wet || Upright(ground, p.x, p.y) < kSteepest) continue;
    const content::GroundCover kind = Pick(mix, rng.Unit());
    const engine::MeshPtr& clump = tufts.Get(kind, int(rng.Next() % content::kGroundCoverVariants));
    const float scale = rng.Range(0.75f, 1.35f);
    const MeshPlacement at{{p.x, h, p.y}, Quaternion::Euler(0, rng.Range(0.0f, 360.0f), 0), scale};
    auto same = std::find_if(out.begin(), out.end(), [&](const Clumps& c) { return c.mesh == clump; });
    if (same == out.end()) same = out.insert(out.end(), Clumps{clump, {}});
    same->places.push_back(at);
  }
  return out;
}

using Patch = std::vector<Clumps>;

// Every patch with clumps round every stand. A scene's are laid out on its first load and kept
// (a few hundred kilobytes of places), so a reload places nothing; main thread, like the objects.
const std::vector<Patch>& PatchesFor(const GroundCoverSite& site, const Terrain& ground,
                                     std::span<const Vector2> stands) {
  static std::map<std::string, std::vector<Patch>, std::less<>> laidOut;
  if (auto it = laidOut.find(site.scene); it != laidOut.end()) return it->second;
  std::vector<Patch> patches;
  Tufts tufts;
  const int cells = int(std::ceil(2 * kRadius / kCell));
  for (std::size_t s = 0; s < stands.size(); ++s) {
    const Vector2 stand = stands[s];
    for (int cz = 0; cz < cells; ++cz)
      for (int cx = 0; cx < cells; ++cx) {
        const Vector2 corner{stand.x - kRadius + float(cx) * kCell, stand.y - kRadius + float(cz) * kCell};
        const std::uint32_t seed = content::Hash(std::uint32_t(s * 1000 + std::size_t(cz * cells + cx)) * 2654435761u);
        if (Patch patch = PlacePatch(site, ground, stand, corner, seed, tufts); !patch.empty())
          patches.push_back(std::move(patch));
      }
  }
  return laidOut.insert_or_assign(std::string(site.scene), std::move(patches)).first->second;
}

}  // namespace

void ScatterGroundCover(const GroundCoverSite& site, const Terrain& ground, std::span<const Vector2> stands) {
  GameObject& cover = GameObject::Create("GroundCover");
  for (const Patch& patch : PatchesFor(site, ground, stands)) {
    GameObject& part = GameObject::Create("Patch", &cover.transform());
    for (const Clumps& c : patch) {
      auto& drawn = part.AddComponent<MeshInstances>();
      drawn.mesh = c.mesh;
      drawn.material = content::GroundCoverMaterial();
      drawn.SetPlacements(c.places);
    }
  }
}

}  // namespace scenes
