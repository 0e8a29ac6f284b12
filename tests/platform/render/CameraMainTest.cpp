// The main camera is the first object in the object list, active and tagged "MainCamera", whose
// first camera is on: after each step of a table of changes to tags, objects and cameras, the
// answer is the one a walk of the whole object list gives.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/FrameLoop.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "support/HeadlessEngine.h"

namespace {

using namespace engine;

// The slow reference answer: it takes the objects in list order and stops at the first match, so
// creation order decides between two tagged cameras. An object handed to Destroy still counts here
// until the next frame has swept it.
Camera* WalkForMain() {
  for (const auto& obj : FrameLoop::current().objects())
    if (!obj->destroyed() && obj->activeInHierarchy() && obj->CompareTag("MainCamera"))
      if (auto* cam = obj->GetComponent<Camera>(); cam && cam->isActiveAndEnabled()) return cam;
  return nullptr;
}

TEST(CameraMain, AnswersAsAWalkOfEveryObjectThroughTagsObjectsAndCameras) {
  testsupport::HeadlessEngine eng;
  GameObject *view = nullptr, *rifle = nullptr, *action = nullptr, *rig = nullptr;
  eng.Scene([&] {
    view = &GameObject::Create("View");
    view->AddComponent<Camera>();
    view->setTag("MainCamera");
    rifle = &GameObject::Create("Rifle");
    rifle->AddComponent<Camera>();
    action = &GameObject::Create("Action");
    action->AddComponent<Camera>();
    rig = &GameObject::Create("Rig");
  });
  Prefab pooledEye = Prefab::Pooled("eye", [](GameObject& obj) {
    obj.AddComponent<Camera>();
    obj.setTag("MainCamera");
  });
  // The steps fill this in when they run; their lambdas capture by reference, so a later step
  // gives back the very copy an earlier one took.
  GameObject* eye = nullptr;
  struct Step {
    const char* what;
    std::function<void()> change;
    const char* expected;  // name of the main camera's object, or "" for none
  };
  // The steps build on one another and must stay in this order. Once the rig hangs under the view,
  // for example, putting the view away hides the rig's camera too, and the rifle, tagged in the
  // same step, answers. It goes on answering when the view returns, because it stands before the
  // rig in the list and the view has lost its tag.
  const Step steps[] = {
      {"the view alone is tagged", [] {}, "View"},
      {"a second tagged camera later in the list", [&] { action->setTag("MainCamera"); }, "View"},
      {"the first one's camera off", [&] { view->GetComponent<Camera>()->setEnabled(false); }, "Action"},
      {"back on", [&] { view->GetComponent<Camera>()->setEnabled(true); }, "View"},
      {"the first one put away", [&] { view->SetActive(false); }, "Action"},
      {"its tag taken while away", [&] { view->setTag("Untagged"); }, "Action"},
      {"back, untagged", [&] { view->SetActive(true); }, "Action"},
      {"the second's tag changed", [&] { action->setTag("Player"); }, ""},
      {"a tagged object with no camera", [&] { rig->setTag("MainCamera"); }, ""},
      {"its camera added", [&] { rig->AddComponent<Camera>(); }, "Rig"},
      {"a parent put away", [&] { rifle->setTag("MainCamera"); rig->transform().SetParent(&view->transform(), true); view->SetActive(false); }, "Rifle"},
      {"the parent back", [&] { view->SetActive(true); }, "Rifle"},
      {"tagged twice over", [&] { rifle->setTag("MainCamera"); }, "Rifle"},
      {"the first destroyed, not yet swept", [&] { Destroy(rifle); }, "Rifle"},
      {"after the sweep", [&] { eng.Frame(); }, "Rig"},
      {"a pooled tagged copy taken", [&] { rig->setTag("Untagged"); eye = &Instantiate(pooledEye); }, "eye(Clone)"},
      {"given back to its pool", [&] { Destroy(eye); eng.Frame(); }, ""},
      {"taken again", [&] { eye = &Instantiate(pooledEye); }, "eye(Clone)"},
      {"an earlier object tagged too", [&] { view->setTag("MainCamera"); }, "View"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.change();
    // Two checks per step: the pointer compares Camera::main() with the walk, and the name holds
    // the walk itself to the table, so both cannot be wrong in the same way unnoticed.
    Camera* walked = WalkForMain();
    EXPECT_EQ(Camera::main(), walked);
    EXPECT_EQ(walked ? walked->gameObject().name() : std::string(), step.expected);
  }
}

}  // namespace
