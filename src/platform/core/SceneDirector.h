// Scene changes by name or build position; the load runs at the end of the frame.
#pragma once

#include <string>
#include <string_view>

namespace engine {

class SceneDirector {
 public:
  static void LoadScene(std::string_view name);
  static void LoadScene(int buildIndex);
  static const std::string& activeSceneName();
  static int activeSceneIndex();
  static void Quit();
};

}  // namespace engine
