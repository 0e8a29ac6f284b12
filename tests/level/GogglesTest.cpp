// The night-vision goggles of the set-ups: which blocks draw their label and button for which keys,
// where, the button switching both effects, and nothing while the hunt is not live.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "level/DuckLevelController.h"
#include "level/HudFixture.h"
#include "level/KeyedSetup.h"
#include "level/LevelController.h"
#include "level/Level_2_Controller.h"
#include "level/Level_Controller_Snow.h"
#include "level/NightVision.h"

namespace {

using engine::GameObject;
using engine::Rect;

// The goggles button covers x from 874 to 986 and y from 240 to 352. Unlike the HUD's rectangles,
// these are compared and tapped as they stand, without passing through OnScreen.
constexpr Rect kButton{1024 - 150, 240, 112, 112};
// Same corner as kButton but 116 by 155, the size some keys ask for.
constexpr Rect kTallButton{1024 - 150, 240, 116, 155};

// Builds a small hunt scene around one set-up component and reads back what it drew. Preference
// keys decide which blocks of the set-up are active; the tests look for its button and label by
// style name among the drawn elements, and for the effect on the two NightVision components. The
// styles are members because the set-ups keep pointers to them while the scene runs.
class Goggles : public testsupport::HudFixture {
 protected:
  void SetUp() override {
    HudFixture::SetUp();
    nightstyle_.name = "nightstyle";
    textstyle_.name = "textstyle";
  }

  // A hunt scene with the HUD, a view and a rifle camera each with its goggles, and one set-up.
  template <class Setup>
  void Hunt(std::vector<std::string_view> keys, bool start = true) {
    // Keys are stored before the scene loads, so the set-up finds them from its first moment. They
    // stay in the store afterwards, and a test with several hunts must clear them itself.
    for (std::string_view k : keys) engine::PrefsStore::SetInt(k, 1);
    // The scene is called Level1 whichever set-up it carries. The builder runs during Load, not
    // here.
    ads_->eng().Scenes({{"Level1", [this] {
                           scenes::AddLevelHud();
                           GameObject& view = GameObject::Create("Main Camera");
                           auto& nv = view.AddComponent<NightVision>();
                           // Both effects begin switched off, which is the state that the first
                           // press of the button must change.
                           nv.setEnabled(false);
                           GameObject& gun = GameObject::Create("GunCamera");
                           auto& nv1 = gun.AddComponent<NightVision>();
                           nv1.setEnabled(false);
                           auto& setup = GameObject::Create("Setup").AddComponent<Setup>();
                           setup.nightstyle = &nightstyle_;
                           // The snow set-up draws no label. For it this assignment is discarded
                           // at compile time, so the type needs no textstyle member.
                           if constexpr (!std::is_same_v<Setup, Level_Controller_Snow>) setup.textstyle = &textstyle_;
                           setup.nightvision = &nv;
                           setup.nightvision1 = &nv1;
                         }}});
    Load("Level1");
    if (start) StartHunt();
    // One more frame makes the drawn list reflect the state after the start, or the briefing when
    // start is false.
    Frame();
  }
  // Rectangles come back in drawing order and duplicates are kept, so two blocks drawing at the
  // same place count as two.
  std::vector<Rect> Buttons() {
    std::vector<Rect> out;
    for (const auto& c : Drawn())
      if (c.kind == engine::DrawKind::Button && c.name == "nightstyle") out.push_back(c.rect);
    return out;
  }
  // Besides counting, this checks the place and style of each label it meets, so a misplaced one
  // fails the test even when the number is right.
  int Labels() {
    int n = 0;
    for (const auto& c : Drawn())
      if (c.kind == engine::DrawKind::Label && c.text == level::kGogglesLabel) {
        EXPECT_EQ(c.rect, level::kGogglesLabelRect);
        EXPECT_EQ(c.name, "textstyle");
        ++n;
      }
    return n;
  }
  std::vector<NightVision*> Effects() { return E().FindObjectsOfType<NightVision>(); }

