// A named object in the scene: tag, layer, active flag, a transform and its components.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Transform.h"

namespace engine {

class GameObject {
 public:
  GameObject(FrameLoop& engine, std::string name, std::uint64_t id);
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

  std::uint64_t id() const { return id_; }
  FrameLoop& engine() const { return engine_; }
  const std::string& name() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string t);
  bool CompareTag(std::string_view t) const { return tag_ == t; }
  // The tag Camera::main looks for.
  static constexpr std::string_view kMainCameraTag = "MainCamera";
  int layer() const { return layer_; }
  void setLayer(int layer) { layer_ = layer < 0 ? 0 : (layer > 31 ? 31 : layer); }

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool on);

  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *c;
    ref.frameHooks_ = Component::FrameHooksOf<T>();
    Attach(std::move(c));
    return ref;
  }
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed()) out.push_back(t);
    return out;
  }
  // This object first, then its children depth-first; inactive children only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (auto* t = GetComponent<T>(); t && (includeInactive || activeInHierarchy_)) return t;
    for (Transform* child : transform_.children())
      if (auto* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent())
      if (auto* c = t->gameObject().GetComponent<T>()) return c;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Calls OnMessage(name, arg) on every component of this object; logs once when nobody answers
  // and `requireReceiver` is set.
  void SendMessage(std::string_view name, const MessageArg& arg = {}, bool requireReceiver = false);
  // The same for this object and all its children.
  void BroadcastMessage(std::string_view name, const MessageArg& arg = {});

  bool dontDestroyOnLoad() const { return dontDestroyOnLoad_; }
  bool destroyed() const { return destroyed_; }

  // Finders over the active objects of the running engine.
  static GameObject* Find(std::string_view name);
  // Also an object switched off, or under one; still never a destroyed one.
  static GameObject* FindIncludingInactive(std::string_view name);
  static GameObject* FindWithTag(std::string_view tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
  // Creates an empty active object in the running engine.
  static GameObject& Create(std::string name, Transform* parent = nullptr);

 private:
  friend class FrameLoop;
  friend class Component;
  friend class Transform;
  void Attach(std::unique_ptr<Component> c);
  void RefreshActive(bool parentActive);
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (auto* t : GetComponents<T>()) out.push_back(t);
    for (Transform* child : transform_.children())
      child->gameObject().CollectInChildren<T>(out, includeInactive);
  }

  FrameLoop& engine_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  std::uint64_t id_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool dontDestroyOnLoad_ = false;
  bool destroyed_ = false;
  // A part of a pooled copy: its slot in the loop's pools (index + 1), whether it is the copy's
  // root, and whether the template had it switched on.
  std::uint32_t poolSlot_ = 0;
  bool poolRoot_ = false;
  bool templateActive_ = true;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* Component::GetComponent() const {
  return owner_ ? owner_->GetComponent<T>() : nullptr;
}

// A template object: spawning runs its builder on a fresh object (see Instantiate). A pooled
// template's copies are not freed when destroyed: switched off, they wait for the next spawn of
// the same template, which takes one back instead of building anew (see FrameLoop::Spawn).
struct Prefab {
  std::string name;
  std::function<void(GameObject&)> build;
  std::uint64_t pool = 0;  // copies share it; 0: not pooled
  explicit operator bool() const { return bool(build); }
  static Prefab Pooled(std::string name, std::function<void(GameObject&)> build);
};

// A reference that knows when its object has been destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(T* p);  // NOLINT: implicit on purpose, like a pointer
  T* get() const;
  T* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }

 private:
  T* ptr_ = nullptr;
  std::uint64_t id_ = 0;
};

// The live object with this id, or null once it has been destroyed (or no engine runs).
GameObject* FindLiveObject(std::uint64_t id);

template <class T>
Ref<T>::Ref(T* p) : ptr_(p) {
  if constexpr (std::is_base_of_v<GameObject, T>) {
    id_ = p ? p->id() : 0;
  } else {
    id_ = p ? p->gameObject().id() : 0;
  }
}

template <class T>
T* Ref<T>::get() const {
  if (!ptr_) return nullptr;
  GameObject* obj = FindLiveObject(id_);
  if (!obj || obj->destroyed()) return nullptr;
  // A destroyed component keeps its memory until its object goes, so this read is safe. (A
  // transform lives exactly as long as its object.)
  if constexpr (!std::is_base_of_v<GameObject, T> && !std::is_same_v<T, Transform>) {
    if (ptr_->destroyed()) return nullptr;
  }
  return ptr_;
}

// Spawns a copy of the template at a position and rotation; Awake runs once its builder is done.
GameObject& Instantiate(const Prefab& prefab, Vector3 position, Quaternion rotation, Transform* parent = nullptr);
GameObject& Instantiate(const Prefab& prefab);
// Removes the object (and its children) after `delaySeconds` of scaled time, at the end of that frame.
void Destroy(GameObject* object, float delaySeconds = 0);
void Destroy(Component* component);
void DontDestroyOnLoad(GameObject* object);

}  // namespace engine
