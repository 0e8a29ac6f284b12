// The ground of a level: a square grid of heights starting at the object's position (its corner)
// and spreading along +x and +z. Height sampling follows the very triangles of the heightfield
// collider, so an animal set to SampleHeight stands exactly where a ray down strikes.
// Engine hooks: OnEnable/OnDisable make it (or stop it being) a candidate for activeTerrain().
#pragma once

#include <cstdint>
#include <vector>

#include "platform/physics/Collider.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/physics/TerrainGenerator.h"

namespace engine {

class Terrain : public Component {
 public:
  ~Terrain() override;

  void Generate(const TerrainSettings& settings);
  // Heights as GenerateTerrainHeights lays them out; a wrong count is logged and ignored.
  void SetHeights(int resolution, float width, float length, std::vector<float> heights);

  // World height of the surface below (or above) a world position; outside the grid the nearest
  // edge is used.
  float SampleHeight(Vector3 worldPosition) const;
  // Unit normal of the surface there.
  Vector3 SampleNormal(Vector3 worldPosition) const;
  bool ContainsXZ(Vector3 worldPosition) const;

  // The first enabled terrain of an active object, or null.
  static Terrain* activeTerrain();

  int resolution() const { return resolution_; }
  float width() const { return width_; }
  float length() const { return length_; }
  float minHeight() const { return minHeight_; }
  float maxHeight() const { return maxHeight_; }
  const std::vector<float>& heights() const { return heights_; }
  float HeightAt(int i, int j) const;  // local height of a grid sample, clamped indices
  // Grows whenever the heights change; the collider rebuilds when it does.
  std::uint64_t revision() const { return revision_; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  // Grid coordinates of a world position: cell (i, j) and the fractions inside it.
  void Locate(Vector3 worldPosition, int& i, int& j, float& fx, float& fz) const;

  int resolution_ = 0;
  float width_ = 0, length_ = 0;
  float minHeight_ = 0, maxHeight_ = 0;
  std::vector<float> heights_;
  std::uint64_t revision_ = 0;
};

// The heightfield of a terrain as a collider: rays that strike it report isTerrain.
class TerrainCollider : public Collider {
 public:
  Ref<Terrain> terrain;  // null: the Terrain on the same object
  ColliderShape shapeDescription() const override;
  Terrain* resolvedTerrain() const;
};

}  // namespace engine