  engine::GuiStyle nightstyle_, textstyle_;
};

// One row of the table: the set-up to build, the keys to store, and the buttons, in drawing order,
// and label count expected from them. The setup string merely selects a controller type.
struct BlockCase {
  const char* setup;
  std::vector<std::string_view> keys;
  std::vector<Rect> buttons;
  int labels;
};

TEST_F(Goggles, BlocksDrawTheirLabelAndButtonForTheirKeys) {
  const BlockCase cases[] = {
      {"Level1", {}, {}, 0},
      {"Level1", {"Wolflevel6"}, {kButton}, 1},
      {"Level1", {"Boarlevel6"}, {kTallButton}, 1},
      {"Level1", {"Boarlevel7"}, {kButton}, 1},
      // The first key of the block that holds gives the button its size.
      {"Level1", {"Boarlevel3", "Boarlevel6"}, {kButton}, 1},
      // A stale key of the other chain: both blocks draw, at the same place.
      {"Level1", {"Wolflevel3", "Boarlevel5"}, {kButton, kButton}, 2},
      {"Level2", {"RabbitLevel8"}, {kButton}, 1},
      {"Level2", {"Eaglelevel5", "RabbitLevel3"}, {kButton, kButton}, 2},
      {"Level3", {"Ducklevel1"}, {}, 0},  // a day duck level needs no goggles
      {"Level3", {"Ducklevel1Night"}, {kButton}, 1},
      {"Level3", {"Staglevel2", "Ducklevel7"}, {kButton, kButton}, 2},
      {"Level6", {}, {kButton}, 0},  // always a button, never a label
  };
  for (const BlockCase& c : cases) {
    SCOPED_TRACE(std::string(c.setup) + (c.keys.empty() ? "" : " " + std::string(c.keys.front())));
    const std::string setup = c.setup;
    if (setup == "Level1") Hunt<LevelController>(c.keys);
    if (setup == "Level2") Hunt<Level_2_Controller>(c.keys);
    if (setup == "Level3") Hunt<DuckLevelController>(c.keys);
    if (setup == "Level6") Hunt<Level_Controller_Snow>(c.keys);
    EXPECT_EQ(Buttons(), c.buttons);
    EXPECT_EQ(Labels(), c.labels);
    // All cases share one store. A key left at 1 would add its block to the cases that follow.
    for (std::string_view k : c.keys) engine::PrefsStore::SetInt(k, 0);
  }
}

TEST_F(Goggles, TheButtonSwitchesBothEffectsAndTheLabel) {
  Hunt<LevelController>({"Wolflevel3"});
  const Rect b = kButton;
  // The tap lands at the button's centre, 930 by 296. Turning the effects on removes the label but
  // leaves the button, which is needed to switch them off again.
  ads_->eng().Tap(b.x + b.width / 2, b.y + b.height / 2);
  Frame();
  for (NightVision* nv : Effects()) EXPECT_TRUE(nv->enabled()) << nv->gameObject().name();
  EXPECT_TRUE(E().FindObjectOfType<LevelController>()->nightmode);
  EXPECT_EQ(Labels(), 0);
  EXPECT_EQ(Buttons().size(), 1u);

  ads_->eng().Tap(b.x + b.width / 2, b.y + b.height / 2);
  Frame();
  for (NightVision* nv : Effects()) EXPECT_FALSE(nv->enabled()) << nv->gameObject().name();
  EXPECT_EQ(Labels(), 1);
}

// Both blocks draw a button under the same finger. If each answered the press, nightmode would
// flip twice and end up false, so true here means that one alone took it.
TEST_F(Goggles, TwoBlocksAtOnePlaceSwitchOnceAPress) {
  Hunt<LevelController>({"Wolflevel3", "Boarlevel5"});
  ads_->eng().Tap(kButton.x + 10, kButton.y + 10);
  Frame();
  EXPECT_TRUE(E().FindObjectOfType<LevelController>()->nightmode);
  for (NightVision* nv : Effects()) EXPECT_TRUE(nv->enabled());
}

TEST_F(Goggles, NotDrawnDuringTheBriefingThePauseOrAnOutcome) {
  // Passing false keeps the hunt in its briefing. The snow set-up suits this test because it draws
  // its button without any key.
  Hunt<Level_Controller_Snow>({}, false);
  EXPECT_TRUE(Buttons().empty()) << "briefing";
  StartHunt();
  Frame();
  EXPECT_EQ(Buttons().size(), 1u) << "live";
  TapCentre(kPause);
  EXPECT_TRUE(Buttons().empty()) << "paused";
  TapCentre(kLeftButton);  // resume
  Frame();
  EXPECT_EQ(Buttons().size(), 1u) << "resumed";
  GUI_Controller::missionfailed = true;
  Frames(2);
  EXPECT_TRUE(Buttons().empty()) << "failed";
}

// The goggles' picture: the renderer's night-vision shader fed from the scene's luminance.
TEST_F(Goggles, NightVisionBuildsItsMaterialFromTheShaderAndMovesItsGrain) {
  Hunt<Level_Controller_Snow>({});
  NightVision* nv = Effects().front();
  nv->luminence = {0.2f, 0.7f, 0.4f, 1};
  nv->noiseFactor = 0.02f;
  nv->setEnabled(true);
  Frames(2);
  ASSERT_TRUE(nv->mat);
  EXPECT_EQ(nv->shaderName, NightVision::kShaderName);
  // The value 0.7 is the green component of the luminance set above, and also its largest, and it
  // fills all four channels of the shader's colour.
  EXPECT_EQ(nv->colors.at("lum"), (engine::Color{0.7f, 0.7f, 0.7f, 0.7f}));
  EXPECT_FLOAT_EQ(nv->GetFloat("noiseFactor"), 0.02f);
  const float grain = nv->GetFloat("time");
  // The grain moves because the sine is taken of the running time multiplied by the frame's
  // length. At 60 frames a second, one second in, that is the sine of 1/60, about 0.0167, and it
  // shifts with each further frame.
  EXPECT_FLOAT_EQ(grain, std::sin(engine::Time::time() * engine::Time::deltaTime()));
  Frame();
  EXPECT_NE(nv->GetFloat("time"), grain);

  // A scene that names another shader gets the view unchanged and one line saying so.
  NightVision* other = Effects().back();
  // The name is replaced before the effect is enabled, as the shader is looked up after that. When
  // the lookup fails the component switches itself off, which is why enabled reads false a frame
  // later.
  other->shader = "Image Effects/Sepia";
  other->setEnabled(true);
  Frame();
  EXPECT_FALSE(other->enabled());
  EXPECT_TRUE(engine::Log::Contains("no shader named 'Image Effects/Sepia'"));
}

}  // namespace
