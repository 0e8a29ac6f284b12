// Scene changes by name or build position; the load runs at the end of the frame.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

// A scene of the build list: its name and the builder that makes its objects.
struct SceneEntry {
  std::string name;
  std::function<void()> build;
};

class SceneDirector {
 public:
  static void LoadScene(std::string_view name);
  static void LoadScene(int buildIndex);
  static const std::string& activeSceneName();
  static int activeSceneIndex();
  static void Quit();
};

}  // namespace engine
