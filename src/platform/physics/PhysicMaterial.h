// The surface of a collider: a name that trigger zones read (a zone reacts to "Player"), how much it
// bounces and how much it grips. Touching surfaces use the average of both values.
#pragma once

#include <memory>
#include <string>

namespace engine {

struct PhysicMaterial {
  std::string name;
  float bounciness = 0.0f;  // 0 no bounce, 1 keeps all speed
  float friction = 0.6f;

  static std::shared_ptr<PhysicMaterial> Make(std::string name, float bounciness = 0.0f, float friction = 0.6f) {
    return std::make_shared<PhysicMaterial>(PhysicMaterial{std::move(name), bounciness, friction});
  }
};

}  // namespace engine
