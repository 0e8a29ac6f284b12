// What a shot shows: the bullet's tracer streak, the practice target (a painted board on a low
// wooden plinth) and the particle materials of the strike effects.
#pragma once

#include <string_view>

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace content {

// The streak behind a bullet: a thin glowing spindle along -Z from the bullet's nose (origin).
inline constexpr float kTracerLength = 4.0f;
engine::MeshPtr TracerMesh();
engine::MaterialPtr TracerMaterial();

// The practice board, `kBoardSize` across, its foot on the origin, painted rings facing -Z (the
// shooter) and +Z alike; the plinth it stands on, its top at the origin.
inline constexpr float kBoardWidth = 0.8f, kBoardHeight = 1.0f, kBoardDepth = 0.08f;
inline constexpr float kPlinthWidth = 1.4f, kPlinthHeight = 0.6f, kPlinthDepth = 0.7f;
engine::MeshPtr TargetBoardMesh();
engine::MeshPtr TargetPlinthMesh();

// A soft round particle, unlit and see-through, under the name given (one per effect kind).
engine::MaterialPtr ParticleMaterial(std::string_view name);

}  // namespace content
