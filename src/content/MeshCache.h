// Meshes made once per process and shared by every model that shows them: a level holds dozens
// of animals and hundreds of trees, all drawing the same few meshes. Each keeps its maker as its
// source (its coarser stand-in too), so the device can hold the only copy of its triangles.
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

#include "platform/render/Mesh.h"

namespace content {

// The mesh under `key`, made by `make` on first use and again whenever its triangles are needed
// after the device took them (so `make` must own what it captures and give the same mesh each
// time). Thread-safe.
engine::MeshPtr CachedMesh(std::string_view key, std::function<engine::Mesh()> make);
// The same, but on a miss the mesh is first taken from `first` (a piece of something made once for
// several meshes); `make` still makes it again later, alone.
engine::MeshPtr CachedMesh(std::string_view key, std::function<engine::Mesh()> make,
                           const std::function<engine::Mesh()>& first);
// How many meshes the cache holds.
std::size_t CachedMeshCount();

}  // namespace content
