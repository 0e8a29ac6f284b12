// Writes look-check pictures of the procedural models into a folder: every animal from four sides
// and in its clips, the rifles and their handling, the scenery. Software-rendered, no window.
//   hunter_model_preview FOLDER
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "content/AnimalClips.h"
#include "content/AnimalModels.h"
#include "content/ModelParts.h"
#include "ModelRaster.h"
#include "content/PngFile.h"
#include "content/RifleModels.h"
#include "content/SceneryModels.h"
#include "platform/render/MeshRenderer.h"
#include "support/HeadlessEngine.h"

namespace {

using content::Species;
using engine::GameObject;
using engine::Texture;
using engine::Vector3;

// Starts inside out, min above max, so the first point folded in sets both corners. With no points
// it stays that way: across() is then about -2e9 and the centre is the origin.
struct Box {
  Vector3 min{1e9f, 1e9f, 1e9f}, max{-1e9f, -1e9f, -1e9f};
  Vector3 centre() const { return (min + max) * 0.5f; }
  float across() const { return std::max({max.x - min.x, max.y - min.y, max.z - min.z}); }
};

// World-space box of every mesh under the object.
Box WorldBox(GameObject& root) {
  Box b;
  for (auto* r : root.GetComponentsInChildren<engine::MeshRenderer>())
    for (const auto& v : r->mesh->vertices) {
      // Vertices go through the renderer's current transform, so the box fits the pose at the time
      // of the call. A later pose needs a new call if its exact box matters.
      Vector3 p = r->transform().TransformPoint(v.position);
      b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y), std::min(b.min.z, p.z)};
      b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y), std::max(b.max.z, p.z)};
    }
  return b;
}

// The clip must be one the animation has, since its state is used unchecked. Play selects the
// clip, the time is then set by hand, and Sample applies that moment without waiting for a frame
// to pass.
void Pose(engine::Animation& animation, const std::string& clip, float time) {
  animation.Play(clip);
  animation.state(clip)->time = time;
  animation.Sample();
}

// A failed write is reported and returned, not thrown, so callers can go on to the next picture
// and still end in exit code 1.
bool Write(const Texture& picture, const std::filesystem::path& file) {
  if (content::WritePng(picture, file.string())) return true;
  std::fprintf(stderr, "could not write %s\n", file.c_str());
  return false;
}

bool Animals(testsupport::HeadlessEngine& headless, const std::filesystem::path& dir) {
  bool ok = true;
  std::vector<Texture> sheet;
  for (Species s : content::AllSpecies()) {
    GameObject& root = headless->CreateObject(std::string(content::SpeciesName(s)));
    content::AnimalModel model = content::BuildAnimal(root, s);
    // Sampled before measuring, so the box belongs to an animated pose. That one box then frames
    // every picture of this animal.
    model.animation->Sample();
    const Box b = WorldBox(root);
    sheet.push_back(preview::Render(root, {-120, 12, b.across() * 1.1f, b.centre(), 256}).image);

    std::vector<Texture> sides, clips;
    // In turn: the side, the nose head-on, the front quarter from above, and nearly straight down.
    for (auto [yaw, pitch] : {std::pair{90.0f, 0.0f}, {180.0f, 0.0f}, {135.0f, 25.0f}, {0.0f, 89.0f}})
      sides.push_back(preview::Render(root, {yaw, pitch, b.across() * 1.1f, b.centre(), 320}).image);
    for (const auto& clip : content::ClipsFor(s))
      for (float f : {0.3f, 0.6f}) {
        // A ClampForever clip gets its time doubled, to show it under way and then at rest. With a
        // length of 2 s it is taken at 1.2 s and at 2.4 s, past its end; other clips are taken at
        // 0.6 s and 1.2 s.
        Pose(*model.animation, clip->name, clip->length * f * (clip->wrapMode == engine::WrapMode::ClampForever ? 2 : 1));
        // Wider than the 1.1 used above, because the box was measured before the clip moved the
        // limbs.
        clips.push_back(preview::Render(root, {120, 15, b.across() * 1.32f, b.centre(), 200}).image);
      }
    const std::string name(content::SpeciesName(s));
    ok &= Write(preview::Grid(sides, 4), dir / (name + ".png"));
    ok &= Write(preview::Grid(clips, 6), dir / (name + "_clips.png"));
  }
  // Write stands before ok, so an earlier failure can't short-circuit the sheet away.
  return Write(preview::Grid(sheet, 4), dir / "animals.png") && ok;
}

