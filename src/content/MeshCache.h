// Meshes made once per process and shared by every model that shows them: a level holds dozens
// of animals and hundreds of trees, all drawing the same few meshes.
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

#include "platform/render/Mesh.h"

namespace content {

// The mesh under `key`, made by `make` on first use. Thread-safe.
engine::MeshPtr CachedMesh(std::string_view key, const std::function<engine::Mesh()>& make);
// How many meshes the cache holds.
std::size_t CachedMeshCount();

}  // namespace content
