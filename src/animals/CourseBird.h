// The new-style birds: they fly the four-waypoint course (climbing and diving to each point) with
// no pauses, and fall when struck; the kill counts on the frame of the hit.
// Hooks: Start, Update.
#pragma once

#include <string>
#include <string_view>

#include "animals/BirdFall.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/core/Transform.h"

namespace animals {

struct BirdClips {
  std::string_view flight;
  std::string_view landing;
};

class CourseBird : public engine::Component {
 public:
  float moveSpeed = 3;
  float rotationSpeed = 3;
  engine::Ref<engine::Transform> starttarget, target2, target3, target4;
  engine::Ref<engine::Transform> myTransform;  // scene: the bird; its name is the bird's
  engine::Ref<engine::GameObject> myobject;    // scene: takes the rigid body for the fall
  float distance = 0;
  bool starttar = true;
  float number = 0;
  std::string transformname;
  bool death = false;
  BirdFall fall;  // falltogroud ... counter
  bool deadcount = true;

  void Start() override;
  void Update() override;

 protected:
  explicit CourseBird(const BirdClips& clips) : clips_(clips) {}

 private:
  bool Fly(engine::Transform& self);
  engine::Routine waitforfall();
  const BirdClips& clips_;
  bool warned_ = false;
};

}  // namespace animals
