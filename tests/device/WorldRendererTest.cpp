// The world pass in SDL's offscreen driver (EGL on Mesa): small fixture scenes in, pixels out, with
// the engine's own camera maths as the judge of where things must appear.
#include "device/WorldRenderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>

#include "content/AnimalModels.h"
#include "content/ModelParts.h"
#include "content/Primitives.h"
#include "content/WorldTextures.h"
#include "device/Screenshot.h"
#include "device/WindowDevice.h"
#include "device/WorldGather.h"
#include "device/WorldMeshCache.h"
#include "device/GlObjects.h"
#include "platform/animation/Animation.h"
#include "platform/render/Camera.h"
#include "platform/Engine.h"
#include "platform/render/ImageEffect.h"
#include "platform/render/Light.h"
#include "platform/core/Log.h"
#include "platform/render/MeshInstances.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/PartsRenderer.h"
#include "platform/store/PrefsDatabase.h"
#include "platform/render/RenderSettings.h"
#include "platform/physics/Terrain.h"
#include "platform/render/TerrainRenderer.h"

namespace device {
namespace {

using engine::Camera;
using engine::CameraClearFlags;
using engine::Color;
using engine::GameObject;
using engine::Material;
using engine::ShaderKind;
using engine::Vector3;

constexpr int kWidth = 200, kHeight = 150;

struct Rgb {
  float r = 0, g = 0, b = 0;  // 0..255
  float luminance() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
};

struct Picture {
  RgbaImage image;
  // Top-left origin, like the screenshot files.
  Rgb at(int x, int y) const {
    x = std::clamp(x, 0, image.width - 1);
    y = std::clamp(y, 0, image.height - 1);
    const std::uint8_t* p = &image.pixels[(std::size_t(y) * std::size_t(image.width) + std::size_t(x)) * 4];
    return {float(p[0]), float(p[1]), float(p[2])};
  }
  // The mean of a small square around a point.
  Rgb around(int x, int y, int r = 1) const {
    Rgb sum;
    int n = 0;
    for (int dy = -r; dy <= r; ++dy)
      for (int dx = -r; dx <= r; ++dx, ++n) {
        Rgb c = at(x + dx, y + dy);
        sum.r += c.r, sum.g += c.g, sum.b += c.b;
      }
    return {sum.r / float(n), sum.g / float(n), sum.b / float(n)};
  }
};

bool Near(const Rgb& c, const Color& want, float tolerance = 12) {
  return std::fabs(c.r - want.r * 255) <= tolerance && std::fabs(c.g - want.g * 255) <= tolerance &&
         std::fabs(c.b - want.b * 255) <= tolerance;
}

std::string Str(const Rgb& c) {
  return "(" + std::to_string(int(c.r)) + "," + std::to_string(int(c.g)) + "," + std::to_string(int(c.b)) + ")";
}

class WorldRendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::Init();
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("ALSOFT_DRIVERS", "null", 0);
    if (!OpenWindow()) GTEST_SKIP() << "no GL 3.3 core context in SDL's offscreen driver here";
    cube_ = std::make_shared<engine::Mesh>(CubeGeometry());
  }
  // A window, its GL context and an engine drawing into it, made anew.
  bool OpenWindow() {
    engine_.reset();
    auto device = WindowDevice::Open({kWidth, kHeight, false, false});
    if (!device) return false;
    window_ = device.get();
    engine::EngineOptions options;
    options.headless = false;
    engine_ = std::make_unique<engine::Engine>(std::move(device), engine::PrefsDatabase::OpenInMemory(), options);
    return true;
  }
  static engine::Mesh CubeGeometry() {
    content::MeshBuilder b("cube");
    b.Box({1, 1, 1});
    return b.Build();
  }
  void TearDown() override { engine_.reset(); }

  Picture Draw() {
    window_->RenderWorld(*engine_);
    return {ReadFramebuffer(kWidth, kHeight)};
  }

  static engine::MaterialPtr MakeMaterial(Color colour, ShaderKind shader = ShaderKind::Unlit) {
    auto m = std::make_shared<Material>();
    m->shader = shader;
    m->color = colour;
    return m;
  }

  GameObject& Cube(Vector3 at, engine::MaterialPtr material, float size = 1, int layer = 0) {
    GameObject& obj = engine_->CreateObject("cube");
    obj.setLayer(layer);
    obj.transform().setPosition(at);
    obj.transform().setLocalScale(Vector3::one() * size);
    auto& r = obj.AddComponent<engine::MeshRenderer>();
    r.mesh = cube_;
    r.material = std::move(material);
    return obj;
  }

  Camera& MakeCamera(Vector3 at, Vector3 euler, CameraClearFlags clear = CameraClearFlags::SolidColor,
                     Color background = Color::black()) {
    GameObject& obj = engine_->CreateObject("camera");
    obj.transform().setPosition(at);
    obj.transform().setEulerAngles(euler);
    auto& cam = obj.AddComponent<Camera>();
    cam.clearFlags = clear;
    cam.backgroundColor = background;
    return cam;
  }

  // A flat square of ground `size` metres across, centred on the world's origin.
  engine::TerrainRenderer& FlatGround(float size) {
    GameObject& land = engine_->CreateObject("ground");
    land.transform().setPosition({-size / 2, 0, -size / 2});
    land.AddComponent<engine::Terrain>().SetHeights(9, size, size, std::vector<float>(81, 0.0f));
    return land.AddComponent<engine::TerrainRenderer>();
  }

  // Where the engine's maths puts a world point, in picture pixels from the top left.
  static std::pair<float, float> OnPicture(const Camera& cam, Vector3 world) {
    Vector3 s = cam.WorldToScreenPoint(world);
    return {s.x, float(kHeight) - s.y};
  }

  engine::RenderSettings& settings() { return engine_->renderSettings(); }

  WindowDevice* window_ = nullptr;
  std::unique_ptr<engine::Engine> engine_;
  engine::MeshPtr cube_;
};

// A cube that its own code can make again, counting how often it is made.
class CubeSource final : public engine::MeshSource {
 public:
  mutable int made = 0;
  engine::Mesh Make() const override {
    ++made;
    content::MeshBuilder b("cube");
    b.Box({1, 1, 1});
    return b.Build();
  }
};

// The centre of the pixels of one colour.
std::optional<std::pair<float, float>> Centroid(const Picture& p, const Color& colour) {
  double sx = 0, sy = 0;
  int n = 0;
  for (int y = 0; y < p.image.height; ++y)
    for (int x = 0; x < p.image.width; ++x)
      if (Near(p.at(x, y), colour, 30)) sx += x + 0.5, sy += y + 0.5, ++n;
  if (n < 4) return std::nullopt;
  return std::pair{float(sx / n), float(sy / n)};
}

TEST_F(WorldRendererTest, ThingsAppearWhereTheCameraMathsPutsThem) {
  struct Case {
    const char* name;
    Vector3 cameraEuler;
    Vector3 object;
  };
  const Case cases[] = {
      {"ahead, up and to the right", {0, 0, 0}, {1.5f, 1.0f, 8}},
      {"ahead, down and to the left", {0, 0, 0}, {-2, -0.8f, 6}},
      {"camera turned to +x", {0, 90, 0}, {8, 0.6f, -1.5f}},
      {"camera pitched down", {25, 0, 0}, {0.8f, -2.5f, 6}},
      {"camera rolled", {0, -30, 15}, {-3, 1.2f, 6}},
  };
  Camera& cam = MakeCamera({0, 0, 0}, {});
  const Color red{1, 0, 0, 1};
  GameObject& cube = Cube({}, MakeMaterial(red), 0.4f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    cam.transform().setEulerAngles(c.cameraEuler);
    cube.transform().setPosition(c.object);
    const auto want = OnPicture(cam, c.object);
    const auto got = Centroid(Draw(), red);
    ASSERT_TRUE(got) << "the cube is not on the picture";
    EXPECT_NEAR(got->first, want.first, 1.5f);
    EXPECT_NEAR(got->second, want.second, 1.5f);
  }
}

