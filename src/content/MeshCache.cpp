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

}  // namespace

engine::MeshPtr CachedMesh(std::string_view key, const std::function<engine::Mesh()>& make) {
  Cache& cache = TheCache();
  {
    std::lock_guard lock(cache.mutex);
    if (auto it = cache.meshes.find(key); it != cache.meshes.end()) return it->second;
  }
  // Made outside the lock: builders may ask the cache for the parts they are made of.
  auto mesh = std::make_shared<const engine::Mesh>(make());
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
