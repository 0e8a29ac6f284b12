/*
 * Keeps a game object's own state (tag, components, active flags) and reports changes to the frame
 * loop, which holds the tables used for lookup and scheduling. Those reports pass an empty key
 * that only a GameObject can make. Activation and broadcasts run down the transform tree, parent
 * before children. The free functions at the end forward to the running loop, so apart from the
 * null-checked ones they need one to exist.
 */
#include "platform/core/GameObject.h"

#include "platform/core/FrameLoop.h"
#include "platform/core/Log.h"

namespace engine {

GameObject::GameObject(FrameLoop& engine, std::string name, std::uint64_t id)
    : engine_(engine), name_(std::move(name)), id_(id), transform_(*this) {}

GameObject::~GameObject() {
  // The loop's list holds raw pointers, so a tagged object must leave it before its memory goes.
  if (tag_ == kMainCameraTag) engine_.MainCameraTagged({}, *this, false);
}

void GameObject::setTag(std::string t) {
  // Both tests come before the move, which empties t. Setting the main camera's tag twice reports
  // nothing, so the list gets no duplicate.
  const bool was = tag_ == kMainCameraTag, now = t == kMainCameraTag;
  tag_ = std::move(t);
  if (was != now) engine_.MainCameraTagged({}, *this, now);
}

void GameObject::Attach(std::unique_ptr<Component> c) {
  // The owner is set first because Register receives the component and may need its object.
  c->owner_ = this;
  Component& ref = *c;
  components_.push_back(std::move(c));
  engine_.Register({}, ref);
}

void GameObject::SetActive(bool on) {
  if (activeSelf_ == on) return;
  activeSelf_ = on;
  Transform* p = transform_.parent();
  RefreshActive(p ? p->gameObject().activeInHierarchy() : true);
}

// Example: with a parent off, a child whose own flag is on gets true && false, so it is inactive;
// its own flag stays on, and it returns with the parent.
void GameObject::RefreshActive(bool parentActive) {
  bool now = parentActive && activeSelf_;
  if (now != activeInHierarchy_) {
    activeInHierarchy_ = now;
    if (now)
      engine_.ObjectActivated({}, *this);
    else
      engine_.ObjectDeactivated({}, *this);
  }
  for (Transform* child : transform_.children()) child->gameObject().RefreshActive(activeInHierarchy_);
}

void GameObject::SendMessage(std::string_view name, const MessageArg& arg, bool requireReceiver) {
  bool answered = false;
  // Index loop: a receiver may add components.
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    // An answer doesn't stop the loop: later components still get the message.
    if (!c->destroyed() && c->OnMessage(name, arg)) answered = true;
  }
  if (!answered && requireReceiver) LOG_WARN("MESSAGE: '{}' has no receiver on '{}'", name, name_);
}

void GameObject::BroadcastMessage(std::string_view name, const MessageArg& arg) {
  SendMessage(name, arg);
  auto children = transform_.children();
  for (Transform* child : children) child->gameObject().BroadcastMessage(name, arg);
}

GameObject* FindLiveObject(std::uint64_t id) { return FrameLoop::exists() ? FrameLoop::current().FindById(id) : nullptr; }

GameObject* GameObject::Find(std::string_view name) { return FrameLoop::current().Find(name); }
GameObject* GameObject::FindIncludingInactive(std::string_view name) {
  return FrameLoop::current().FindIncludingInactive(name);
}
GameObject* GameObject::FindWithTag(std::string_view tag) { return FrameLoop::current().FindWithTag(tag); }
std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  return FrameLoop::current().FindAllWithTag(tag);
}
GameObject& GameObject::Create(std::string name, Transform* parent) {
  return FrameLoop::current().CreateObject(std::move(name), parent);
}

Prefab Prefab::Pooled(std::string name, std::function<void(GameObject&)> build) {
  static std::uint64_t next = 0;
  // Keys start at 1, since 0 marks a broken pool slot.
  return Prefab{std::move(name), std::move(build), ++next};
}

GameObject& Instantiate(const Prefab& prefab, Vector3 position, Quaternion rotation, Transform* parent) {
  return FrameLoop::current().Spawn(prefab, position, rotation, parent);
}
GameObject& Instantiate(const Prefab& prefab) {
  return FrameLoop::current().Spawn(prefab, Vector3{}, Quaternion::identity(), nullptr);
}
void Destroy(GameObject* object, float delaySeconds) {
  if (object) FrameLoop::current().Destroy(*object, delaySeconds);
}
void Destroy(Component* component) {
  if (component) FrameLoop::current().DestroyComponent(*component);
}
void DontDestroyOnLoad(GameObject* object) {
  // The root is marked, even when a nested child is passed.
  if (object) FrameLoop::current().MarkSurvivor(object->transform().root().gameObject());
}

}  // namespace engine