TEST_F(WorldRendererTest, AMeshThatCanBeMadeAgainIsHeldByTheGlAloneAndDrawnTheSameInANewContext) {
  auto source = std::make_shared<CubeSource>();
  auto mesh = std::make_shared<engine::Mesh>(source->Make());
  mesh->source = source;
  source->made = 0;
  const std::size_t indices = mesh->indices.size();
  const Color red{1, 0, 0, 1};
  auto scene = [&] {
    MakeCamera({0, 0, 0}, {});
    GameObject& obj = Cube({0.5f, 0.3f, 5}, MakeMaterial(red), 0.8f);
    obj.GetComponent<engine::MeshRenderer>()->mesh = mesh;
    // One without a source beside it keeps its own copy.
    Cube({-1.5f, 0, 6}, MakeMaterial(Color{0, 0, 1, 1}), 0.8f);
    return &obj;
  };
  GameObject* obj = scene();
  const Picture first = Draw();
  ASSERT_TRUE(Centroid(first, red)) << "drawn";
  EXPECT_TRUE(mesh->vertices.empty() && mesh->indices.empty()) << "its triangles are the GL's alone once uploaded";
  EXPECT_EQ(mesh->indexCount(), indices);
  EXPECT_FALSE(cube_->vertices.empty()) << "a mesh that cannot be made again keeps them";

  // Out of sight far longer than unused GL copies are kept: drawn again without being made again.
  obj->SetActive(false);
  for (int i = 0; i < 700; ++i) window_->RenderWorld(*engine_);
  obj->SetActive(true);
  EXPECT_EQ(Draw().image.pixels, first.image.pixels);
  EXPECT_EQ(source->made, 0);

  // A GL context made anew has none of the old copies: the mesh is made again, once, and looks the same.
  ASSERT_TRUE(OpenWindow());
  scene();
  EXPECT_EQ(Draw().image.pixels, first.image.pixels);
  EXPECT_EQ(source->made, 1);
  EXPECT_TRUE(mesh->vertices.empty()) << "given back again after the new upload";
}

TEST_F(WorldRendererTest, TheGlCopyOfAMeshHeldOnlyThereGoesWithTheMeshAndOthersWhenUnused) {
  GlBuffer instances = MakeBuffer();
  WorldMeshCache cache(instances.get());
  auto source = std::make_shared<CubeSource>();
  auto held = std::make_shared<engine::Mesh>(source->Make());
  held->source = source;
  source.reset();
  engine::Mesh own = CubeGeometry();
  cache.Get(*held);
  cache.Get(own);
  for (int i = 0; i < 3; ++i) cache.EndFrame(0);
  EXPECT_EQ(cache.size(), 1u) << "the unused one of its own went; the GL's only copy stays";
  held.reset();
  cache.EndFrame(0);
  EXPECT_EQ(cache.size(), 0u) << "gone with its mesh";
}

TEST_F(WorldRendererTest, TerrainSectionsAndTheirStandInsAreMadeAgainFromTheirTerrainWhileItLives) {
  GameObject& land = engine_->CreateObject("ground");
  land.transform().setPosition({-20, 0, -20});
  std::vector<float> heights(81);
  for (std::size_t i = 0; i < heights.size(); ++i) heights[i] = float(i % 7) * 0.3f;
  land.AddComponent<engine::Terrain>().SetHeights(9, 40, 40, heights);
  land.AddComponent<engine::TerrainRenderer>();
  WorldGather gather;
  gather.Collect(*engine_);
  auto same = [](const engine::Mesh& a, const engine::Mesh& b) {
    if (a.vertices.size() != b.vertices.size() || a.indices != b.indices) return false;
    for (std::size_t i = 0; i < a.vertices.size(); ++i)
      if (!(a.vertices[i].position == b.vertices[i].position && a.vertices[i].color == b.vertices[i].color)) return false;
    return true;
  };
  std::vector<const engine::Mesh*> sections;
  for (auto& [key, batch] : gather.batches())
    if (batch.ground) sections.push_back(batch.mesh);
  ASSERT_FALSE(sections.empty());
  for (const engine::Mesh* section : sections) {
    ASSERT_TRUE(section->source && section->lowDetail && section->lowDetail->source);
    EXPECT_TRUE(same(section->source->Make(), *section));
    EXPECT_TRUE(same(section->lowDetail->source->Make(), *section->lowDetail));
  }
  engine::Destroy(&land);
  engine_->RunFrames(1);
  EXPECT_TRUE(sections.front()->source->Make().empty()) << "nothing to make once the terrain is gone";
}

TEST_F(WorldRendererTest, FrontsAreDrawnAndBacksOnlyForDoubleSidedMaterials) {
  struct Case {
    const char* name;
    Vector3 scale;
    bool doubleSided;
    bool cameraInside;
    bool seen;
  };
  const Case cases[] = {
      {"outside", {1, 1, 1}, false, false, true},
      {"outside, mirrored in x", {-1, 1, 1}, false, false, true},
      {"outside, mirrored in x and z", {-1, 1, -1}, false, false, true},
      {"inside: only back faces face the camera", {1, 1, 1}, false, true, false},
      {"inside, mirrored", {-1, 1, 1}, false, true, false},
      {"inside, double-sided", {1, 1, 1}, true, true, true},
  };
  const Color blue{0, 0, 1, 1}, red{1, 0, 0, 1};
  MakeCamera({0, 0, 0}, {}, CameraClearFlags::SolidColor, blue);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::MaterialPtr m = MakeMaterial(red);
    m->doubleSided = c.doubleSided;
    GameObject& cube = Cube(c.cameraInside ? Vector3{0, 0, 0} : Vector3{0, 0, 6}, m, 4);
    cube.transform().setLocalScale(Vector3::Scale(c.scale, {4, 4, 4}));
    const Rgb centre = Draw().around(kWidth / 2, kHeight / 2);
    EXPECT_TRUE(Near(centre, c.seen ? red : blue)) << Str(centre);
    engine_->DestroyComponent(*cube.GetComponent<engine::MeshRenderer>());
  }
}

TEST_F(WorldRendererTest, TheSunLightsTheFacesTurnedToItAndWithoutItOnlyAmbientLightRemains) {
  settings().ambientLight = Color::black();
  Camera& cam = MakeCamera({-3, 0.2f, -3}, {});
  cam.transform().LookAt(Vector3{0, 0, 0});
  Cube({0, 0, 0}, MakeMaterial(Color::white(), ShaderKind::Lit), 1);
  GameObject& sun = engine_->CreateObject("sun");
  sun.transform().setEulerAngles({0, 90, 0});  // shining along +x, onto the cube's -x face
  auto& light = sun.AddComponent<engine::Light>();
  light.color = {0.8f, 0.8f, 0.8f, 1};

  auto faces = [&] {
    Picture p = Draw();
    auto [ax, ay] = OnPicture(cam, {-0.5f, 0, 0});
    auto [bx, by] = OnPicture(cam, {0, 0, -0.5f});
    return std::pair{p.around(int(ax), int(ay)), p.around(int(bx), int(by))};
  };
  auto [facing, side] = faces();
  EXPECT_GT(facing.luminance(), 180) << Str(facing);
  EXPECT_LT(side.luminance(), facing.luminance() * 0.5f) << Str(side);

  light.setEnabled(false);  // a night with the main light off
  auto [facingDark, sideDark] = faces();
  EXPECT_LT(facingDark.luminance(), 6) << Str(facingDark);
  EXPECT_LT(sideDark.luminance(), 6) << Str(sideDark);

  settings().ambientLight = {0.5f, 0.5f, 0.5f, 1};
  auto [facingAmbient, sideAmbient] = faces();
  EXPECT_GT(facingAmbient.luminance(), 60) << Str(facingAmbient);
  EXPECT_NEAR(facingAmbient.luminance(), sideAmbient.luminance(), 12) << "ambient light has no direction";
}

TEST_F(WorldRendererTest, CamerasDrawByDepthWithTheirClearsAndLayers) {
  constexpr int kRifleLayer = 8;
  const Color blue{0, 0, 1, 1}, green{0, 1, 0, 1}, red{1, 0, 0, 1};
  Camera& view = MakeCamera({0, 0, 0}, {}, CameraClearFlags::SolidColor, blue);
  view.cullingMask = ~(1u << kRifleLayer);
  Camera& rifle = MakeCamera({0, 0, 0}, {}, CameraClearFlags::Depth);
  rifle.depth = 1;
  rifle.cullingMask = 1u << kRifleLayer;
  // The rifle's cube stands behind a nearer one of the world: only its own depth hides it.
  Cube({0, 0, 3}, MakeMaterial(green), 1);
  Cube({0, 0, 6}, MakeMaterial(red), 3, kRifleLayer);

  struct Case {
    const char* name;
    float viewDepth;
    bool viewOn, rifleOn;
    Color centre, corner;
  };
  const Case cases[] = {
      {"the rifle camera over the view", 0, true, true, red, blue},
      {"the view camera after the rifle camera covers it", 2, true, true, green, blue},
      {"the view camera off: nothing clears the colour", 0, false, true, red, Color::black()},
      {"the rifle camera off: its layer is not the view's", 0, true, false, green, blue},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    view.depth = c.viewDepth;
    view.setEnabled(c.viewOn);
    rifle.setEnabled(c.rifleOn);
    Picture p = Draw();
    EXPECT_TRUE(Near(p.around(kWidth / 2, kHeight / 2), c.centre)) << Str(p.around(kWidth / 2, kHeight / 2));
    EXPECT_TRUE(Near(p.around(4, 4), c.corner)) << Str(p.around(4, 4));
  }

  // With no camera at all the device shows its backdrop, not a black or stale picture.
  view.setEnabled(false);
  rifle.setEnabled(false);
  Picture none = Draw();
  EXPECT_EQ(window_->worldDrawCalls(), 0);
  EXPECT_GT(none.around(kWidth / 2, kHeight / 2).luminance(), 100);
}

