// The least memory a hunt in the window can take on this machine's GL: the game's own window, GL
// context and sound device, and every shader program and draw state a hunt draws with (so the
// software GL compiles the same shader variants), drawn with stand-ins of a few triangles and
// pictures of a few texels. It holds none of the game's data: no scene, models, sounds or art.
//   hunter_window_floor [SECONDS [MARK [TRIANGLES]]]    default 8 s; 1024 x 768 at 60 frames a
// second, like the game. MARK is ignored: the memory script tells its run apart by it. TRIANGLES
// (default 0) adds a field of that many small triangles over the ground in view, in one of the
// hunt's draw states, to see what the GL's own memory does with a hunt's load of triangles.
// scripts/window-memory floor (or floor:TRIANGLES) measures it the way it measures a hunt.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "device/WindowDevice.h"
#include "platform/Engine.h"
#include "platform/core/Log.h"
#include "platform/gui/Gui.h"
#include "platform/physics/Terrain.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/PartsRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/TerrainRenderer.h"
#include "platform/store/PrefsDatabase.h"

namespace {

using engine::Color;
using engine::Vector3;

// The layer only the rifle's camera draws, as in a hunt.
constexpr int kRifleLayer = 8;

// A unit box of 12 triangles, wound clockwise seen from outside.
engine::MeshPtr Box() {
  auto mesh = std::make_shared<engine::Mesh>();
  mesh->name = "floor/box";
  const Vector3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (const Vector3& n : normals) {
    // Two axes across the face, so that (u, v, n) turns the same way on every face.
    const Vector3 u = n.y != 0 ? Vector3{n.y, 0, 0} : Vector3{0, 1, 0};
    const Vector3 v{n.y * u.z - n.z * u.y, n.z * u.x - n.x * u.z, n.x * u.y - n.y * u.x};
    const auto base = std::uint32_t(mesh->vertices.size());
    for (int i = 0; i < 4; ++i) {
      const float a = (i == 1 || i == 2) ? 0.5f : -0.5f, b = i >= 2 ? 0.5f : -0.5f;
      engine::MeshVertex vertex;
      vertex.position = n * 0.5f + u * a + v * b;
      vertex.normal = n;
      vertex.uv = {a + 0.5f, b + 0.5f};
      mesh->vertices.push_back(vertex);
    }
    for (std::uint32_t i : {0u, 2u, 1u, 0u, 3u, 2u}) mesh->indices.push_back(base + i);
  }
  mesh->RecalculateBounds();
  return mesh;
}

// A picture of a few texels: a power of two wide and tiling (the ground's detail, the clouds) or
// not (the screens' pictures), as the hunt's are.
std::unique_ptr<engine::Texture> Picture(std::string name, int width, int height, bool tiles) {
  auto t = std::make_unique<engine::Texture>(std::move(name), width, height);
  for (std::size_t i = 0; i < t->rgba.size(); ++i) t->rgba[i] = std::uint8_t(i % 4 == 3 ? 255 : 40 + (i * 37) % 180);
  t->tiles = tiles;
  return t;
}

// About `triangles` triangles in a grid on the ground from 2 to 42 m ahead, 40 m wide. Like the
// game's meshes it can be made again, so the GL holds its only copy.
engine::Mesh FieldGeometry(int triangles) {
  engine::Mesh field;
  engine::Mesh* mesh = &field;
  mesh->name = "floor/field";
  const int cells = std::max(1, int(std::sqrt(double(triangles) / 2)));
  const float step = 40.0f / float(cells);
  for (int j = 0; j <= cells; ++j)
    for (int i = 0; i <= cells; ++i) {
      engine::MeshVertex v;
      v.position = {-20 + step * float(i), 0.05f, 2 + step * float(j)};
      v.uv = {float(i) / float(cells), float(j) / float(cells)};
      mesh->vertices.push_back(v);
    }
  const auto at = [cells](int i, int j) { return std::uint32_t(j * (cells + 1) + i); };
  for (int j = 0; j < cells; ++j)
    for (int i = 0; i < cells; ++i)
      for (std::uint32_t k : {at(i, j), at(i, j + 1), at(i + 1, j + 1), at(i, j), at(i + 1, j + 1), at(i + 1, j)})
        mesh->indices.push_back(k);
  mesh->RecalculateBounds();
  return field;
}

class FieldSource final : public engine::MeshSource {
 public:
  explicit FieldSource(int triangles) : triangles_(triangles) {}
  engine::Mesh Make() const override { return FieldGeometry(triangles_); }

