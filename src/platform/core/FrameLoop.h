// The frame loop: owns the objects of the running scene and runs the frame in a fixed order.
//  1 input  2 time  3 Start  4 fixed steps (FixedUpdate, physics), screen-element pointer events,
//  then Update  5 routines and delayed calls  6 LateUpdate  7 render  8 GUI passes, present
//  9 queued events, store flush  10 destroy sweep, pending scene load.
// The engine's modules (physics, animation, render, audio, gui, store, net, ads) plug into the
// frame as systems: each is registered once and called at its stages.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/core/BusyIndicator.h"
#include "platform/core/Device.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/SceneDirector.h"

namespace engine {

// A module of the engine, plugged into the frame. Every stage is optional; systems run a stage
// in the order they were registered.
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual void ComponentAdded(Component&) {}
  virtual void ComponentRemoved(Component&) {}
  virtual void InputStage(FrameLoop&, InputFrame&) {}  // step 1, after the device's pump
  virtual void FixedStep(FrameLoop&, float /*dt*/) {}  // after every FixedUpdate round
  virtual void PointerStage(FrameLoop&) {}             // step 4, before every Update
  virtual void AfterUpdate(FrameLoop&) {}              // after every Update (animation sampling)
  virtual void GuiStage(FrameLoop&) {}                 // step 8, after the world is rendered
  virtual void AfterPresent(FrameLoop&) {}
  virtual void EventStage(FrameLoop&) {}               // step 9: deliver queued events
  virtual void FlushStage(FrameLoop&) {}               // step 9, after every event: write out
  virtual void BeforeSceneLoad(FrameLoop&) {}          // the old scene is still there
  virtual void SceneCleared(FrameLoop&) {}             // the old scene is gone, the new not built

 protected:
  // The running loop's system of this kind, registered on first use; a module's facade reaches
  // its own system through these, a component through the facade.
  template <class T>
  static T& Running();
  // Null while no loop runs or the system has not joined it.
  template <class T>
  static T* RunningIfAny();
  // Calls the hook on every started component that is active and enabled, in creation order;
  // components created meanwhile wait for the next call.
  static void CallStarted(FrameLoop& loop, void (Component::*hook)());
};

struct EngineOptions {
  bool headless = true;
  std::uint32_t seed = 1;
};

class FrameLoop {
 public:
  explicit FrameLoop(std::unique_ptr<Device> device, EngineOptions options = {});
  FrameLoop(const FrameLoop&) = delete;
  FrameLoop& operator=(const FrameLoop&) = delete;
  virtual ~FrameLoop();

  // The running loop (one per process at a time).
  static FrameLoop& current();
  static bool exists();

  // Runs one whole frame.
  void Frame();
  void RunFrames(int n) {
    for (int i = 0; i < n && !quitRequested_; ++i) Frame();
  }

  // Objects.
  GameObject& CreateObject(std::string name, Transform* parent = nullptr);
  GameObject* Find(std::string_view name) const;
  // Every live object of that name, active or not (scene builders wire up what they made off).
  GameObject* FindIncludingInactive(std::string_view name) const;
  GameObject* FindWithTag(std::string_view tag) const;
  std::vector<GameObject*> FindAllWithTag(std::string_view tag) const;
  GameObject* FindById(std::uint64_t id) const;
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
  template <class T>
  T* FindObjectOfType() const {
    for (const TypeMatch& m : Matching<T>())
      if (!m.component->destroyed() && m.component->gameObject().activeInHierarchy()) return static_cast<T*>(m.typed);
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType() const {
    std::vector<T*> out;
    for (const TypeMatch& m : Matching<T>())
      if (!m.component->destroyed() && m.component->gameObject().activeInHierarchy())
        out.push_back(static_cast<T*>(m.typed));
    return out;
  }
  void Destroy(GameObject& obj, float delaySeconds);
  void DestroyComponent(Component& c);
  void MarkSurvivor(GameObject& obj);
  GameObject& Spawn(const Prefab& prefab, Vector3 position, Quaternion rotation, Transform* parent);
  // Makes `count` copies of a pooled template and gives them back at once, so the scene's spawns
  // take them instead of building (during a scene's build: once the build and its Awakes are
  // done). Pools empty with the scene.
  void Prewarm(const Prefab& prefab, int count);
  // Copies of pooled templates waiting to be taken again.
  std::size_t pooledWaiting() const;

  // Scenes.
  void SetBuildList(std::vector<SceneEntry> scenes);
  const std::vector<SceneEntry>& buildList() const { return buildList_; }
  int SceneIndex(std::string_view name) const;
  void LoadScene(std::string_view name);
  void LoadScene(int index);
  // Loads at once, outside the frame (start-up, tests).
  void LoadSceneNow(std::string_view name);
  const std::string& activeSceneName() const { return activeScene_; }
  int activeSceneIndex() const { return activeIndex_; }
  bool sceneLoadPending() const { return pendingLoad_.has_value(); }
  void RequestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }
  std::uint64_t sceneLoadCount() const { return sceneLoads_; }

