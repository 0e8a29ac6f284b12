#include "content/MeshCache.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace content {

namespace {

struct Cache {
  std::mutex mutex;
  std::map<std::string, engine::MeshPtr, std::less<>> meshes;
};

Cache& TheCache() {
  static Cache cache;
  return cache;
}

// A cached mesh made again by its maker.
class MadeBy final : public engine::MeshSource {
 public:
  explicit MadeBy(std::function<engine::Mesh()> make) : make_(std::move(make)) {}
  engine::Mesh Make() const override { return make_(); }

 private:
  std::function<engine::Mesh()> make_;
};

// A coarser stand-in made again with the mesh it stands in for.
class StandInOf final : public engine::MeshSource {
 public:
  explicit StandInOf(std::shared_ptr<const engine::MeshSource> whole) : whole_(std::move(whole)) {}
  engine::Mesh Make() const override {
    const engine::Mesh whole = whole_->Make();
    return whole.lowDetail ? *whole.lowDetail : engine::Mesh{};
  }

 private:
  std::shared_ptr<const engine::MeshSource> whole_;
};

// The mesh and its stand-ins, each with the source that makes it again.
void GiveSources(engine::Mesh& mesh, std::shared_ptr<const engine::MeshSource> source) {
  if (mesh.lowDetail) {
    auto low = std::make_shared<engine::Mesh>(*mesh.lowDetail);
    GiveSources(*low, std::make_shared<StandInOf>(source));
    mesh.lowDetail = std::move(low);
  }
  mesh.source = std::move(source);
}

}  // namespace

engine::MeshPtr CachedMesh(std::string_view key, std::function<engine::Mesh()> make) {
  return CachedMesh(key, make, make);
}

engine::MeshPtr CachedMesh(std::string_view key, std::function<engine::Mesh()> make,
                           const std::function<engine::Mesh()>& first) {
  Cache& cache = TheCache();
  {
    std::lock_guard lock(cache.mutex);
    if (auto it = cache.meshes.find(key); it != cache.meshes.end()) return it->second;
  }
  // Made outside the lock: builders may ask the cache for the parts they are made of.
  engine::Mesh made = first();
  GiveSources(made, std::make_shared<MadeBy>(std::move(make)));
  auto mesh = std::make_shared<const engine::Mesh>(std::move(made));
  std::lock_guard lock(cache.mutex);
  auto [it, fresh] = cache.meshes.emplace(std::string(key), mesh);
  return it->second;
}

std::size_t CachedMeshCount() {
  Cache& cache = TheCache();
  std::lock_guard lock(cache.mutex);
  return cache.meshes.size();
}

}  // namespace content