// The rifle's camera over the view is drawn first in a sliver of the depth range so the land
// behind it is never shaded; the picture must still be the one the cameras draw in turn.
TEST_F(WorldRendererTest, ARifleLaidOverTheViewLooksAsIfDrawnAfterIt) {
  constexpr int kRifleLayer = 8;
  GameObject& sun = engine_->CreateObject("sun");
  auto& light = sun.AddComponent<engine::Light>();
  light.type = engine::LightType::Directional;
  light.intensity = 1;
  settings().skybox = MakeMaterial(Color::white(), ShaderKind::Skybox);
  Camera& view = MakeCamera({0, 0, 0}, {}, CameraClearFlags::Skybox);
  view.cullingMask = ~(1u << kRifleLayer);
  Camera& rifle = MakeCamera({0, 0, 0}, {}, CameraClearFlags::Depth);
  rifle.depth = 1;
  rifle.farClipPlane = 10;
  rifle.cullingMask = 1u << kRifleLayer;
  // The land: a grey wall, and a see-through blue pane nearer than the rifle's parts.
  Cube({0, 0, 30}, MakeMaterial({0.4f, 0.4f, 0.4f, 1}), 40);
  auto pane = MakeMaterial({0, 0, 1, 0.5f});
  pane->transparent = true;
  Cube({0, 0, 1.5f}, pane, 0.3f);
  // The rifle: a solid red block behind the pane, and a see-through white one beside it.
  Cube({0, 0, 6}, MakeMaterial({1, 0, 0, 1}), 1, kRifleLayer);
  auto glass = MakeMaterial({1, 1, 1, 0.5f});
  glass->transparent = true;
  Cube({0.9f, 0, 4}, glass, 0.6f, kRifleLayer);
  const auto [gx, gy] = OnPicture(view, {0.9f, 0, 3.7f});

  struct Case {
    const char* name;
    float sunYaw;  // 180: low ahead, shining back at the camera (glare); 0: behind it
  };
  for (const Case& c : {Case{"facing the sun", 180}, Case{"the sun behind", 0}}) {
    SCOPED_TRACE(c.name);
    sun.transform().setEulerAngles({-5, c.sunYaw, 0});
    rifle.setEnabled(false);
    const Picture land = Draw();
    rifle.setEnabled(true);
    const Picture p = Draw();
    // Neither the glare nor the land's nearer pane shows on the rifle.
    const Rgb centre = p.around(kWidth / 2, kHeight / 2);
    EXPECT_TRUE(Near(centre, {1, 0, 0, 1}, 8)) << Str(centre) << " over the land's " << Str(land.around(kWidth / 2, kHeight / 2));
    // The rifle's glass blends over the land as it was drawn, glare and all.
    const Rgb under = land.around(int(gx), int(gy)), seen = p.around(int(gx), int(gy));
    const Color blended{(0.5f * 255 + 0.5f * under.r) / 255, (0.5f * 255 + 0.5f * under.g) / 255,
                        (0.5f * 255 + 0.5f * under.b) / 255, 1};
    EXPECT_TRUE(Near(seen, blended, 8)) << Str(seen) << " over the land's " << Str(under);
  }
}

TEST_F(WorldRendererTest, FogTurnsFarThingsToItsColourAndLeavesNearOnesAlone) {
  const Color white = Color::white(), fogColour{0.2f, 0.4f, 0.9f, 1};
  Camera& cam = MakeCamera({0, 0, 0}, {});
  cam.farClipPlane = 500;
  Cube({-1, 0, 4}, MakeMaterial(white), 0.5f);
  Cube({30, 0, 120}, MakeMaterial(white), 20);
  settings().fogColor = fogColour;
  settings().fogDensity = 0.02f;
  auto nearAndFar = [&] {
    Picture p = Draw();
    auto [nx, ny] = OnPicture(cam, {-1, 0, 4});
    auto [fx, fy] = OnPicture(cam, {30, 0, 110});
    return std::pair{p.around(int(nx), int(ny)), p.around(int(fx), int(fy))};
  };
  settings().fog = false;
  auto [nearClear, farClear] = nearAndFar();
  EXPECT_TRUE(Near(nearClear, white)) << Str(nearClear);
  EXPECT_TRUE(Near(farClear, white)) << Str(farClear);
  settings().fog = true;
  auto [nearFog, farFog] = nearAndFar();
  EXPECT_TRUE(Near(nearFog, white, 8)) << Str(nearFog);
  EXPECT_TRUE(Near(farFog, fogColour, 8)) << Str(farFog);
}

TEST_F(WorldRendererTest, TheSkyShowsItsColoursScaledByItsTint) {
  Camera& cam = MakeCamera({0, 0, 0}, {-89, 0, 0}, CameraClearFlags::Skybox);  // straight up
  auto sky = std::make_shared<Material>();
  sky->shader = ShaderKind::Skybox;
  sky->SetColor("_SkyTop", {0.1f, 0.2f, 0.8f, 1});
  sky->SetColor("_SkyHorizon", {0.8f, 0.7f, 0.6f, 1});
  settings().skybox = sky;
  auto centre = [&] { return Draw().around(kWidth / 2, kHeight / 2, 2); };

  EXPECT_TRUE(Near(centre(), {0.1f, 0.2f, 0.8f, 1})) << "no tint: as painted " << Str(centre());
  sky->SetColor("_Tint", {0.5f, 0.5f, 0.5f, 1});
  EXPECT_TRUE(Near(centre(), {0.1f, 0.2f, 0.8f, 1})) << "mid grey: as painted " << Str(centre());
  sky->SetColor("_Tint", {0.25f, 0.25f, 0.25f, 1});
  EXPECT_TRUE(Near(centre(), {0.05f, 0.1f, 0.4f, 1})) << "darker grey: darker " << Str(centre());
  sky->SetColor("_Tint", {0, 0, 0, 1});
  EXPECT_TRUE(Near(centre(), Color::black(), 3)) << "black: the fade's dark end " << Str(centre());

  sky->SetColor("_Tint", {0.5f, 0.5f, 0.5f, 1});
  cam.transform().setEulerAngles({0, 0, 0});  // the horizon across the middle
  EXPECT_TRUE(Near(centre(), {0.8f, 0.7f, 0.6f, 1})) << "the horizon " << Str(centre());
  settings().fog = true;
  settings().fogColor = {0.3f, 0.9f, 0.3f, 1};
  EXPECT_TRUE(Near(centre(), {0.3f, 0.9f, 0.3f, 1})) << "the horizon melts into the fog " << Str(centre());
  settings().fog = false;

  // A night sky: black, with a sprinkling of stars.
  cam.transform().setEulerAngles({-60, 0, 0});
  sky->SetColor("_SkyTop", Color::black());
  sky->SetColor("_SkyHorizon", Color::black());
  sky->SetFloat("_Stars", 1);
  Picture night = Draw();
  int stars = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) stars += night.at(x, y).luminance() > 60;
  EXPECT_GT(stars, 3);
  EXPECT_LT(stars, kWidth * kHeight / 50);
}