  // Time.
  double time() const { return time_; }
  float deltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
  float unscaledDeltaTime() const { return unscaledDeltaTime_; }
  double unscaledTime() const { return unscaledTime_; }
  double fixedTime() const { return fixedTime_; }
  float timeScale() const { return timeScale_; }
  void setTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
  float fixedDeltaTime() const { return fixedDeltaTime_; }
  void setFixedDeltaTime(float dt) { fixedDeltaTime_ = dt > 1e-4f ? dt : 1e-4f; }
  int targetFrameRate() const { return targetFrameRate_; }
  void setTargetFrameRate(int fps) { targetFrameRate_ = fps; }
  long long frameCount() const { return frameCount_; }
  static constexpr int kMaxFixedStepsPerFrame = 8;
  static constexpr float kMaxDeltaTime = 1.0f / 3.0f;
  static constexpr double kRefusedLoadSpinnerSeconds = 1.0;

  // Input of this frame.
  const InputFrame& input() const { return input_; }
  bool multiTouchEnabled() const { return multiTouch_; }
  void setMultiTouchEnabled(bool on) { multiTouch_ = on; }
  Vector2 pointerPosition() const { return pointer_; }

  // Screen, busy indicator.
  ScreenSize screenSize() const { return device_->screenSize(); }
  Device& device() { return *device_; }
  bool headless() const { return options_.headless; }
  BusyIndicator& busy() { return busy_; }

  // Random, application.
  std::mt19937& random() { return random_; }
  void Seed(std::uint32_t seed) { random_.seed(seed); }
  // Every request is recorded; a checked address goes to the opener, in the window only.
  void OpenUrl(std::string_view url);
  const std::vector<std::string>& openedUrls() const { return openedUrls_; }

  // The bookkeeping a game object reports: its components and its activation. Only a GameObject
  // can make the key, so a component cannot call these.
  class ObjectKey {
    friend class GameObject;
    ObjectKey() = default;
  };
  void Register(ObjectKey, Component& c);
  void ObjectActivated(ObjectKey, GameObject& obj);
  void ObjectDeactivated(ObjectKey, GameObject& obj);
  // Objects that carry the main camera's tag, in no order: Camera::main looks only at these.
  void MainCameraTagged(ObjectKey, GameObject& obj, bool tagged);
  const std::vector<GameObject*>& mainCameraTagged() const { return mainCameraTagged_; }

 protected:
  // The engine assembles the loop: its systems, registered at start in the order they run a
  // stage, and the address opener.
  template <class T, class... Args>
  T& Install(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    AddSystem(std::type_index(typeid(T)), std::move(owned));
    return ref;
  }
  template <class T>
  T* findSystem() {
    auto it = systemIndex_.find(std::type_index(typeid(T)));
    return it == systemIndex_.end() ? nullptr : static_cast<T*>(it->second);
  }
  void SetAddressOpener(std::function<void(std::string_view)> opener) { addressOpener_ = std::move(opener); }

