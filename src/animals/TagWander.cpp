#include "animals/TagWander.h"

#include <array>
#include <string>

#include "animals/AnimalMotion.h"
#include "platform/core/Random.h"

using namespace engine;

namespace animals {

GameObject* TaggedPoint(std::string_view word, int number) {
  // Tags are built once, so looking one up costs no text.
  static const std::array<std::string, 10> targets = [] {
    std::array<std::string, 10> t;
    for (int i = 0; i < 10; ++i) t[std::size_t(i)] = "target" + std::to_string(i);
    return t;
  }();
  static const std::array<std::string, 10> attacks = [] {
    std::array<std::string, 10> t;
    for (int i = 0; i < 10; ++i) t[std::size_t(i)] = "Attack" + std::to_string(i);
    return t;
  }();
  if (number < 0 || number > 9) return nullptr;
  const auto& table = word == "Attack" ? attacks : targets;
  return GameObject::FindWithTag(table[std::size_t(number)]);
}

bool TagWander::Goal(int way) {
  GameObject* point = TaggedPoint("target", way);
  player = point;
  if (!point) return false;
  targetPosition = point->transform().position();
  return true;
}

bool TagWander::Begin() {
  way1 = Random::Range(1, 4);
  way2 = Random::Range(1, 4);
  way3 = Random::Range(1, 4);
  path = 0;
  return Goal(way3);
}

bool TagWander::Step(Transform& self, Animation* animation, std::string_view clip, float speed) {
  if (!player && !Goal(path == 0 ? way3 : (path == 1 ? way1 : way2))) return false;
  PlayMoving(animation, clip, speed);
  // Each point reached hands over to the next at once, so a point equal to the one just reached
  // is passed over on the same frame.
  if (self.position() == targetPosition && path == 0) {
    path = 1;
    if (!Goal(way1)) return false;
  }
  if (self.position() == targetPosition && path == 1) {
    path = 2;
    if (!Goal(way2)) return false;
  }
  if (self.position() == targetPosition && path == 2) {
    path = 0;
    if (!Goal(way3)) return false;
  }
  targetPosition.y = self.position().y;
  StepTowards(self, targetPosition, speed);
  return true;
}

}  // namespace animals