TEST_F(WorldRendererTest, NightVisionIsGreenAndFollowsTheLight) {
  Camera& view = MakeCamera({0, 0, 0}, {});
  Cube({-1.5f, 0, 5}, MakeMaterial({0.9f, 0.3f, 0.3f, 1}), 1.5f);  // bright, reddish
  Cube({1.5f, 0, 5}, MakeMaterial({0.15f, 0.15f, 0.3f, 1}), 1.5f);  // dark, bluish
  auto sample = [&](Picture& p, Vector3 at) {
    auto [x, y] = OnPicture(view, at);
    return p.around(int(x), int(y), 2);
  };
  Picture plain = Draw();
  const int plainCalls = window_->worldDrawCalls();

  auto& goggles = view.gameObject().AddComponent<engine::ImageEffect>();
  goggles.shaderName = "Image Effects/Night Vision";
  goggles.colors["lum"] = {1, 1, 1, 1};
  goggles.SetFloat("noiseFactor", 0.005f);
  goggles.SetFloat("time", 0.3f);
  Picture green = Draw();
  const Rgb bright = sample(green, {-1.5f, 0, 5}), dark = sample(green, {1.5f, 0, 5});
  for (const Rgb& c : {bright, dark}) {
    EXPECT_GT(c.g, 3 * c.r) << Str(c);
    EXPECT_GT(c.g, 3 * c.b) << Str(c);
  }
  EXPECT_GT(bright.g, dark.g + 40) << "brighter things stay brighter through the goggles";
  EXPECT_EQ(window_->worldDrawCalls(), plainCalls + 1) << "one full-screen pass";

  // The rifle camera wears the goggles too: the effect still runs once, over both pictures.
  Camera& rifle = MakeCamera({0, 0, 0}, {}, CameraClearFlags::Depth);
  rifle.depth = 1;
  rifle.cullingMask = 0;
  auto& rifleGoggles = rifle.gameObject().AddComponent<engine::ImageEffect>();
  rifleGoggles.shaderName = goggles.shaderName;
  rifleGoggles.colors = goggles.colors;
  Picture stacked = Draw();
  EXPECT_EQ(window_->worldDrawCalls(), plainCalls + 1);
  const Rgb once = sample(stacked, {-1.5f, 0, 5});
  EXPECT_NEAR(once.g, bright.g, 25) << "not darkened by a second pass";
  engine_->DestroyComponent(rifleGoggles);

  // An effect the device does not know leaves the picture as it was, with one warning.
  goggles.shaderName = "Image Effects/Sepia";
  engine::Log::Clear();
  Picture unknown = Draw();
  Draw();
  const Rgb before = sample(plain, {-1.5f, 0, 5}), after = sample(unknown, {-1.5f, 0, 5});
  EXPECT_NEAR(after.r, before.r, 2);
  EXPECT_NEAR(after.g, before.g, 2);
  EXPECT_EQ(engine::Log::Count("Image Effects/Sepia"), 1u);
}

TEST_F(WorldRendererTest, AnEffectOnAPartOfTheScreenLeavesTheRestAlone) {
  const Color red{1, 0, 0, 1}, white = Color::white();
  Camera& below = MakeCamera({0, 0, 0}, {}, CameraClearFlags::SolidColor, red);
  below.depth = -1;
  Camera& left = MakeCamera({0, 0, 0}, {}, CameraClearFlags::SolidColor, white);
  left.rect = {0, 0, 0.5f, 1};
  auto& goggles = left.gameObject().AddComponent<engine::ImageEffect>();
  goggles.shaderName = "Image Effects/Night Vision";
  Picture p = Draw();
  const Rgb inside = p.around(kWidth / 4, kHeight / 2, 2), outside = p.around(3 * kWidth / 4, kHeight / 2, 2);
  EXPECT_GT(inside.g, 3 * inside.r) << Str(inside);
  EXPECT_TRUE(Near(outside, red)) << "the other camera's part is not put through the goggles " << Str(outside);
}

TEST_F(WorldRendererTest, OneDrawCallPerMeshAndMaterialKind) {
  MakeCamera({0, 0, -12}, {});
  // Three colours of the same kind of material: the colour travels with each instance.
  const Color colours[] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
  for (int i = 0; i < 30; ++i) Cube({float(i % 6) - 2.5f, float(i / 6) - 2.0f, 0}, MakeMaterial(colours[i % 3]), 0.5f);
  Picture p = Draw();
  EXPECT_EQ(window_->worldDrawCalls(), 1);
  EXPECT_TRUE(Centroid(p, colours[0]) && Centroid(p, colours[1]) && Centroid(p, colours[2]));
  // See-through ones are a batch of their own, drawn after the solid ones.
  engine::MaterialPtr glass = MakeMaterial({1, 1, 1, 0.5f});
  glass->transparent = true;
  for (int i = 0; i < 5; ++i) Cube({float(i) - 2, 3.5f, 0}, glass, 0.5f);
  Draw();
  EXPECT_EQ(window_->worldDrawCalls(), 2);
}

// One mesh at many places under a moved and turned object: drawn in one call, lit and placed
// exactly as the same copies made as objects of their own, following its object and new places,
// only those in view drawn, and skipped as a whole out of view.
TEST_F(WorldRendererTest, PlacedCopiesDrawLikeObjectsOfTheirOwnInOneCall) {
  settings().ambientLight = {0.2f, 0.2f, 0.2f, 1};
  Camera& cam = MakeCamera({0, 1, -12}, {5, 0, 0});
  GameObject& sun = engine_->CreateObject("sun");
  sun.transform().setEulerAngles({40, 60, 0});
  sun.AddComponent<engine::Light>().color = {0.8f, 0.8f, 0.8f, 1};
  auto material = MakeMaterial({0.9f, 0.6f, 0.3f, 1}, ShaderKind::Lit);
  std::vector<engine::MeshPlacement> places;
  for (int i = 0; i < 12; ++i)
    places.push_back({{float(i % 4) * 1.6f - 2.4f, float(i / 4) * 1.4f - 1.4f, float(i % 3)},
                      engine::Quaternion::Euler(float(i) * 17, float(i) * 29, 0), 0.5f + 0.08f * float(i)});
  GameObject& patch = engine_->CreateObject("patch");
  patch.transform().setPosition({0.5f, 0.2f, 1});
  patch.transform().setEulerAngles({0, 20, 0});
  auto& placed = patch.AddComponent<engine::MeshInstances>();
  placed.mesh = cube_;
  placed.material = material;
  placed.SetPlacements(places);

  // The same copies as objects of their own under a twin of the patch.
  GameObject& twin = engine_->CreateObject("twin");
  std::vector<GameObject*> copies;
  for (const engine::MeshPlacement& at : places) {
    GameObject& c = engine_->CreateObject("copy");
    c.setLayer(1);
    c.transform().SetParent(&twin.transform(), false);
    c.transform().setLocalPosition(at.position);
    c.transform().setLocalRotation(at.rotation);
    c.transform().setLocalScale(Vector3::one() * at.scale);
    auto& r = c.AddComponent<engine::MeshRenderer>();
    r.mesh = cube_;
    r.material = material;
    copies.push_back(&c);
  }
  // Draws both and compares them; gives the copies drawn from the patch.
  auto alike = [&](const char* when) {
    SCOPED_TRACE(when);
    twin.transform().setPosition(patch.transform().position());
    twin.transform().setRotation(patch.transform().rotation());
    // The patch and its twin on layers of their own, so both stay in the scene throughout.
    cam.cullingMask = 1u << 0;
    const Picture a = Draw();
    EXPECT_EQ(window_->worldDrawCalls(), 1);
    const int drawn = window_->worldStats().instances;
    cam.cullingMask = 1u << 1;
    const Picture b = Draw();
    int differ = 0, lit = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        const Rgb p = a.at(x, y), q = b.at(x, y);
        differ += std::max({std::fabs(p.r - q.r), std::fabs(p.g - q.g), std::fabs(p.b - q.b)}) > 2;
        lit += p.luminance() > 20;
      }
    EXPECT_GT(lit, kWidth * kHeight / 80) << "the copies are on the picture";
    EXPECT_LE(differ, 4);
    return drawn;
  };
  EXPECT_EQ(alike("as placed"), 12);
  patch.transform().setPosition({-1, 0.5f, 2});
  alike("after the patch moved");
  places[3].position.y += 1.5f;
  places[7].scale = 1.2f;
  placed.SetPlacements(places);
  copies[3]->transform().setLocalPosition(places[3].position);
  copies[7]->transform().setLocalScale(Vector3::one() * 1.2f);
  alike("with new places");
  // Turned so that the patch's left copies leave the view: only the copies in it are drawn.
  cam.transform().setEulerAngles({5, -38, 0});
  const int seen = alike("partly in view");
  EXPECT_GT(seen, 0);
  EXPECT_LT(seen, 12);

  cam.cullingMask = 1u << 0;
  cam.transform().setEulerAngles({0, 180, 0});
  Draw();
  EXPECT_EQ(window_->worldDrawCalls(), 0) << "out of view, the whole patch is skipped";
}

