// The game's process-wide statics by "Class.field" name, for the automation script's `state` and
// `set` and for tests. Each owning class registers its fields once (see the scene list's start-up).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

using StaticValue = std::variant<bool, int, float, std::string>;

struct StaticEntry {
  std::string name;  // "Class.field"
  std::function<StaticValue()> get;
  std::function<void(const StaticValue&)> set;  // through the property's setter where it has one
};

class Statics {
 public:
  static void Register(StaticEntry entry);  // a second entry under the same name replaces the first
  static void Bind(std::string name, bool& field);
  static void Bind(std::string name, int& field);
  static void Bind(std::string name, float& field);
  static void Bind(std::string name, std::string& field);
  static const std::vector<StaticEntry>& all();
  static const StaticEntry* Find(std::string_view name);
  // Converts the value to the field's own type (int 1 -> true, etc.); false when it cannot.
  static bool Set(std::string_view name, const StaticValue& value);
};

}  // namespace engine