 private:
  int triangles_;
};

engine::MeshPtr Field(int triangles) {
  auto mesh = std::make_shared<engine::Mesh>(FieldGeometry(triangles));
  mesh->source = std::make_shared<FieldSource>(triangles);
  return mesh;
}

engine::MaterialPtr Lit(Color colour) {
  auto m = std::make_shared<engine::Material>();
  m->color = colour;
  return m;
}

// What the hunt's screens draw over the world: a picture and a line of text.
class FloorScreen : public engine::Component {
 public:
  const engine::Texture* picture = nullptr;
  void OnGUI() override {
    engine::GUI::DrawTexture({24, 24, 90, 60}, picture);
    engine::GUI::Label({24, 100, 300, 40}, "00:59  2 / 2");
  }
};

void BuildFixture(engine::Engine& engine, const engine::Texture& tiling, const engine::Texture& screenPicture,
                  int triangles) {
  engine::RenderSettings& rs = engine.renderSettings();
  auto sky = std::make_shared<engine::Material>();
  sky->shader = engine::ShaderKind::Skybox;
  sky->texture = &tiling;
  sky->SetFloat("_Clouds", 0.3f);
  sky->SetFloat("_Stars", 1.0f);
  rs.skybox = sky;

  engine::GameObject& sun = engine.CreateObject("sun");
  sun.transform().setEulerAngles({50, 30, 0});
  auto& light = sun.AddComponent<engine::Light>();
  light.type = engine::LightType::Directional;
  light.shadows = true;

  engine::GameObject& ground = engine.CreateObject("ground");
  ground.transform().setPosition({-100, 0, -100});
  ground.AddComponent<engine::Terrain>().SetHeights(9, 200, 200, std::vector<float>(81, 0.0f));
  ground.AddComponent<engine::TerrainRenderer>().detail = &tiling;

  const engine::MeshPtr box = Box();
  auto place = [&](Vector3 at, engine::MaterialPtr material, int layer = 0) -> engine::MeshRenderer& {
    engine::GameObject& obj = engine.CreateObject("stand-in");
    obj.setLayer(layer);
    obj.transform().setPosition(at);
    auto& r = obj.AddComponent<engine::MeshRenderer>();
    r.mesh = box;
    r.material = std::move(material);
    return r;
  };
  // An animal: a model of parts drawn as one mesh (here one part), beyond the sun's shadow map
  // with its blob shadow, as a hunt's animals stand at first.
  {
    engine::GameObject& animal = engine.CreateObject("animal");
    animal.transform().setPosition({3, 0.5f, 90});
    engine::GameObject& body = engine.CreateObject("body", &animal.transform());
    auto model = std::make_shared<engine::Mesh>(*box);
    model->name = "floor/animal";
    model->id = engine::Mesh::NextId();
    model->vertexParts.assign(model->vertices.size(), 0);
    model->partBounds = {{model->boundsMin, model->boundsMax}};
    auto& drawn = animal.AddComponent<engine::PartsRenderer>();
    drawn.mesh = model;
    drawn.material = Lit({0.5f, 0.4f, 0.3f, 1});
    drawn.parts.emplace_back(&body.transform());
    drawn.shadowPart = 0;
  }
  // A tree in the sun's shadow map.
  place({-1, 0.5f, 7}, Lit({0.4f, 0.3f, 0.2f, 1})).castShadow = true;
  // Ground cover that fades out with distance.
  auto cover = Lit({0.3f, 0.5f, 0.2f, 1});
  cover->SetFloat("_FadeStart", 20);
  cover->SetFloat("_FadeEnd", 30);
  place({-1.5f, 0.5f, 5}, cover);
  // Glossy water, seen through.
  auto water = Lit({0.2f, 0.3f, 0.4f, 0.6f});
  water->shader = engine::ShaderKind::Water;
  water->transparent = true;
  place({1.5f, 0.1f, 5}, water);

  engine::GameObject& view = engine.CreateObject("view");
  view.transform().setPosition({0, 1.7f, 0});
  view.transform().setEulerAngles({10, 0, 0});
  auto& cam = view.AddComponent<engine::Camera>();
  cam.cullingMask = ~(1u << kRifleLayer);
  // The rifle: its own camera laid over the view, a glossy surface.
  engine::GameObject& rifleView = engine.CreateObject("rifle view");
  rifleView.transform().setPosition({0, 1.7f, 0});
  auto& rifleCam = rifleView.AddComponent<engine::Camera>();
  rifleCam.depth = 1;
  rifleCam.clearFlags = engine::CameraClearFlags::Depth;
  rifleCam.cullingMask = 1u << kRifleLayer;
  rifleCam.nearClipPlane = 0.05f;
  auto rifle = Lit({0.3f, 0.3f, 0.3f, 1});
  rifle->SetFloat("_Glossiness", 0.6f);
  place({0.2f, 1.5f, 0.8f}, rifle, kRifleLayer);

  // Particles without a picture (dust, a shot's smoke).
  engine::GameObject& dust = engine.CreateObject("dust");
  dust.transform().setPosition({0.5f, 1, 4});
  auto& emitter = dust.AddComponent<engine::ParticleEmitter>();
  emitter.minEnergy = emitter.maxEnergy = 1e6f;
  emitter.emit = false;
  emitter.ellipsoid = {0.3f, 0.3f, 0.3f};
  emitter.Emit(8);

  engine.CreateObject("screen").AddComponent<FloorScreen>().picture = &screenPicture;

  if (triangles > 0) {
    auto& field = engine.CreateObject("field").AddComponent<engine::MeshRenderer>();
    field.mesh = Field(triangles);
    field.material = Lit({0.3f, 0.45f, 0.2f, 1});
  }
}

}  // namespace

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? std::atof(argv[1]) : 8.0;
  const int triangles = argc > 3 ? std::atoi(argv[3]) : 0;
  engine::Log::Init();
  auto device = device::WindowDevice::Open({1024, 768, false});
  if (!device) {
    std::fprintf(stderr, "hunter_window_floor: no window could be opened\n");
    return 1;
  }
  engine::EngineOptions options;
  options.headless = false;
  engine::Engine engine(std::move(device), engine::PrefsDatabase::OpenInMemory(), options);
  const auto tiling = Picture("floor/tiling", 8, 8, true);
  const auto screenPicture = Picture("floor/picture", 6, 5, false);
  BuildFixture(engine, *tiling, *screenPicture, triangles);
  // The game holds its frames to 60 a second; so does the stand-in.
  engine.RunFrames(int(seconds * 60));
  return 0;
}
