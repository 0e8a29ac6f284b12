// A tiny scene for the automation runner's tests: one screen component with a button, a label,
// a box and a screen-space picture, which records what input it saw on every frame, plus a few
// statics of every type for `set` and `state`.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "app/AutomationRunner.h"
#include "platform/core/Application.h"
#include "platform/audio/AudioSource.h"
#include "platform/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/gui/Gui.h"
#include "platform/core/Log.h"
#include "platform/gui/ScreenTexture.h"
#include "platform/core/Statics.h"
#include "support/HeadlessEngine.h"

namespace apptest {

struct FixtureStatics {
  static inline int count = 0;
  static inline float speed = 1.5f;
  static inline std::string title = "start";
  static inline bool armed = false;
  // Stored through a setter that doubles what it is given, as a property would.
  static inline int doubled = 0;

  static void Reset() {
    count = 0;
    speed = 1.5f;
    title = "start";
    armed = false;
    doubled = 0;
  }
  static void Register() {
    engine::Statics::Bind("Fixture.count", count);
    engine::Statics::Bind("Fixture.speed", speed);
    engine::Statics::Bind("Fixture.title", title);
    engine::Statics::Bind("Fixture.armed", armed);
    engine::Statics::Register({"Fixture.doubled", [] { return engine::StaticValue{doubled}; },
                               [](const engine::StaticValue& v) {
                                 if (auto* i = std::get_if<int>(&v)) doubled = *i * 2;
                               }});
  }
};

struct SeenTouch {
  long long frame;
  int finger;
  engine::TouchPhase phase;
  engine::Vector2 position;
};

// The button "GO" in style "gostyle" at virtual (10, 20, 100, 40) under a (1.5, 0.5) GUI matrix,
// i.e. pixels (15, 10, 150, 20); a label "Score 7" at (2, 4, 10, 1) under a 1/3 matrix; an empty
// box "boxstyle" a hair left of 0. Keys: R quits, P plays a click and starts the large spinner.
class FixtureScreen : public engine::Component {
 public:
  std::vector<SeenTouch> touches;
  std::vector<long long> pressFrames;
  std::vector<long long> escapeFrames;
  const engine::AudioClip* click = nullptr;

  void Update() override {
    auto& e = engine::Engine::current();
    for (const auto& t : engine::Input::touches()) touches.push_back({e.frameCount(), t.fingerId, t.phase, t.position});
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) escapeFrames.push_back(e.frameCount());
    if (engine::Input::GetKeyDown(engine::KeyCode::R)) e.RequestQuit();
    if (engine::Input::GetKeyDown(engine::KeyCode::P)) {
      GetComponent<engine::AudioSource>()->PlayOneShot(click, 0.5f);
      e.busy().SetStyle(engine::BusyStyle::Large);
      e.busy().Start();
      engine::Application::OpenURL("https://example.org/fixture");
      LOG_INFO("FIXTURE: pressed P on frame {}", e.frameCount());
    }
  }

  void OnGUI() override {
    engine::GUI::setMatrix(engine::GuiMatrix{{1.5f, 0.5f}, {0, 0}});
    if (engine::GUI::Button(engine::Rect(10, 20, 100, 40), "GO", &goStyle))
      pressFrames.push_back(engine::Engine::current().frameCount());
    engine::GUI::setMatrix(engine::GuiMatrix{{1.0f / 3.0f, 1.0f / 3.0f}, {0, 0}});
    engine::GUI::Label(engine::Rect(2, 4, 10, 1), "Score 7", &labelStyle);
    engine::GUI::setMatrix(engine::GuiMatrix::identity());
    engine::GUI::Box(engine::Rect(-0.001f, 700, 50.126f, 10.994f), "", &boxStyle);
  }

 private:
  static engine::GuiStyle Named(std::string name) {
    engine::GuiStyle s;
    s.name = std::move(name);
    return s;
  }
  engine::GuiStyle goStyle = Named("gostyle");
  engine::GuiStyle labelStyle = Named("labelstyle");
  engine::GuiStyle boxStyle = Named("boxstyle");
};

inline engine::Texture& BackdropTexture() {
  static engine::Texture t("backdrop", 2, 2);
  return t;
}
inline engine::AudioClip& ClickClip() {
  static engine::AudioClip c = [] {
    engine::AudioClip clip;
    clip.name = "click";
    return clip;
  }();
  return c;
}

// The fixture's screen, and a picture at pixels (8, 36, 64, 32) from the top left.
inline void BuildFixtureScene() {
  auto& pic = engine::GameObject::Create("Picture");
  pic.transform().setLocalScale({0, 0, 1});
  auto& element = pic.AddComponent<engine::ScreenTexture>();
  element.texture = &BackdropTexture();
  element.pixelInset = engine::Rect(8, 700, 64, 32);

  auto& obj = engine::GameObject::Create("Screen");
  obj.setTag("Player");
  obj.setLayer(5);
  obj.transform().setPosition({1, 2.5f, -3});
  obj.AddComponent<engine::AudioSource>();
  obj.AddComponent<FixtureScreen>().click = &ClickClip();
}

inline void BuildSecondScene() { engine::GameObject::Create("SecondThing"); }

// A headless engine at 1024 x 768 on the fixture scene, and a runner writing into `out`.
class ScriptTest {
 public:
  ScriptTest() {
    FixtureStatics::Reset();
    FixtureStatics::Register();
    engine_.Scenes({{"Fixture", BuildFixtureScene}, {"Second", BuildSecondScene}});
    engine_->LoadSceneNow("Fixture");
    runner_ = std::make_unique<app::AutomationRunner>(engine_.engine(), out_, "test.hunt");
  }
  ~ScriptTest() { FixtureStatics::Reset(); }

  // Runs the lines as a file script (parsed in full first); returns the exit status.
  int Run(const std::string& script) {
    std::istringstream in(script);
    return runner_->Run(in, true);
  }
  std::vector<std::string> OutputLines() const {
    std::vector<std::string> lines;
    std::istringstream in(out_.str());
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
  }
  std::string output() const { return out_.str(); }
  FixtureScreen& screen() { return *engine_->FindObjectOfType<FixtureScreen>(); }
  engine::Engine& engine() { return engine_.engine(); }
  app::AutomationRunner& runner() { return *runner_; }

 private:
  testsupport::HeadlessEngine engine_;
  std::ostringstream out_;
  std::unique_ptr<app::AutomationRunner> runner_;
};

}  // namespace apptest
