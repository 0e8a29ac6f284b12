#include <string>

#include "ads/AdManagerObject.h"
#include "content/ModelParts.h"
#include "content/Primitives.h"
#include "content/RifleModels.h"
#include "content/ScreenSkins.h"
#include "content/Sounds.h"
#include "menus/Gun_Select.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/gui/ScreenTexture.h"
#include "platform/core/Time.h"
#include "scenes/MenuScenes.h"
#include "scenes/MenuStage.h"
#include "scenes/ScreenPlacement.h"

using namespace engine;

namespace scenes {

namespace {

// Turns the rifle on display slowly about the upright axis, in scaled time.
// Hooks: Update.
class Turntable : public Component {
 public:
  float degreesPerSecond = 24;
  void Update() override {
    Transform& t = transform();
    t.setEulerAngles(t.eulerAngles() + Vector3{0, degreesPerSecond * Time::deltaTime(), 0});
  }
};

// Where the rifles turn: in front of the camera, a little above the shop's figures card.
constexpr Vector3 kDisplay{0.25f, 1.5f, 0};
constexpr Vector3 kCamera{0, 1.75f, -2.6f};

MeshPtr PedestalMesh() {
  content::MeshBuilder b("pedestal");
  b.colour({0.20f, 0.22f, 0.20f});
  b.Frustum(0.55f, 0.5f, 0.06f, {}, 40);
  b.colour({0.70f, 0.56f, 0.26f});
  b.TorusArc(0.52f, 0.012f, 360, content::Place::At({0, 0.06f, 0}, {90, 0, 0}), 48, 6);
  return std::make_shared<Mesh>(b.Build());
}

}  // namespace

void BuildGunSelection() {
  namespace sk = content;
  constexpr auto skin = sk::ScreenSkin::GunShop;
  // A dark range room: a deep green backdrop lit from the front left.
  BuildMenuStage({{0.03f, 0.06f, 0.05f, 1}, {0.10f, 0.16f, 0.13f, 1}, {0.05f, 0.06f, 0.05f, 1},
                  {0.5f, 0.5f, 0.5f, 1}, {35, 35, 0}, 1.0f});

  GameObject& pedestal = GameObject::Create("Pedestal");
  pedestal.transform().setPosition(kDisplay + Vector3{0, -0.36f, 0});
  content::AttachMesh(pedestal, PedestalMesh());

  GameObject& obj = GameObject::Create("Gun_Select");
  obj.AddComponent<AudioSource>();
  auto& shop = obj.AddComponent<Gun_Select>();
  for (int n = 1; n <= 8; ++n) {
    GameObject& model = GameObject::Create("Gun" + std::to_string(n));
    model.transform().setPosition(kDisplay);
    model.AddComponent<Turntable>();
    // The hunt's own rifles, without the hands; the eighth place stays empty.
    if (n <= content::kRifleCount) {
      GameObject& rifle = GameObject::Create("Rifle", &model.transform());
      // The trigger sits at the origin: move the rifle so it turns about its middle.
      rifle.transform().setLocalPosition({0, 0, -0.35f});
      content::BuildRifle(rifle, n, {.arms = false, .animation = false});
    }
    model.SetActive(false);
    shop.GunModels[std::size_t(n - 1)] = &model;
  }

  // The balance's panel, under the screen's figures.
  GameObject& panel = GameObject::Create("CashPanel");
  PlaceOnScreen(panel, Rect(1024 - 154, 618, 150, 50), 0);
  panel.AddComponent<ScreenTexture>().texture = &sk::SkinTexture(skin, "cashbg");

  auto style = [&](const char* name) { return &sk::SkinStyle(skin, name); };
  shop.nextbtn = style("nextbtn");
  shop.previousbtn = style("previousbtn");
  shop.backbtn = style("backbtn");
  shop.cashstyle = style("cashstyle");
  shop.lblstyle = style("lblstyle");
  shop.Descriptionstyle = style("Descriptionstyle");
  shop.DescriptionTextstyle = style("DescriptionTextstyle");
  shop.equipStyle = style("equipStyle");
  shop.equipedStyle = style("equipedStyle");
  shop.buyStyle1 = style("buyStyle1");
  shop.adsReward = style("adsReward");
  shop.get1000coins = style("get1000coins");
  shop.get5000coins = style("get5000coins");
  shop.get10000coins = style("get10000coins");
  shop.inappstyle = style("buyStyle1");  // declared by the shop, never drawn
  shop.closestyle = style("closestyle");
  shop.priceStyle = style("priceStyle");
  shop.labelBG = &sk::SkinTexture(skin, "labelBG");
  shop.DescriptionBG = &sk::SkinTexture(skin, "DescriptionBG");
  shop.inappbox = &sk::SkinTexture(skin, "inappbox");
  shop.weaponEquipSound = &content::Sound("weaponequip");
  shop.buttonSound = &content::Sound("buttonSound");

  GameObject& cameraObject = GameObject::Create("Main Camera");
  cameraObject.setTag("MainCamera");
  cameraObject.transform().setPosition(kCamera);
  cameraObject.transform().setEulerAngles({4, 0, 0});
  auto& camera = cameraObject.AddComponent<Camera>();
  camera.fieldOfView = 40;
  camera.nearClipPlane = 0.05f;
  camera.farClipPlane = 50;
  cameraObject.AddComponent<AudioListener>();

  ads::CreateAdManagerObject();
}

}  // namespace scenes