TEST_F(WorldRendererTest, ModelsOutOfEverySightStandStill) {
  Camera& cam = MakeCamera({0, 0, 0}, {});
  auto model = [&](const char* name, Vector3 at, int layer, bool withPart) -> engine::Animation& {
    GameObject& root = engine_->CreateObject(name);
    root.transform().setPosition(at);
    auto& anim = root.AddComponent<engine::Animation>();
    if (withPart) {
      GameObject& part = engine_->CreateObject(std::string(name) + "/Body", &root.transform());
      part.setLayer(layer);
      part.transform().setLocalPosition({0, 0.5f, 0});
      auto& r = part.AddComponent<engine::MeshRenderer>();
      r.mesh = cube_;
      r.material = MakeMaterial(Color::white());
    }
    return anim;
  };
  cam.cullingMask = ~(1u << 9);
  engine::Animation& ahead = model("ahead", {0, 0, 5}, 0, true);
  engine::Animation& behind = model("behind", {0, 0, -5}, 0, true);
  engine::Animation& hiddenLayer = model("hidden layer", {1, 0, 5}, 9, true);
  engine::Animation& noParts = model("no parts", {0, 0, -5}, 0, false);
  Draw();
  EXPECT_TRUE(ahead.rendererVisible());
  EXPECT_FALSE(behind.rendererVisible());
  EXPECT_FALSE(hiddenLayer.rendererVisible());
  EXPECT_TRUE(noParts.rendererVisible());
  EXPECT_FALSE(behind.wantsStep(false)) << "culled by its renderers, it is not stepped";

  cam.transform().setEulerAngles({0, 180, 0});  // turn round
  Draw();
  EXPECT_FALSE(ahead.rendererVisible());
  EXPECT_TRUE(behind.rendererVisible());

  // Switching its parts off does not leave a model frozen for good.
  ahead.gameObject().transform().GetChild(0)->gameObject().SetActive(false);
  Draw();
  EXPECT_TRUE(ahead.rendererVisible());

  // With every camera off nothing is drawn, and nothing counts as unseen.
  cam.setEnabled(false);
  Draw();
  EXPECT_TRUE(hiddenLayer.rendererVisible());
}

TEST_F(WorldRendererTest, BlobShadowsAndParticlesShowForTheCamerasThatDrawTheirLayers) {
  settings().ambientLight = {0.6f, 0.6f, 0.6f, 1};
  FlatGround(40);
  Camera& cam = MakeCamera({0, 6, -6}, {});
  cam.transform().LookAt(Vector3{0, 0, 0});

  // A bird a little above the ground, off to the side of the spot its shadow falls on.
  GameObject& bird = Cube({0, 2.5f, 0}, MakeMaterial(Color::white(), ShaderKind::Lit), 0.6f, 3);
  bird.GetComponent<engine::MeshRenderer>()->castShadow = true;
  auto spot = [&] {
    auto [x, y] = OnPicture(cam, {0, 0, 0});
    return Draw().around(int(x), int(y), 1).luminance();
  };
  const float shaded = spot();
  cam.cullingMask = ~(1u << 3);
  const float unshaded = spot();
  EXPECT_LT(shaded, unshaded * 0.85f) << "the bird's blob darkens the ground under it";

  GameObject& sparks = engine_->CreateObject("sparks");
  sparks.transform().setPosition({2, 1, 0});
  auto& emitter = sparks.AddComponent<engine::ParticleEmitter>();
  emitter.minSize = emitter.maxSize = 1.0f;
  emitter.ellipsoid = {};
  emitter.startColor = {1, 0, 0, 1};
  emitter.Emit(20);
  auto [px, py] = OnPicture(cam, {2, 1, 0});
  const Rgb lit = Draw().around(int(px), int(py), 1);
  EXPECT_GT(lit.r, 2 * lit.g) << Str(lit);
  sparks.setLayer(3);
  const Rgb hidden = Draw().around(int(px), int(py), 1);
  EXPECT_LT(hidden.r, 1.5f * hidden.g) << "not drawn by a camera that skips its layer " << Str(hidden);
}


// A blob is laid again whenever what it lies by changes: its caster moved, the ground's heights,
// the sun. (Blobs of casters that keep still are kept from frame to frame.)
TEST_F(WorldRendererTest, ABlobFollowsItsCasterTheGroundAndTheSun) {
  settings().ambientLight = {0.6f, 0.6f, 0.6f, 1};
  FlatGround(60);
  auto& ground = *engine_->FindObjectOfType<engine::Terrain>();
  Camera& cam = MakeCamera({0, 14, -12}, {});
  cam.farClipPlane = 200;
  cam.transform().LookAt(Vector3{2, 0, 0});
  GameObject& bird = Cube({0, 2.5f, 0}, MakeMaterial(Color::white(), ShaderKind::Lit), 0.6f);
  bird.GetComponent<engine::MeshRenderer>()->castShadow = true;
  GameObject& sunObject = engine_->CreateObject("sun");
  sunObject.transform().setEulerAngles({45, 90, 0});  // 45 degrees high in the west, shining east (+X)
  auto& sun = sunObject.AddComponent<engine::Light>();
  sun.type = engine::LightType::Directional;
  sun.intensity = 0.4f;
  sun.setEnabled(false);  // the light falls straight down until the sun is up
  // The ground's brightness at `p` against an open spot of the same picture.
  auto shade = [&](const Picture& pic, Vector3 p) {
    auto [x, y] = OnPicture(cam, p);
    auto [ox, oy] = OnPicture(cam, {-8, p.y, 6});
    return pic.around(int(x), int(y), 1).luminance() / pic.around(int(ox), int(oy), 1).luminance();
  };
  struct Step {
    const char* what;
    std::function<void()> change;
    Vector3 blob;
    std::optional<Vector3> before;  // where it lay
  };
  const Step steps[] = {
      {"laid under the bird", [] {}, {0, 0, 0}, std::nullopt},
      {"the bird flies on", [&] { bird.transform().setPosition({6, 2.5f, 0}); }, {6, 0, 0}, Vector3{0, 0, 0}},
      {"the ground rises under it", [&] { ground.SetHeights(9, 60, 60, std::vector<float>(81, 1.5f)); },
       {6, 1.5f, 0}, Vector3{6, 0, 0}},
      {"the sun comes up in the west", [&] { sun.setEnabled(true); }, {7, 1.5f, 0}, Vector3{6, 1.5f, 0}},
  };
  for (const Step& step : steps) {
    step.change();
    Draw();  // the frame after the change: a blob kept from before would still show
    const Picture pic = Draw();
    EXPECT_LT(shade(pic, step.blob), 0.85f) << step.what;
    if (step.before) {
      EXPECT_GT(shade(pic, *step.before), 0.95f) << step.what;
    }
  }
}

// The brightness of a patch: how much neighbouring pixels differ on average, its mean and its spread.
struct PatchLook {
  float roughness = 0, mean = 0, spread = 0;
};
PatchLook LookOfPatch(const Picture& pic, int x0, int y0, int w, int h) {
  double diff = 0, sum = 0, squares = 0;
  int n = 0;
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x, ++n) {
      const float l = pic.at(x, y).luminance();
      diff += std::fabs(l - pic.at(x + 1, y).luminance());
      sum += l;
      squares += double(l) * l;
    }
  const double mean = sum / n;
  return {float(diff / n), float(mean), float(std::sqrt(std::max(squares / n - mean * mean, 0.0)))};
}

TEST_F(WorldRendererTest, TheGroundDetailBreaksUpTheFlatColourNearAndFarWithoutChangingIt) {
  settings().ambientLight = {0.8f, 0.8f, 0.8f, 1};
  auto& look = FlatGround(600);
  Camera& cam = MakeCamera({0, 3, 0}, {12, 0, 0});
  cam.farClipPlane = 1000;
  // Near: the bottom of the picture, a few metres off; far: just under the horizon, a hundred and more.
  auto measure = [&] {
    const Picture pic = Draw();
    return std::pair{LookOfPatch(pic, 40, kHeight - 20, 120, 10), LookOfPatch(pic, 10, kHeight / 2 + 6, 180, 4)};
  };
  const auto [plainNear, plainFar] = measure();
  look.detail = &content::GroundDetailTexture();
  const auto [near, far] = measure();
  EXPECT_LT(plainNear.roughness, 0.5f);
  EXPECT_GT(near.roughness, plainNear.roughness + 2) << "grain near by";
  EXPECT_GT(far.spread, plainFar.spread + 1.5f) << "patches far off";
  EXPECT_NEAR(near.mean, plainNear.mean, plainNear.mean * 0.2f) << "detail, not a change of colour";
}

