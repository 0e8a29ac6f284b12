// Position, rotation and scale of an object, in a parent-child hierarchy.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace engine {

class GameObject;

enum class Space { Self, World };

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;
  ~Transform();

  GameObject& gameObject() const { return owner_; }

  // Local values, relative to the parent.
  Vector3 localPosition() const { return localPosition_; }
  void setLocalPosition(Vector3 p) { localPosition_ = p; Touch(); }
  Quaternion localRotation() const { return localRotation_; }
  void setLocalRotation(Quaternion q) { localRotation_ = q.normalized(); Touch(); }
  Vector3 localScale() const { return localScale_; }
  void setLocalScale(Vector3 s) { localScale_ = s; Touch(); }
  Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void setLocalEulerAngles(Vector3 e) { setLocalRotation(Quaternion::Euler(e)); }

  // World values.
  Vector3 position() const;
  void setPosition(Vector3 p);
  Quaternion rotation() const;
  void setRotation(Quaternion q);
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void setEulerAngles(Vector3 e) { setRotation(Quaternion::Euler(e)); }
  Vector3 lossyScale() const;

  Vector3 forward() const { return rotation() * Vector3::forward(); }
  Vector3 right() const { return rotation() * Vector3::right(); }
  Vector3 up() const { return rotation() * Vector3::up(); }
  void setForward(Vector3 f) { setRotation(Quaternion::LookRotation(f)); }

  void Translate(Vector3 delta, Space space = Space::Self);
  void Rotate(Vector3 eulerDegrees, Space space = Space::Self);
  void Rotate(Vector3 axis, float degrees, Space space = Space::Self);
  void RotateAround(Vector3 point, Vector3 axis, float degrees);
  void LookAt(Vector3 worldTarget, Vector3 worldUp = Vector3::up());
  void LookAt(const Transform& target, Vector3 worldUp = Vector3::up()) { LookAt(target.position(), worldUp); }

  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;
  Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }
  Vector3 InverseTransformDirection(Vector3 world) const { return Quaternion::Inverse(rotation()) * world; }

  // Hierarchy.
  Transform* parent() const { return parent_; }
  void SetParent(Transform* parent, bool worldPositionStays = true);
  Transform& root();
  int childCount() const { return int(children_.size()); }
  Transform* GetChild(int i) const { return i >= 0 && i < childCount() ? children_[std::size_t(i)] : nullptr; }
  const std::vector<Transform*>& children() const { return children_; }
  // A direct child by name; "a/b" walks down the path.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform& other) const;

  // Grows on every change of this transform; physics compares it to move colliders.
  std::uint64_t version() const { return version_; }
  // Grows on every change of any transform: a query with nothing moved since the last one skips
  // looking at every collider.
  static std::uint64_t changeCount() { return changes_; }

  // The transforms changed since the physics last took them (each once; a child moved with its
  // parent is not listed). Past kMaxChanged the list is given up and overflowed() says so: the
  // taker then looks at everything.
  static constexpr std::size_t kMaxChanged = 4096;
  static std::span<Transform* const> changedSince() { return changed_; }
  static bool changedOverflowed() { return changedOverflow_; }
  static void ClearChanged();
  bool listedChanged() const { return changedIndex_ >= 0; }
  // Colliders and bodies of this object that the physics world holds: under a moved transform the
  // world looks only at the objects that have some.
  int physicsParts() const { return physicsParts_; }
  void CountPhysicsPart(int delta) { physicsParts_ += delta; }

 private:
  void Touch() {
    ++version_;
    ++changes_;
    if (changedIndex_ < 0) ListChanged();
  }
  void ListChanged();
  static inline std::uint64_t changes_ = 0;
  static inline std::vector<Transform*> changed_;
  static inline bool changedOverflow_ = false;
  std::ptrdiff_t changedIndex_ = -1;  // where it stands in changed_, or -1
  int physicsParts_ = 0;

  GameObject& owner_;
  Vector3 localPosition_;
  Quaternion localRotation_;
  Vector3 localScale_ = Vector3::one();
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  std::uint64_t version_ = 0;
};

}  // namespace engine
