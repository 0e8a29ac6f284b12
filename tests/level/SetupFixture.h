// A fixture scene for one scene-keyed set-up: every object its tables name, authored all on or all
// off, its stands at points of their own, and the player; the test wires the component.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <functional>
#include <memory>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "level/GUI_Controller.h"
#include "platform/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/store/PrefsStore.h"
#include "support/HeadlessEngine.h"

namespace testsupport {

struct Family {
  std::string name;
  int first, last;  // numbered objects; a lone object has first = last = -1
};

struct SetupScene {
  std::vector<Family> objects;
  std::vector<std::string> stands;
  // Adds the component and fills its fields from the objects by name (stands and "Player" too).
  std::function<void(std::map<std::string, engine::GameObject*>&)> wire;
};

// "boar1-3 rocks Rabbit0" -> {boar1, boar2, boar3, rocks, Rabbit0}.
inline std::set<std::string> Names(std::string_view list) {
  std::set<std::string> out;
  std::istringstream in{std::string(list)};
  for (std::string word; in >> word;) {
    const auto dash = word.find('-');
    if (dash == std::string::npos) {
      out.insert(word);
      continue;
    }
    std::size_t digits = dash;
    while (digits > 0 && std::isdigit(static_cast<unsigned char>(word[digits - 1]))) --digits;
    const std::string family = word.substr(0, digits);
    const int from = std::stoi(word.substr(digits, dash - digits)), to = std::stoi(word.substr(dash + 1));
    for (int n = from; n <= to; ++n) out.insert(family + std::to_string(n));
  }
  return out;
}

class SetupFixture {
 public:
  // Where stand i stands and how it faces: apart from each other and from the player's start.
  static engine::Vector3 StandAt(std::size_t i) { return {20.0f * float(i + 1), 3, 7.0f + float(i)}; }
  static float StandYaw(std::size_t i) { return 35.0f * float(i + 1); }

  // Builds the scene with every object authored `authoredOn`, the keys at 1, and runs its first frame.
  void Run(const SetupScene& scene, bool authoredOn, const std::vector<std::string_view>& keys) {
    engine_ = std::make_unique<HeadlessEngine>();
    // "Key" is set to 1, "Key=2" to the value given.
    for (std::string_view k : keys) {
      const auto eq = k.find('=');
      engine::PrefsStore::SetInt(k.substr(0, eq),
                                 eq == std::string_view::npos ? 1 : std::stoi(std::string(k.substr(eq + 1))));
    }
    scene_ = &scene;
    engine_->Scene([this, authoredOn] {
      objects_.clear();
      for (const Family& f : scene_->objects)
        for (int n = f.first; n <= f.last; ++n) {
          const std::string name = n < 0 ? f.name : f.name + std::to_string(n);
          engine::GameObject& obj = engine::GameObject::Create(name);
          obj.SetActive(authoredOn);
          objects_[name] = &obj;
        }
      for (std::size_t i = 0; i < scene_->stands.size(); ++i) {
        engine::GameObject& stand = engine::GameObject::Create(scene_->stands[i]);
        stand.transform().setPosition(StandAt(i));
        stand.transform().setEulerAngles({0, StandYaw(i), 0});
        objects_[scene_->stands[i]] = &stand;
      }
      objects_["Player"] = &engine::GameObject::Create("Player");
      objects_["Player"]->transform().setPosition({-5, 1, -5});
      scene_->wire(objects_);
    });
    engine_->Frame();
  }

  // The switched objects that are active now.
  std::set<std::string> Active() const {
    std::set<std::string> out;
    for (const Family& f : scene_->objects)
      for (int n = f.first; n <= f.last; ++n) {
        const std::string name = n < 0 ? f.name : f.name + std::to_string(n);
        if (objects_.at(name)->activeSelf()) out.insert(name);
      }
    return out;
  }
  std::set<std::string> All() const {
    std::set<std::string> out;
    for (const Family& f : scene_->objects)
      for (int n = f.first; n <= f.last; ++n) out.insert(n < 0 ? f.name : f.name + std::to_string(n));
    return out;
  }
  // The stand the player was moved to, "" when he stayed at his start.
  std::string PlayerStand() const {
    const engine::Transform& player = objects_.at("Player")->transform();
    for (std::size_t i = 0; i < scene_->stands.size(); ++i)
      if (engine::Vector3::Distance(player.position(), StandAt(i)) < 1e-4f) {
        EXPECT_NEAR(player.eulerAngles().y, StandYaw(i), 1e-3f) << "turned the way its stand faces";
        return scene_->stands[i];
      }
    EXPECT_LT(engine::Vector3::Distance(player.position(), {-5, 1, -5}), 1e-4f) << "moved, but to no stand";
    return "";
  }
  engine::GameObject* Object(const std::string& name) { return objects_.at(name); }

  // Fills a component's family of references from the objects named family + number.
  template <std::size_t N>
  static void Fill(std::array<engine::Ref<engine::GameObject>, N>& refs,
                   std::map<std::string, engine::GameObject*>& objects, const std::string& family, int first = 1) {
    for (std::size_t i = 0; i < N; ++i) refs[i] = objects.at(family + std::to_string(first + int(i)));
  }
  HeadlessEngine& eng() { return *engine_; }

 private:
  std::unique_ptr<HeadlessEngine> engine_;
  const SetupScene* scene_ = nullptr;
  std::map<std::string, engine::GameObject*> objects_;
};

}  // namespace testsupport