TEST_F(WorldRendererTest, ShadowsFallAwayFromTheSunAndFadeIntoTheFog) {
  settings().ambientLight = {0.6f, 0.6f, 0.6f, 1};
  FlatGround(800);
  GameObject& sun = engine_->CreateObject("sun");
  sun.transform().setEulerAngles({45, 90, 0});  // low in the west, shining east (+X)
  auto& light = sun.AddComponent<engine::Light>();
  light.type = engine::LightType::Directional;
  light.intensity = 0.4f;
  Camera& cam = MakeCamera({0, 8, -8}, {});
  cam.farClipPlane = 1000;
  cam.transform().LookAt(Vector3{0, 0, 0});
  GameObject& body = Cube({0, 2, 0}, MakeMaterial(Color::white(), ShaderKind::Lit), 0.8f);
  body.GetComponent<engine::MeshRenderer>()->castShadow = true;
  auto luminanceAt = [&](Vector3 p) {
    auto [x, y] = OnPicture(cam, p);
    return Draw().around(int(x), int(y), 1).luminance();
  };
  // Lit from the west the shadow lies east of the body (2 m up, the sun 45 degrees high: 2 m east).
  const float east = luminanceAt({2, 0, 0}), west = luminanceAt({-2, 0, 0});
  EXPECT_LT(east, west * 0.85f) << "east " << east << ", west " << west;

  // Far off in thick fog the ground and its shadow both melt into the fog's colour.
  body.transform().setPosition({0, 2, 300});
  cam.transform().setPosition({0, 25, 285});
  cam.transform().LookAt(Vector3{0, 0, 300});
  settings().fog = true;
  settings().fogColor = {0.8f, 0.8f, 0.8f, 1};
  settings().fogDensity = 0.07f;
  const float fogShaded = luminanceAt({2, 0, 300}), fogOpen = luminanceAt({-2, 0, 300});
  EXPECT_NEAR(fogShaded, fogOpen, fogOpen * 0.03f) << "no dark patch left hanging in the fog";
}

TEST_F(WorldRendererTest, SmallThingsThinOutWithDistanceAndAreSkippedBeyondIt) {
  Camera& cam = MakeCamera({0, 0, 0}, {});
  cam.farClipPlane = 200;
  auto material = MakeMaterial(Color::white());
  material->SetFloat("_FadeStart", 12);
  material->SetFloat("_FadeEnd", 20);
  GameObject& tuft = Cube({0, 0, 8}, material, 2);
  // Inside the start of the fade every pixel is there; half way through about half of them.
  auto coverage = [&] {
    const Picture pic = Draw();
    int lit = 0, all = 0;
    auto [cx, cy] = OnPicture(cam, tuft.transform().position());
    for (int y = int(cy) - 3; y <= int(cy) + 3; ++y)
      for (int x = int(cx) - 3; x <= int(cx) + 3; ++x, ++all) lit += pic.at(x, y).luminance() > 128;
    return float(lit) / float(all);
  };
  EXPECT_GT(coverage(), 0.95f);
  tuft.transform().setPosition({0, 0, 17});  // its face 16 m off
  EXPECT_NEAR(coverage(), 0.5f, 0.2f);
  tuft.transform().setPosition({0, 0, 40});
  EXPECT_LT(coverage(), 0.05f);
  EXPECT_EQ(window_->worldStats().instances, 0) << "not even sent to be drawn";
}

// Thinning things are drawn before the ground they stand on (so it is not shaded under them):
// where one has thinned out, the ground behind it still shows, and where it stands it hides it.
TEST_F(WorldRendererTest, TheGroundShowsThroughTheGapsOfThingsThinningOutOnIt) {
  settings().ambientLight = {1, 1, 1, 1};
  auto& look = FlatGround(200);
  look.grass = look.dryGrass = {0.1f, 0.6f, 0.1f, 1};
  Camera& cam = MakeCamera({0, 3, 0}, {}, CameraClearFlags::SolidColor, {0, 0, 1, 1});
  cam.farClipPlane = 200;
  cam.transform().LookAt(Vector3{0, 0, 16});
  auto material = MakeMaterial({1, 0.1f, 0.1f, 1}, ShaderKind::Lit);
  material->SetFloat("_FadeStart", 12);
  material->SetFloat("_FadeEnd", 20);
  // Half way through its fade: about half of its pixels gone, each showing the ground, none the clear colour.
  GameObject& tuft = Cube({0, 0, 16}, material, 1.5f);
  const Picture pic = Draw();
  auto [cx, cy] = OnPicture(cam, tuft.transform().position());
  int red = 0, ground = 0, all = 0;
  for (int y = int(cy) - 4; y <= int(cy); ++y)
    for (int x = int(cx) - 4; x <= int(cx) + 4; ++x, ++all) {
      const Rgb c = pic.at(x, y);
      red += c.r > 2 * c.g && c.r > 2 * c.b;
      ground += c.g > 2 * c.r && c.g > 2 * c.b;
    }
  EXPECT_EQ(red + ground, all) << "only the tuft and the ground behind it";
  EXPECT_NEAR(float(red) / float(all), 0.5f, 0.25f);
  // Inside the fade's start it hides the ground wholly.
  tuft.transform().setPosition({0, 0, 8});
  cam.transform().LookAt(Vector3{0, 0, 8});
  const Picture near = Draw();
  auto [nx, ny] = OnPicture(cam, tuft.transform().position());
  const Rgb middle = near.around(int(nx), int(ny) - 2, 2);
  EXPECT_TRUE(middle.r > 2 * middle.g && middle.r > 2 * middle.b) << Str(middle);
}

TEST_F(WorldRendererTest, FarThingsDrawTheirCoarseStandInsUnlessTheViewIsZoomed) {
  Camera& cam = MakeCamera({0, 0, 0}, {});
  cam.fieldOfView = 60;
  cam.farClipPlane = 500;
  auto sphere = [](int rings, int segments) {
    content::MeshBuilder b("sphere");
    b.Ellipsoid({0.5f, 0.5f, 0.5f}, {}, rings, segments);
    return std::make_shared<engine::Mesh>(b.Build());
  };
  // A chain: the fine sphere, a coarser one beyond 30 m, the cube beyond 80 m.
  auto fine = sphere(8, 12), middle = sphere(4, 6);
  middle->lowDetail = cube_;
  middle->lowDetailDistance = 80;
  fine->lowDetail = middle;
  fine->lowDetailDistance = 30;
  GameObject& thing = Cube({0, 0, 10}, MakeMaterial(Color::white()));
  thing.GetComponent<engine::MeshRenderer>()->mesh = fine;
  const long fineTriangles = long(fine->indices.size() / 3), mid = long(middle->indices.size() / 3),
             coarse = long(cube_->indices.size() / 3);
  struct Case {
    float distance, fov;
    long triangles;
  };
  for (const Case& c : {Case{10, 60, fineTriangles}, Case{60, 60, mid}, Case{120, 60, coarse}, Case{60, 8, fineTriangles},
                        Case{120, 20, mid}}) {
    thing.transform().setPosition({0, 0, c.distance});
    cam.fieldOfView = c.fov;
    Draw();
    EXPECT_EQ(window_->worldStats().triangles, c.triangles) << c.distance << " m through " << c.fov << " degrees";
  }
}

