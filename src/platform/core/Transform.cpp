/*
 * Stores local values and works out world ones on demand by walking up the parents; world setters
 * convert back through the parent's inverse before storing. Setters end in Touch, which raises the
 * counters and puts the transform on a shared list once, until ClearChanged empties it. Parent and
 * child links are plain pointers kept in step by SetParent and the destructor.
 */
#include "platform/core/Transform.h"

#include <algorithm>

#include "platform/core/GameObject.h"

namespace engine {

// Once full, the list keeps its entries but is no longer complete; a transform turned away keeps
// index -1 and comes back here at its next change.
void Transform::ListChanged() {
  if (changed_.size() >= kMaxChanged) {
    changedOverflow_ = true;
    return;
  }
  // Room for the whole list at once: a steady frame never grows it.
  if (changed_.capacity() < kMaxChanged) changed_.reserve(kMaxChanged);
  changedIndex_ = std::ptrdiff_t(changed_.size());
  changed_.push_back(this);
}

void Transform::ClearChanged() {
  for (Transform* t : changed_) t->changedIndex_ = -1;
  changed_.clear();
  changedOverflow_ = false;
}

// Unlinks itself from the changed list, its parent and its children, so none of them keeps a
// dangling pointer. With four entries listed and this one at index 1, entry 3 moves to 1.
Transform::~Transform() {
  if (changedIndex_ >= 0) {
    // The last one takes its place in the list.
    Transform* last = changed_.back();
    changed_[std::size_t(changedIndex_)] = last;
    last->changedIndex_ = changedIndex_;
    changed_.pop_back();
  }
  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  for (Transform* c : children_) c->parent_ = nullptr;
}

Vector3 Transform::position() const {
  return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::setPosition(Vector3 p) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
  Touch();
}

Quaternion Transform::rotation() const {
  return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

void Transform::setRotation(Quaternion q) {
  localRotation_ = parent_ ? (Quaternion::Inverse(parent_->rotation()) * q).normalized() : q.normalized();
  Touch();
}

// Multiplies scales axis by axis and ignores rotation, so it is only approximate under a rotated,
// unevenly scaled parent.
Vector3 Transform::lossyScale() const {
  return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
  Vector3 p = localRotation_ * Vector3::Scale(localScale_, local) + localPosition_;
  return parent_ ? parent_->TransformPoint(p) : p;
}

// Undoes TransformPoint from the root down: shift, rotation, then scale. With no rotation,
// position x 10 and scale 2, world 16 gives (16 - 10) / 2 = 3. An axis with scale near zero yields
// 0 instead of infinity.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  Vector3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
  Vector3 q = Quaternion::Inverse(localRotation_) * (p - localPosition_);
  auto safeDiv = [](float a, float b) { return std::fabs(b) > 1e-12f ? a / b : 0.0f; };
  return {safeDiv(q.x, localScale_.x), safeDiv(q.y, localScale_.y), safeDiv(q.z, localScale_.z)};
}

// In Self space the delta is turned but not scaled.
void Transform::Translate(Vector3 delta, Space space) {
  setPosition(position() + (space == Space::Self ? rotation() * delta : delta));
}

void Transform::Rotate(Vector3 e, Space space) {
  Quaternion q = Quaternion::Euler(e);
  if (space == Space::Self)
    setLocalRotation(localRotation_ * q);
  else
    setRotation(q * rotation());
}

void Transform::Rotate(Vector3 axis, float degrees, Space space) {
  if (space == Space::Self)
    setLocalRotation(localRotation_ * Quaternion::AngleAxis(degrees, axis));
  else
    setRotation(Quaternion::AngleAxis(degrees, axis) * rotation());
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float degrees) {
  Quaternion q = Quaternion::AngleAxis(degrees, axis);
  setPosition(point + q * (position() - point));
  setRotation(q * rotation());
}

void Transform::LookAt(Vector3 target, Vector3 worldUp) {
  Vector3 dir = target - position();
  if (dir.sqrMagnitude() < 1e-12f) return;
  setRotation(Quaternion::LookRotation(dir, worldUp));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_ || parent == this) return;
  for (Transform* p = parent; p; p = p->parent_)
    if (p == this) return;  // would make a cycle
  // World values are read before relinking, because afterwards they would be computed through the
  // new parent.
  Vector3 wp = position();
  Quaternion wr = rotation();
  Vector3 ws = lossyScale();
  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (worldPositionStays) {
    setPosition(wp);
    setRotation(wr);
    if (parent_) {
      Vector3 ps = parent_->lossyScale();
      // World scale 6 under a parent of scale 2 becomes local 3; a parent axis near zero keeps the
      // world value.
      auto safeDiv = [](float a, float b) { return std::fabs(b) > 1e-12f ? a / b : a; };
      localScale_ = {safeDiv(ws.x, ps.x), safeDiv(ws.y, ps.y), safeDiv(ws.z, ps.z)};
    } else {
      localScale_ = ws;
    }
  }
  Touch();
  // A root counts as having an active parent.
  owner_.RefreshActive(parent_ ? parent_->gameObject().activeInHierarchy() : true);
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

Transform* Transform::Find(std::string_view path) const {
  std::string_view head = path;
  std::string_view rest;
  if (auto slash = path.find('/'); slash != std::string_view::npos) {
    head = path.substr(0, slash);
    rest = path.substr(slash + 1);
  }
  for (Transform* c : children_) {
    if (c->gameObject().name() == head) {
      if (rest.empty()) return c;
      // A miss goes on to the next child, since siblings may share a name.
      if (Transform* deeper = c->Find(rest)) return deeper;
    }
  }
  return nullptr;
}

bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &other) return true;
  return false;
}

}  // namespace engine
