// A component whose hooks are lambdas set by the test, for one-off behaviours in fixture scenes.
#pragma once

#include <functional>

#include "platform/core/Component.h"

namespace testsupport {

class Scripted : public engine::Component {
 public:
  using Hook = std::function<void(Scripted&)>;
  Hook awake, start, update, fixedUpdate, lateUpdate, onGui, onDisable, onDestroy, pointerDown;
  int value = 0;  // free for the test

  void Awake() override { Run(awake); }
  void Start() override { Run(start); }
  void Update() override { Run(update); }
  void FixedUpdate() override { Run(fixedUpdate); }
  void LateUpdate() override { Run(lateUpdate); }
  void OnGUI() override { Run(onGui); }
  void OnDisable() override { Run(onDisable); }
  void OnDestroy() override { Run(onDestroy); }
  void OnPointerDown() override { Run(pointerDown); }

 private:
  void Run(const Hook& h) {
    if (h) h(*this);
  }
};

}  // namespace testsupport