TEST_F(WorldRendererTest, FacingTheSunGlaresAndCloudsBreakUpTheSky) {
  GameObject& sun = engine_->CreateObject("sun");
  sun.transform().setEulerAngles({-5, 180, 0});  // low ahead, shining back at the camera
  auto& light = sun.AddComponent<engine::Light>();
  light.type = engine::LightType::Directional;
  light.intensity = 1;
  Camera& cam = MakeCamera({0, 2, 0}, {}, CameraClearFlags::Skybox);
  cam.fieldOfView = 10;
  settings().skybox = MakeMaterial(Color::white(), ShaderKind::Skybox);
  // A grey wall fills the view: what brightens it is the glare alone.
  Cube({0, 2, 30}, MakeMaterial({0.4f, 0.4f, 0.4f, 1}), 40);
  const float facing = Draw().around(kWidth / 2, kHeight / 2, 4).luminance();
  sun.transform().setEulerAngles({-5, 0, 0});  // behind the camera
  const float away = Draw().around(kWidth / 2, kHeight / 2, 4).luminance();
  EXPECT_GT(facing, away + 20) << "facing " << facing << ", away " << away;

  // Clouds: the open sky overhead breaks into lighter and darker shapes.
  engine_->Find("cube")->SetActive(false);
  cam.fieldOfView = 60;
  cam.transform().setEulerAngles({-70, 0, 0});
  auto spread = [&] {
    const Picture pic = Draw();
    double sum = 0, squares = 0;
    int n = 0;
    for (int y = 10; y < kHeight - 10; y += 3)
      for (int x = 10; x < kWidth - 10; x += 3, ++n) {
        const double l = pic.at(x, y).luminance();
        sum += l, squares += l * l;
      }
    return std::sqrt(std::max(squares / n - (sum / n) * (sum / n), 0.0));
  };
  const double clear = spread();
  settings().skybox->texture = &content::CloudTexture();
  settings().skybox->SetFloat("_Clouds", 0.5f);
  EXPECT_GT(spread(), clear + 4);
}

// The sun's shadow map: a box on a post shades the ground on the side away from the sun, and
// only there; a scene with nothing between the sun and the ground is lit the same with the map
// as without (no surface shades itself).
class WorldShadowTest : public WorldRendererTest {
 protected:
  void Land() {
    settings().ambientLight = {0.35f, 0.35f, 0.35f, 1};
    FlatGround(200);
    GameObject& sun = engine_->CreateObject("sun");
    sun.transform().setEulerAngles({45, 90, 0});  // 45 degrees high in the west, shining east (+X)
    sun_ = &sun.AddComponent<engine::Light>();
    sun_->type = engine::LightType::Directional;
    sun_->color = {0.9f, 0.9f, 0.9f, 1};
    sun_->shadows = true;
    cam_ = &MakeCamera({0, 7, -9}, {});
    cam_->farClipPlane = 1000;
    cam_->transform().LookAt(Vector3{1, 0, 1});
  }
  // Pixels more than 2 levels apart in a channel.
  static int PixelsApart(const Picture& u, const Picture& v) {
    int apart = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        const Rgb p = u.at(x, y), q = v.at(x, y);
        apart += std::max({std::fabs(p.r - q.r), std::fabs(p.g - q.g), std::fabs(p.b - q.b)}) > 2;
      }
    return apart;
  }
  float LuminanceAt(const Picture& p, Vector3 world) const {
    auto [x, y] = OnPicture(*cam_, world);
    return p.around(int(x), int(y), 1).luminance();
  }
  engine::Light* sun_ = nullptr;
  Camera* cam_ = nullptr;
};

TEST_F(WorldShadowTest, ABoxShadesTheGroundAwayFromTheSunAndOnlyThere) {
  Land();
  // A box 1 m across held 1.5 m up: the sun at 45 degrees lays its shade 1 to 2.5 m east of it.
  Cube({0, 1.5f, 0}, MakeMaterial(Color::white(), ShaderKind::Lit), 1);
  const Vector3 shade{1.6f, 0, 0}, west{-1.6f, 0, 0}, aside{1.6f, 0, 2.5f};
  const Picture on = Draw();
  EXPECT_GT(window_->worldStats().shadowCasters, 0);
  EXPECT_LT(LuminanceAt(on, shade), LuminanceAt(on, west) * 0.7f) << "the shade lies east of the box";
  EXPECT_NEAR(LuminanceAt(on, aside), LuminanceAt(on, west), LuminanceAt(on, west) * 0.06f) << "and only behind it";
  const float topLit = LuminanceAt(on, {0, 2, 0});

  sun_->shadows = false;
  const Picture off = Draw();
  EXPECT_EQ(window_->worldStats().shadowCasters, 0);
  EXPECT_NEAR(LuminanceAt(off, shade), LuminanceAt(off, west), LuminanceAt(off, west) * 0.06f) << "no map, no shade";
  EXPECT_NEAR(LuminanceAt(off, {0, 2, 0}), topLit, 4) << "the box's sunlit top does not shade itself";
}

TEST_F(WorldShadowTest, NothingBetweenTheSunAndTheGroundShadesNothing) {
  Land();
  auto ground = [&](const Picture& p) {
    std::vector<float> row;
    for (float x = -6; x <= 8; x += 2)
      for (float z = -2; z <= 10; z += 3) row.push_back(LuminanceAt(p, {x, 0, z}));
    return row;
  };
  const std::vector<float> withMap = ground(Draw());
  sun_->shadows = false;
  const std::vector<float> without = ground(Draw());
  ASSERT_EQ(withMap.size(), without.size());
  for (std::size_t i = 0; i < withMap.size(); ++i) EXPECT_NEAR(withMap[i], without[i], 3) << "ground point " << i;
}

// Only casters whose shade can fall in the view go into the map: one high up out of the picture
// still shades the ground in it; one beside the picture, shading ground nobody sees, is left out.
TEST_F(WorldShadowTest, CastersOutOfThePictureDrawOnlyWhereTheirShadeFallsInIt) {
  Land();
  // Well clear of the picture's edges, so not a pixel of the box itself is drawn.
  auto outOfPicture = [&](const GameObject& o) {
    const Vector3 s = cam_->WorldToScreenPoint(o.transform().position());
    return s.z <= 0 || s.x < -60 || s.x > kWidth + 60 || s.y < -60 || s.y > kHeight + 60;
  };
  // 13 m up and 12 m west of the shaded spot, far above the picture's top edge.
  GameObject& high = Cube({-12, 13, 4}, MakeMaterial(Color::white(), ShaderKind::Lit), 1);
  const Vector3 spot{1, 0, 4}, lit{-1.6f, 0, 4};
  // Beside the picture on the east, throwing its shade further east.
  GameObject& aside = Cube({55, 1.5f, 25}, MakeMaterial(Color::white(), ShaderKind::Lit), 1);
  const Picture p = Draw();
  ASSERT_TRUE(outOfPicture(high));
  ASSERT_TRUE(outOfPicture(aside));
  EXPECT_EQ(window_->worldStats().shadowCasters, 1) << "only the high box's shade reaches the view";
  EXPECT_LT(LuminanceAt(p, spot), LuminanceAt(p, lit) * 0.7f) << "and it shades the ground there";
}

TEST_F(WorldShadowTest, AKeptMapFollowsWhatMovesAndWhatIsMoved) {
  Land();
  auto shaded = [&](const Picture& p, Vector3 at) {
    return LuminanceAt(p, at) < LuminanceAt(p, {-1.6f, 0, at.z}) * 0.7f;
  };
  // A post that stands still: its shade is kept from frame to frame.
  GameObject& post = Cube({0, 1.5f, 0}, MakeMaterial(Color::white(), ShaderKind::Lit), 1);
  Draw();
  const Picture kept = Draw();
  EXPECT_EQ(window_->worldStats().shadowKept, 1) << "the post's shade was not drawn again";
  EXPECT_TRUE(shaded(kept, {1.6f, 0, 0})) << "the kept map still holds the post";

  post.transform().setPosition({0, 1.5f, -3});
  const Picture moved = Draw();
  EXPECT_EQ(window_->worldStats().shadowKept, 0) << "a still caster that moved draws the map again";
  EXPECT_TRUE(shaded(moved, {1.6f, 0, -3}));
  EXPECT_FALSE(shaded(moved, {1.6f, 0, 0}));

  // A box on an animated model: drawn with the post every frame, its shade follows it.
  GameObject& herd = engine_->CreateObject("herd");
  herd.AddComponent<engine::Animation>();
  GameObject& beast = Cube({0, 1.5f, 4}, MakeMaterial(Color::white(), ShaderKind::Lit), 1);
  beast.transform().SetParent(&herd.transform());
  Draw();
  const Picture both = Draw();
  EXPECT_EQ(window_->worldStats().shadowCasters, 2);
  EXPECT_TRUE(shaded(both, {1.6f, 0, -3}));
  EXPECT_TRUE(shaded(both, {1.6f, 0, 4}));
  beast.transform().setPosition({0, 1.5f, 7});
  const Picture walked = Draw();
  EXPECT_TRUE(shaded(walked, {1.6f, 0, 7})) << "the model's shade follows it";
  EXPECT_FALSE(shaded(walked, {1.6f, 0, 4})) << "and leaves where it stood";
  EXPECT_TRUE(shaded(walked, {1.6f, 0, -3}));
}

