/*
 * Holds a square grid of heights and answers height and normal queries on it, and describes it to
 * physics as a heightfield shape. Generate passes its result to SetHeights, which checks the data,
 * replaces the grid and raises the revision that TerrainCollider copies into its shape. Queries go
 * through Locate, which picks a cell, and HeightAt, which reads its corners. Until a grid is
 * accepted resolution_ stays 0, and queries fall back to flat ground. The enabled list holds plain
 * pointers, so terrains must leave it before they die.
 */
#include "platform/physics/Terrain.h"

#include <algorithm>
#include <cmath>

#include "platform/core/FrameLoop.h"
#include "platform/core/Log.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {

namespace {
// Enabled terrains in the order they were enabled.
std::vector<Terrain*>& Enabled() {
  static std::vector<Terrain*> list;
  return list;
}
}  // namespace

Terrain::~Terrain() {
  // Removes the terrain even if OnDisable never ran, so activeTerrain cannot return a dead
  // pointer; if it is already off the list, nothing happens.
  auto& list = Enabled();
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void Terrain::OnEnable() {
  auto& list = Enabled();
  if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void Terrain::OnDisable() {
  auto& list = Enabled();
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

Terrain* Terrain::activeTerrain() {
  const auto& list = Enabled();
  return list.empty() ? nullptr : list.front();
}

void Terrain::Generate(const TerrainSettings& settings) {
  // GenerateTerrainHeights raises the resolution to 2 in the same way. The two must agree: a
  // setting of 0 yields 4 heights, which SetHeights would reject if it were told 0.
  SetHeights(settings.resolution < 2 ? 2 : settings.resolution, settings.width, settings.length,
             GenerateTerrainHeights(settings));
}

void Terrain::SetHeights(int resolution, float width, float length, std::vector<float> heights) {
  // Writing !(width > 0) rather than width <= 0 also turns away NaN. The count is multiplied as
  // size_t, so a large resolution does not overflow int.
  if (resolution < 2 || heights.size() != std::size_t(resolution) * std::size_t(resolution) || !(width > 0) ||
      !(length > 0)) {
    LOG_WARN("TERRAIN: '{}' got {} heights for a {} x {} grid of {} x {} units; keeping its old heights",
             gameObject().name(), heights.size(), resolution, resolution, width, length);
    return;
  }
  resolution_ = resolution;
  width_ = width;
  length_ = length;
  heights_ = std::move(heights);
  auto [lo, hi] = std::minmax_element(heights_.begin(), heights_.end());
  minHeight_ = *lo;
  maxHeight_ = *hi;
  ++revision_;
  if (PhysicsWorld* world = PhysicsWorld::Find()) world->MarkChanged();
}

float Terrain::HeightAt(int i, int j) const {
  if (resolution_ < 2) return 0;
  i = std::clamp(i, 0, resolution_ - 1);
  j = std::clamp(j, 0, resolution_ - 1);
  return heights_[std::size_t(j) * std::size_t(resolution_) + std::size_t(i)];
}

void Terrain::Locate(Vector3 p, int& i, int& j, float& fx, float& fz) const {
  // Needs resolution_ >= 2. With width 500 and 129 samples, 250 units from the corner gives gx =
  // 250 / 500 * 128 = 64. On the far edge gx is 128, but i stops at 127 with fx = 1, so i + 1 is
  // still a sample.
  Vector3 origin = transform().position();
  float cells = float(resolution_ - 1);
  float gx = std::clamp((p.x - origin.x) / width_ * cells, 0.0f, cells);
  float gz = std::clamp((p.z - origin.z) / length_ * cells, 0.0f, cells);
  i = std::min(int(gx), resolution_ - 2);
  j = std::min(int(gz), resolution_ - 2);
  fx = gx - float(i);
  fz = gz - float(j);
}

// Each cell is split along its (i+1, j)-(i, j+1) diagonal, as the heightfield collider splits it.
float Terrain::SampleHeight(Vector3 p) const {
  float base = transform().position().y;
  if (resolution_ < 2) return base;
  int i, j;
  float fx, fz;
  Locate(p, i, j, fx, fz);
  float h00 = HeightAt(i, j), h10 = HeightAt(i + 1, j), h01 = HeightAt(i, j + 1), h11 = HeightAt(i + 1, j + 1);
  // Corners h00 = 0, h10 = 4, h01 = 2, h11 = 10 give 1.5 at fractions (0.25, 0.25) and 6.5 at
  // (0.75, 0.75). On the diagonal both formulas agree, 3 at (0.5, 0.5), so the surface has no step
  // there.
  float h = fx + fz <= 1.0f ? h00 + (h10 - h00) * fx + (h01 - h00) * fz
                            : h11 + (h01 - h11) * (1.0f - fx) + (h10 - h11) * (1.0f - fz);
  return base + h;
}

Vector3 Terrain::SampleNormal(Vector3 p) const {
  if (resolution_ < 2) return Vector3::up();
  int i, j;
  float fx, fz;
  Locate(p, i, j, fx, fz);
  float cellX = width_ / float(resolution_ - 1), cellZ = length_ / float(resolution_ - 1);
  float h00 = HeightAt(i, j), h10 = HeightAt(i + 1, j), h01 = HeightAt(i, j + 1), h11 = HeightAt(i + 1, j + 1);
  float dx, dz;  // slopes along x and z
  // Must choose the triangle as SampleHeight does. The slopes come from that triangle's own edges,
  // so the normal is constant across it and changes abruptly at its borders.
  if (fx + fz <= 1.0f) {
    dx = (h10 - h00) / cellX;
    dz = (h01 - h00) / cellZ;
  } else {
    dx = (h11 - h01) / cellX;
    dz = (h11 - h10) / cellZ;
  }
  return Vector3{-dx, 1.0f, -dz}.normalized();
}

bool Terrain::ContainsXZ(Vector3 p) const {
  Vector3 origin = transform().position();
  return resolution_ >= 2 && p.x >= origin.x && p.x <= origin.x + width_ && p.z >= origin.z &&
         p.z <= origin.z + length_;
}

Terrain* TerrainCollider::resolvedTerrain() const {
  if (Terrain* t = terrain.get()) return t;
  return GetComponent<Terrain>();
}

ColliderShape TerrainCollider::shapeDescription() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Terrain;
  if (const Terrain* t = resolvedTerrain()) {
    s.terrain = t;
    s.terrainRevision = t->revision();
    // The heightfield is centred on its box; this offset puts its corner on the terrain's position.
    s.center = {t->width() * 0.5f, (t->minHeight() + t->maxHeight()) * 0.5f, t->length() * 0.5f};
    s.size = {t->width(), t->maxHeight() - t->minHeight(), t->length()};
  }
  return s;
}

}  // namespace engine