 private:
  // The modules join through EngineSystem's helpers.
  friend class EngineSystem;
  template <class T>
  T& system() {
    if (T* found = findSystem<T>()) return *found;
    return Install<T>();
  }
  void CallStarted(void (Component::*hook)());
  void PumpInput();
  void AdvanceTime();
  void RunStarts();
  void RunFixedSteps();
  void RunUpdates();
  void RunRoutines();
  void RunLateUpdates();
  void RunEventStage();
  void AddSystem(std::type_index type, std::unique_ptr<EngineSystem> system);
  void SweepDestroyed(bool all);
  void PerformSceneLoad(int index);
  void RefusedLoadTakesSpinnerDown();
  void DestroyNow(GameObject& obj);
  // Pools: a destroyed copy of a pooled template is switched off and kept, out of the object
  // list and the id table (so every Ref to it reads as gone), until a spawn takes it again.
  struct PoolSlot {
    std::uint64_t key = 0;  // the template's pool; 0: the slot broke (a part was destroyed alone)
    std::vector<GameObject*> parts;  // the root first, then the template's children depth-first
    std::vector<std::unique_ptr<GameObject>> parked;  // the parts, while waiting
    std::vector<std::unordered_map<std::uint64_t, GameObject*>::node_type> ids;
    bool waiting = false;
  };
  void MakePoolSlot(GameObject& root, std::uint64_t key);
  bool Park(GameObject& root);
  GameObject* TakeFromPool(const Prefab& prefab, Vector3 position, Quaternion rotation, Transform* parent);
  void BreakPoolSlot(std::uint32_t slot);
  // The scene goes: waiting copies return to the object list to be destroyed with it.
  void ReleasePools();
  void RunPendingPrewarms();
  void AwakePending(std::size_t from);
  void Awaken(Component& c);
  void Compact();
  // The components of one type, in creation order, found again only after the component list
  // changed: a component's type never changes, so lookups by type skip the casts of every frame.
  struct TypeMatch {
    Component* component;
    void* typed;  // the same component as the type asked for
  };
  using TypeCast = void* (*)(Component*);
  template <class T>
  static void* CastTo(Component* c) {
    return dynamic_cast<T*>(c);
  }
  template <class T>
  const std::vector<TypeMatch>& Matching() const {
    return Matching(std::type_index(typeid(T)), &CastTo<std::remove_cv_t<T>>);
  }
  const std::vector<TypeMatch>& Matching(std::type_index type, TypeCast cast) const;
  void ComponentsChanged() { ++componentsVersion_; }

  EngineOptions options_;
  std::unique_ptr<Device> device_;

  // Before the objects: it outlives every object that leaves it.
  std::vector<GameObject*> mainCameraTagged_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::unordered_map<std::uint64_t, GameObject*> byId_;
  std::vector<Component*> components_;  // creation order; null slots are compacted away
  std::uint64_t componentsVersion_ = 1;  // moves on with every change to components_
  struct TypeMatches {
    std::uint64_t version = 0;
    std::vector<TypeMatch> matches;
  };
  mutable std::unordered_map<std::type_index, TypeMatches> byType_;
  std::vector<Component*> pendingAwake_;
  int batchDepth_ = 0;
  bool compactNeeded_ = false;
  bool sweepNeeded_ = false;  // objects destroyed since the last sweep
  std::uint64_t nextId_ = 1;
  struct PendingDestroy {
    std::uint64_t id;
    double at;
  };
  std::vector<PendingDestroy> pendingDestroy_;
  std::vector<PoolSlot> poolSlots_;
  std::vector<std::pair<Prefab, int>> pendingPrewarms_;

  std::vector<SceneEntry> buildList_;
  std::string activeScene_;
  int activeIndex_ = -1;
  std::optional<int> pendingLoad_;
  bool quitRequested_ = false;
  std::uint64_t sceneLoads_ = 0;
  bool stopBusyAfterPresent_ = false;
  std::optional<double> busyStopAt_;  // unscaled time; after a refused load

  double time_ = 0, unscaledTime_ = 0, fixedTime_ = 0;
  float deltaTime_ = 0, unscaledDeltaTime_ = 0;
  float timeScale_ = 1, fixedDeltaTime_ = 0.02f;
  bool inFixedStep_ = false;
  int targetFrameRate_ = -1;
  long long frameCount_ = 0;

  InputFrame input_;
  bool multiTouch_ = false;
  Vector2 pointer_;

  BusyIndicator busy_;
  std::mt19937 random_;
  std::vector<std::string> openedUrls_;
  std::function<void(std::string_view)> addressOpener_;

  std::vector<std::unique_ptr<EngineSystem>> systems_;  // in registration order
  std::unordered_map<std::type_index, EngineSystem*> systemIndex_;
};

template <class T>
T& EngineSystem::Running() {
  return FrameLoop::current().system<T>();
}
template <class T>
T* EngineSystem::RunningIfAny() {
  return FrameLoop::exists() ? FrameLoop::current().findSystem<T>() : nullptr;
}
inline void EngineSystem::CallStarted(FrameLoop& loop, void (Component::*hook)()) { loop.CallStarted(hook); }

template <class T>
T* FindObjectOfType() {
  return FrameLoop::current().FindObjectOfType<T>();
}
template <class T>
std::vector<T*> FindObjectsOfType() {
  return FrameLoop::current().FindObjectsOfType<T>();
}

}  // namespace engine