// Closed casters leave their back faces out of the sun's map; that must let no light through (a
// stand-in with open edges, or with a piece turned inside out, does). Each animal, side-on to a
// low sun and seen from its shaded side, is pictured with its forms as built and with copies of
// them that say they are open (cast from both faces), in a map fine enough to see through a leg:
// the pictures agree to a few pixels.
TEST_F(WorldShadowTest, ClosedCastersLetNoLightThroughWithTheirBackFacesLeftOut) {
  Land();
  sun_->transform().setEulerAngles({30, 90, 0});
  // The chain of forms again, each one saying it is open.
  auto open = [](const engine::MeshPtr& built) {
    std::vector<std::shared_ptr<engine::Mesh>> forms;
    for (const engine::Mesh* m = built.get(); m; m = m->lowDetail.get()) {
      auto copy = std::make_shared<engine::Mesh>(m->Geometry());
      copy->id = engine::Mesh::NextId();
      copy->source.reset();
      copy->closed = false;
      forms.push_back(std::move(copy));
    }
    for (std::size_t i = forms.size() - 1; i > 0; --i) forms[i - 1]->lowDetail = forms[i];
    return engine::MeshPtr(forms.front());
  };
  for (content::Species species : content::AllSpecies()) {
    SCOPED_TRACE(std::string(content::SpeciesName(species)));
    GameObject& asBuilt = engine_->CreateObject("as built");
    GameObject& asOpen = engine_->CreateObject("as open");
    content::BuildAnimal(asBuilt, species);
    content::BuildAnimal(asOpen, species);
    auto* built = asBuilt.GetComponent<engine::PartsRenderer>();
    auto* opened = asOpen.GetComponent<engine::PartsRenderer>();
    ASSERT_TRUE(built && opened && built->mesh->closed);
    opened->mesh = open(built->mesh);
    opened->material = built->material;
    for (auto [animal, layer] : {std::pair{&asBuilt, 1}, std::pair{&asOpen, 2}}) {
      animal->setLayer(layer);
      for (engine::Transform* part : animal->GetComponentsInChildren<engine::Transform>()) part->gameObject().setLayer(layer);
      animal->transform().setPosition({0, 0, 2});
    }
    // Near, from the shaded side, the map's texels a few millimetres across.
    const Vector3 size = built->mesh->boundsMax - built->mesh->boundsMin;
    const float across = std::max({size.x, size.y, size.z});
    const Vector3 middle{0, 0.5f * (built->mesh->boundsMin.y + built->mesh->boundsMax.y) + 0.3f, 2};
    cam_->transform().setPosition(middle + Vector3{across * 1.4f, across * 0.2f, -across * 0.3f});
    cam_->transform().LookAt(middle);
    cam_->fieldOfView = 50;
    settings().shadowDistance = across * 3;
    settings().shadowResolution = 4096;
    cam_->cullingMask = 1u << 0 | 1u << 1;
    const Picture a = Draw();
    cam_->cullingMask = 1u << 0 | 1u << 2;
    const Picture b = Draw();
    cam_->cullingMask = 1u << 0;
    const Picture empty = Draw();
    EXPECT_GT(PixelsApart(a, empty), kWidth * kHeight / 40) << "the animal and its shade are on the picture";
    EXPECT_LE(PixelsApart(a, b), 4);
    asBuilt.SetActive(false);
    asOpen.SetActive(false);
  }
}

// A model of parts in one mesh (an animal) draws the pixels its parts draw as objects of their
// own, in the sun's map or as a blob under its body, as its parts move and when one is switched
// off; a second of the same model adds no draw call.
TEST_F(WorldShadowTest, AModelOfPartsDrawsWhatItsPartsDrawOneByOne) {
  Land();
  std::vector<engine::Mesh> meshes;
  auto part = [&](Color colour, auto shape) {
    content::MeshBuilder b("part");
    b.colour(colour);
    shape(b);
    meshes.push_back(b.Build());
  };
  part({0.8f, 0.5f, 0.3f, 1}, [](content::MeshBuilder& b) { b.Ellipsoid({0.6f, 0.4f, 1.0f}); });
  part({0.4f, 0.7f, 0.3f, 1}, [](content::MeshBuilder& b) { b.Limb({0, 0, 0}, {0, 0, 0.8f}, 0.2f, 0.12f, 8); });
  part({0.3f, 0.4f, 0.9f, 1}, [](content::MeshBuilder& b) { b.Box({0.3f, 0.35f, 0.5f}, content::Place::At({0, 0, 0.2f})); });
  const auto merged = std::make_shared<engine::Mesh>(content::MergedParts("beast", meshes));
  const auto coat = MakeMaterial({0.9f, 0.95f, 1.0f, 1}, ShaderKind::Lit);

  // Body, neck and head in a chain under a turned and grown root, on a layer of their own.
  struct Beast {
    GameObject* root;
    std::vector<GameObject*> parts;
  };
  auto build = [&](int layer, bool asOne, Vector3 at) {
    Beast beast{&engine_->CreateObject("beast"), {}};
    beast.root->setLayer(layer);
    beast.root->transform().setPosition(at);
    beast.root->transform().setEulerAngles({0, 30, 0});
    beast.root->transform().setLocalScale(Vector3::one() * 1.6f);
    const Vector3 places[] = {{0, 0, 0}, {0, 0.2f, 0.9f}, {0, 0, 0.8f}}, turns[] = {{0, 0, 0}, {-40, 0, 0}, {30, 0, 0}};
    for (std::size_t i = 0; i < 3; ++i) {
      engine::Transform& parent = i == 0 ? beast.root->transform() : beast.parts.back()->transform();
      GameObject& p = engine_->CreateObject("part", &parent);
      p.setLayer(layer);
      p.transform().setLocalPosition(places[i]);
      p.transform().setLocalEulerAngles(turns[i]);
      // Squashed unevenly: its normals must still come out square to its faces.
      if (i == 1) p.transform().setLocalScale({1.3f, 0.7f, 1.0f});
      beast.parts.push_back(&p);
      if (asOne) continue;
      auto& r = p.AddComponent<engine::MeshRenderer>();
      r.mesh = std::make_shared<engine::Mesh>(meshes[i]);
      r.material = coat;
      r.castShadow = i == 0;
    }
    if (asOne) {
      auto& r = beast.root->AddComponent<engine::PartsRenderer>();
      r.mesh = merged;
      r.material = coat;
      for (GameObject* p : beast.parts) r.parts.emplace_back(&p->transform());
      r.shadowPart = 0;
    }
    return beast;
  };
  // The land is on layer 0: one beast is seen with it through layer 1, the other through layer 2.
  const Beast one = build(1, true, {0, 1.2f, 2}), apart = build(2, false, {0, 1.2f, 2});

  auto alike = [&](const char* when) {
    SCOPED_TRACE(when);
    cam_->cullingMask = 1u << 0;
    const Picture empty = Draw();
    cam_->cullingMask = 1u << 0 | 1u << 1;
    const Picture a = Draw();
    const int calls = window_->worldDrawCalls();
    cam_->cullingMask = 1u << 0 | 1u << 2;
    const Picture b = Draw();
    EXPECT_LT(calls, window_->worldDrawCalls());
    EXPECT_GT(PixelsApart(a, empty), kWidth * kHeight / 50) << "the model and its shade are on the picture";
    EXPECT_LE(PixelsApart(a, b), 4);
  };
  for (bool map : {true, false}) {
    SCOPED_TRACE(map ? "in the sun's map" : "as a blob");
    sun_->shadows = map;
    for (const Beast* b : {&one, &apart}) {
      b->parts[1]->transform().setLocalEulerAngles({-40, 0, 0});
      b->parts[2]->SetActive(true);
    }
    alike("as built");
    for (const Beast* b : {&one, &apart}) {
      b->parts[1]->transform().setLocalEulerAngles({10, 50, 0});
      b->parts[2]->transform().setLocalPosition({0, 0.1f, 0.9f});
    }
    alike("with the neck turned and the head moved");
    for (const Beast* b : {&one, &apart}) b->parts[2]->SetActive(false);
    alike("with the head switched off");
  }

  cam_->cullingMask = 1u << 0 | 1u << 1;
  Draw();
  const int single = window_->worldDrawCalls();
  build(1, true, {-1.5f, 1.2f, 4});
  Draw();
  EXPECT_EQ(window_->worldDrawCalls(), single) << "the herd draws in the calls of one";
}

}  // namespace
}  // namespace device
