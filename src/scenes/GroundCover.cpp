#include "scenes/GroundCover.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "content/GroundCoverModels.h"
#include "content/MeshCache.h"
#include "content/ModelParts.h"
#include "content/Noise.h"
#include "content/Primitives.h"
#include "platform/core/GameObject.h"

using namespace engine;

namespace scenes {

namespace {

constexpr float kRadius = 36;       // round a stand; beyond, the cover has faded out anyway
constexpr float kCell = 12;         // one patch mesh per cell of this size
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

// One cell's clumps, denser near the stand where the eye is close, in world space.
engine::Mesh BakePatch(const GroundCoverSite& site, const Terrain& ground, Vector2 stand, Vector2 corner,
                       std::uint32_t seed) {
  content::Rng rng(seed);
  const std::span<const Mix> mix = CoverFor(site.mood);
  // The clumps are chosen first, so the patch's mesh is sized once.
  struct Clump {
    engine::MeshPtr mesh;
    content::Place at;
  };
  std::vector<Clump> clumps;
  std::size_t vertices = 0, indices = 0;
  for (int i = 0; i < 90; ++i) {
    const Vector2 p{corner.x + rng.Range(0, kCell), corner.y + rng.Range(0, kCell)};
    const float d = (p - stand).magnitude();
    // About one clump per 1.6 square metres by the stand, thinning to a fifth of that at the edge.
    // Clumps gather in drifts rather than spreading evenly.
    const float drift = content::ValueNoise(p.x / 7, p.y / 7, seed & 0xffu);
    if (d < kLegsClear || d > kRadius || rng.Unit() > (1.0f - 0.8f * (d / kRadius)) * (0.3f + 1.2f * drift)) continue;
    const float h = ground.SampleHeight({p.x, 0, p.y});
    const bool wet = site.lakeRadius > 0 && (p - site.lakeAt).magnitude() < site.lakeRadius * 1.5f && h < site.waterLevel + 0.3f;
    if (wet || Upright(ground, p.x, p.y) < kSteepest) continue;
    const content::GroundCover kind = Pick(mix, rng.Unit());
    const engine::MeshPtr clump = content::GroundCoverMesh(kind, int(rng.Next() % content::kGroundCoverVariants));
    const float scale = rng.Range(0.75f, 1.35f);
    const content::Place at = content::Place::At({p.x, h, p.y}, {0, rng.Range(0.0f, 360.0f), 0});
    vertices += clump->vertices.size();
    indices += clump->indices.size();
    clumps.push_back({clump, at.Scaled(Vector3::one() * scale)});
  }
  content::MeshBuilder patch("groundcover/patch");
  patch.Reserve(vertices, indices);
  for (const Clump& c : clumps) patch.Append(*c.mesh, c.at);
  return patch.Build();
}

// Runs work(i) for every i below `count` on a few threads, the calling one among them.
template <class Work>
void OnFewThreads(std::size_t count, const Work& work) {
  std::atomic<std::size_t> next = 0;
  auto run = [&] {
    for (std::size_t i; (i = next++) < count;) work(i);
  };
  const unsigned helpers = std::min(std::max(std::thread::hardware_concurrency(), 1u), 4u) - 1;
  std::vector<std::jthread> threads;
  for (unsigned t = 0; t < helpers && t + 1 < count; ++t) threads.emplace_back(run);
  run();
}

}  // namespace

void ScatterGroundCover(const GroundCoverSite& site, const Terrain& ground, std::span<const Vector2> stands) {
  struct Cell {
    Vector2 stand, corner;
    std::uint32_t seed;
    std::string key;
    engine::MeshPtr mesh;
  };
  std::vector<Cell> patches;
  const int cells = int(std::ceil(2 * kRadius / kCell));
  for (std::size_t s = 0; s < stands.size(); ++s) {
    const Vector2 stand = stands[s];
    for (int cz = 0; cz < cells; ++cz)
      for (int cx = 0; cx < cells; ++cx) {
        const Vector2 corner{stand.x - kRadius + float(cx) * kCell, stand.y - kRadius + float(cz) * kCell};
        const std::uint32_t seed = content::Hash(std::uint32_t(s * 1000 + std::size_t(cz * cells + cx)) * 2654435761u);
        std::string key = "groundcover/" + std::string(site.scene) + "/" + std::to_string(s) + "/" +
                          std::to_string(cz) + "/" + std::to_string(cx);
        patches.push_back({stand, corner, seed, std::move(key), nullptr});
      }
  }
  // Each patch depends only on its cell and the ground, read alone: they are baked side by side.
  OnFewThreads(patches.size(), [&](std::size_t i) {
    Cell& c = patches[i];
    c.mesh = content::CachedMesh(c.key, [&] { return BakePatch(site, ground, c.stand, c.corner, c.seed); });
  });
  GameObject& cover = GameObject::Create("GroundCover");
  for (Cell& c : patches) {
    if (c.mesh->indices.empty()) continue;
    GameObject& part = GameObject::Create("Patch", &cover.transform());
    content::AttachMesh(part, std::move(c.mesh), false, content::GroundCoverMaterial());
  }
}

}  // namespace scenes