bool Rifles(testsupport::HeadlessEngine& headless, const std::filesystem::path& dir) {
  std::vector<Texture> views;
  for (int n = 1; n <= content::kRifleCount; ++n) {
    GameObject& root = headless->CreateObject("Rifle" + std::to_string(n));
    content::BuildRifle(root, n, {false, false});
    // One view of the whole length and one closer; at four columns, each row holds two rifles.
    views.push_back(preview::Render(root, {-90, 0, 1.5f, {0, 0, 0.3f}, 360}).image);
    views.push_back(preview::Render(root, {-60, 10, 0.8f, {0, 0, 0.0f}, 360}).image);
  }
  bool ok = Write(preview::Grid(views, 4), dir / "rifles.png");
  views.clear();
  for (int n : {1, 3, 4}) {
    GameObject& root = headless->CreateObject("Rifle" + std::to_string(n));
    content::RifleModel rifle = content::BuildRifle(root, n);
    for (auto [clip, f] : {std::pair{"Idle", 0.0f}, {"Bolt", 0.35f}, {"Reload", 0.45f}}) {
      // The time is a share of the clip's own length: a 2 s Bolt is shown at 0.7 s. Rifles 1, 3
      // and 4 must each have all three clips.
      Pose(*rifle.animation, clip, rifle.animation->GetClip(clip)->length * f);
      views.push_back(preview::Render(root, {150, 20, 1.2f, {0, -0.1f, 0.1f}, 300}).image);
    }
  }
  return Write(preview::Grid(views, 3), dir / "rifle_clips.png") && ok;
}

bool Scenery(testsupport::HeadlessEngine& headless, const std::filesystem::path& dir) {
  std::vector<engine::MeshPtr> meshes;
  for (int v = 0; v < content::kPineVariants; ++v) {
    meshes.push_back(content::PineTreeMesh(v));
    meshes.push_back(content::PineTreeMesh(v, true));
  }
  for (int v = 0; v < content::kBroadleafVariants; ++v) meshes.push_back(content::BroadleafTreeMesh(v));
  for (int v = 0; v < content::kBushVariants; ++v) meshes.push_back(content::BushMesh(v));
  for (int v = 0; v < content::kRockVariants; ++v) meshes.push_back(content::RockMesh(v));
  meshes.push_back(content::HuntingStandMesh());
  meshes.push_back(content::FenceSectionMesh());
  std::vector<Texture> views;
  for (const auto& mesh : meshes) {
    GameObject& o = headless->CreateObject("scenery");
    content::AttachMesh(o, mesh);
    // The floor of 1 m keeps small things looking small: a 0.4 m rock gets a 1.1 m view and fills
    // about a third of it. Depth along z is not counted.
    const float across = std::max({mesh->boundsMax.x - mesh->boundsMin.x, mesh->boundsMax.y - mesh->boundsMin.y, 1.0f}) * 1.1f;
    views.push_back(preview::Render(o, {140, 15, across, (mesh->boundsMin + mesh->boundsMax) * 0.5f, 220}).image);
  }
  return Write(preview::Grid(views, 6), dir / "scenery.png");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  std::error_code error;
  std::filesystem::create_directories(dir, error);
  if (error) {
    std::fprintf(stderr, "cannot make %s: %s\n", dir.c_str(), error.message().c_str());
    return 1;
  }
  testsupport::HeadlessEngine headless;
  // A single & runs all three, so one failure doesn't cost the other pictures. It fixes no order
  // between them, so none may rely on another having run.
  const bool ok = Animals(headless, dir) & Rifles(headless, dir) & Scenery(headless, dir);
  return ok ? 0 : 1;
}
