// A headless engine for one test: null device (its touch tracker drives the touches, pixel origin
// bottom-left), an in-memory store, and a build list of small fixture scenes.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/Engine.h"
#include "platform/core/Log.h"
#include "platform/store/PrefsDatabase.h"

namespace testsupport {

class HeadlessEngine {
 public:
  explicit HeadlessEngine(engine::ScreenSize screen = {1024, 768}, std::unique_ptr<engine::PrefsDatabase> store = nullptr)
      : HeadlessEngine(std::make_unique<engine::NullDevice>(screen), std::move(store)) {}
  // With a device of the test's own, e.g. one whose frames last longer than 1/60 s; an in-memory
  // store unless one is given (a file store outlives the engine, like a restart).
  explicit HeadlessEngine(std::unique_ptr<engine::NullDevice> device, std::unique_ptr<engine::PrefsDatabase> store = nullptr) {
    device_ = device.get();
    engine_ = std::make_unique<engine::Engine>(std::move(device),
                                               store ? std::move(store) : engine::PrefsDatabase::OpenInMemory());
    engine::Log::Clear();
  }
  ~HeadlessEngine() { engine_.reset(); }
  HeadlessEngine(const HeadlessEngine&) = delete;
  HeadlessEngine& operator=(const HeadlessEngine&) = delete;

  engine::Engine& engine() { return *engine_; }
  engine::NullDevice& device() { return *device_; }
  engine::Engine* operator->() { return engine_.get(); }

  // Scenes by name, in build order; `LoadNow` builds the first one at once.
  void Scenes(std::vector<std::pair<std::string, std::function<void()>>> scenes) {
    std::vector<engine::SceneEntry> list;
    for (auto& [name, build] : scenes) list.push_back({name, std::move(build)});
    engine_->SetBuildList(std::move(list));
  }
  void Scene(std::function<void()> build, std::string name = "Fixture") {
    Scenes({{std::move(name), std::move(build)}});
    engine_->LoadSceneNow(engine_->buildList().front().name);
  }

  void Frames(int n) { engine_->RunFrames(n); }
  void Frame() { engine_->Frame(); }

  // Pointer helpers in screen pixels with the origin at the top left, like the GUI's rectangles.
  engine::Vector2 FromTop(float x, float y) const {
    return {x, float(device_->screenSize().height) - y};
  }
  // A finger goes down on the next frame and up on the frame after.
  void Tap(float x, float yFromTop, int finger = 0) {
    device_->touches().Down(finger, FromTop(x, yFromTop));
    Frame();
    device_->touches().Up(finger, FromTop(x, yFromTop));
    Frame();
  }
  void Key(engine::KeyCode key) {
    device_->PressKey(key);
    Frame();
  }

 private:
  engine::NullDevice* device_ = nullptr;
  std::unique_ptr<engine::Engine> engine_;
};

}  // namespace testsupport
