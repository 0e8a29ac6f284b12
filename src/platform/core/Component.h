// The base of every game component: optional engine hooks, enabled flag, timed routines,
// delayed calls and messages by name.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "platform/core/Routine.h"

namespace engine {

class GameObject;
class Transform;
class FrameLoop;
class Collider;
struct Collision;

// The optional argument of a message sent by name.
using MessageArg = std::variant<std::monostate, bool, int, float, std::string>;

class Component {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component();

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  bool isActiveAndEnabled() const;
  template <class T>
  T* GetComponent() const;

  // Engine hooks, each optional.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  virtual void OnGUI() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // A copy of a pooled template is taken again (Awake ran once, when it was made): put back what
  // its last use changed, so it starts as a fresh copy would. Its Start runs again after this.
  virtual void OnRespawn() {}
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  // Screen-space texture elements under the pointer.
  virtual void OnPointerEnter() {}
  virtual void OnPointerExit() {}
  virtual void OnPointerDown() {}
  // Messages by name: a component answers the names in its own small table and returns true.
  virtual bool OnMessage(std::string_view /*name*/, const MessageArg& /*arg*/) { return false; }

  // Timed routines run from the next routine stage; they die with the component and stop when
  // its object is deactivated.
  void StartCoroutine(Routine routine);
  void StopAllCoroutines();
  bool hasRoutines() const { return !routines_.empty(); }
  std::size_t routineCount() const { return routines_.size(); }

  // Delayed call in scaled seconds: Invoke(&MyComponent::overmethod, 0.5f). The call holds the
  // method alone, small enough to live inside the queue's entry: a component that asks for the
  // same call on every frame allocates nothing once the queue has grown.
  template <class T>
  void Invoke(void (T::*method)(), float delaySeconds) {
    Queue([method](Component& self) { (static_cast<T&>(self).*method)(); }, delaySeconds);
  }
  void InvokeCall(std::function<void()> call, float delaySeconds) {
    Queue([call = std::move(call)](Component&) { call(); }, delaySeconds);
  }
  void CancelInvoke() { invokes_.clear(); }
  bool IsInvoking() const { return !invokes_.empty(); }

  // The per-frame hooks a component's type has its own of: the frame calls it for no other.
  // A component made other than by AddComponent counts as having all of them.
  enum FrameHook : std::uint8_t {
    kUpdateHook = 1,
    kLateUpdateHook = 2,
    kGuiHook = 4,
    kFixedUpdateHook = 8,
    kEveryFrameHook = 15
  };
  template <class T>
  static constexpr std::uint8_t FrameHooksOf() {
    using Plain = void (Component::*)();
    return std::uint8_t((std::is_same_v<decltype(&T::Update), Plain> ? 0 : kUpdateHook) |
                        (std::is_same_v<decltype(&T::LateUpdate), Plain> ? 0 : kLateUpdateHook) |
                        (std::is_same_v<decltype(&T::OnGUI), Plain> ? 0 : kGuiHook) |
                        (std::is_same_v<decltype(&T::FixedUpdate), Plain> ? 0 : kFixedUpdateHook));
  }
  bool hasFrameHook(FrameHook hook) const { return (frameHooks_ & hook) != 0; }

  // Filled by the engine.
  bool started() const { return started_; }
  bool destroyed() const { return destroyed_; }

 private:
  friend class GameObject;
  friend class FrameLoop;
  struct DelayedCall {
    double at;
    std::function<void(Component&)> call;
  };
  void Queue(std::function<void(Component&)> call, float delaySeconds);
  void StepRoutines(double now, long long frame);
  void StepInvokes(double now);

  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool destroyed_ = false;
  bool enabledNotified_ = false;  // OnEnable sent and OnDisable not yet
  bool templateEnabled_ = true;   // on a pooled copy: enabled as its template made it
  std::uint8_t frameHooks_ = kEveryFrameHook;
  std::vector<Routine> routines_;
  std::uint64_t routineGeneration_ = 0;  // grows on every StopAllCoroutines
  std::vector<DelayedCall> invokes_;
};

}  // namespace engine
