// A clip or template picked uniformly at random from a scene-supplied list (null when empty).
#pragma once

#include <vector>

#include "platform/core/Random.h"

template <class T>
T* PickOne(const std::vector<T*>& list) {
  if (list.empty()) return nullptr;
  return list[std::size_t(engine::Random::Range(0, int(list.size())))];
}
