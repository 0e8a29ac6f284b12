// The seven rifles of the gun shop as models, the spent case and the bullet. Each rifle is one
// static mesh plus the parts its clips move, in metres, the bore along +Z from the trigger at the
// origin, the ejection port on the right (+X):
//   <rifle object>                 carries the Animation ("Idle", "Shoot", "Reload", "Bolt")
//     Model                        everything that kicks: action, barrel, scope (metal), hands
//       Stock, Pads                the wood or polymer, and the rubber, each in its own material
//       BoltMount/Bolt             bolt handle (bolt actions), lever (lever action) or charging handle
//       MagazineMount/Magazine     box magazine, or the floor plate of a fixed magazine
//       ShellSpawn                 the ejection port; its right direction throws the case clear
//       Muzzle                     the muzzle's end
//         Flash, Smoke             a shot's flash and smoke, at zero scale until the "Shoot" clip
//       ArmR, ArmL                 the player's gloved hands and sleeves (meshes only when asked)
#pragma once

#include <span>
#include <string_view>

#include "platform/animation/Animation.h"
#include "platform/core/GameObject.h"
#include "platform/render/Mesh.h"

namespace content {

inline constexpr int kRifleCount = 7;

// The shop's names, rifle 1 first.
std::span<const std::string_view> RifleDisplayNames();

enum class RifleAction { Bolt, Lever, SemiAuto };
RifleAction ActionOf(int rifleNumber);

// Where the moving parts rest in Model space (the clips key them from there).
struct RifleLayout {
  engine::Vector3 bolt, magazine, shell, muzzle, rightHand, leftHand;
  engine::Vector3 shellEuler;
  float boltReach = 0.05f;   // the bolt knob's distance out from the bolt's axis
  bool boxMagazine = true;   // false: loaded through the top or the gate
};
const RifleLayout& RifleLayoutOf(int rifleNumber);  // 1 to 7 (others give rifle 1's)

struct RifleModel {
  engine::Animation* animation = nullptr;
  engine::Transform* model = nullptr;
  engine::Transform* bolt = nullptr;
  engine::Transform* magazine = nullptr;
  engine::Transform* shellSpawn = nullptr;
  engine::Transform* muzzle = nullptr;
};

struct RifleOptions {
  bool arms = true;        // the player's hands (the shop shows the rifle alone)
  bool animation = true;   // an Animation with the four clips, "Idle" playing
};

// Builds rifle `number` (1 to 7) under `root`. Another number logs a warning and builds nothing.
RifleModel BuildRifle(engine::GameObject& root, int number, RifleOptions options = {});
// The same parts under an existing model object (the "Model" part), returning the shell spawn
// point; for rigs that make the model object and its Animation themselves.
engine::Transform* BuildRifleParts(engine::GameObject& model, int number, bool arms = true);

// A shot's flash (petals and a tongue of fire along +Z) and its puff of smoke.
engine::MeshPtr MuzzleFlashMesh();
engine::MeshPtr MuzzleSmokeMesh();

// A spent brass case, 7 cm, along +Z; and a bullet, nose towards +Z.
engine::MeshPtr ShellCaseMesh();
engine::MeshPtr BulletMesh();
void BuildShellCase(engine::GameObject& object);
void BuildBullet(engine::GameObject& object);

// Triangles of rifle `number`'s meshes, hands included.
int RifleTriangleCount(int number);

}  // namespace content
