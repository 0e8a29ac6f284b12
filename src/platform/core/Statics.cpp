/*
 * Keeps a by-name list of accessors to variables that live elsewhere. Bind wraps a field in a
 * getter and a setter and hands them to Register; Set finds the entry, tests the value against the
 * type the getter returns, then calls the setter. Convert is the one rule for what fits what, used
 * both in that test and in the bound setters.
 */
#include "platform/core/Statics.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace engine {

namespace {
// Built on first use, so entries can be registered even while other globals are still being
// initialised.
std::vector<StaticEntry>& registry() {
  static std::vector<StaticEntry> r;
  return r;
}

template <class T>
std::optional<T> Convert(const StaticValue& v);

template <>
std::optional<bool> Convert<bool>(const StaticValue& v) {
  if (auto* b = std::get_if<bool>(&v)) return *b;
  if (auto* i = std::get_if<int>(&v)) return *i != 0;
  if (auto* f = std::get_if<float>(&v)) return *f != 0.0f;
  return std::nullopt;
}
template <>
std::optional<int> Convert<int>(const StaticValue& v) {
  if (auto* i = std::get_if<int>(&v)) return *i;
  if (auto* b = std::get_if<bool>(&v)) return *b ? 1 : 0;
  if (auto* f = std::get_if<float>(&v)) {
    // Casting an out-of-range float to int is undefined, so NaN, infinities and anything beyond
    // 2.1e9 either way are refused; 2.9 becomes 2.
    if (!std::isfinite(*f) || std::fabs(*f) > 2.1e9f) return std::nullopt;
    return int(*f);
  }
  return std::nullopt;
}
template <>
std::optional<float> Convert<float>(const StaticValue& v) {
  if (auto* f = std::get_if<float>(&v)) return *f;
  if (auto* i = std::get_if<int>(&v)) return float(*i);
  if (auto* b = std::get_if<bool>(&v)) return *b ? 1.0f : 0.0f;
  return std::nullopt;
}
template <>
std::optional<std::string> Convert<std::string>(const StaticValue& v) {
  if (auto* s = std::get_if<std::string>(&v)) return *s;
  return std::nullopt;
}

// Captures the field's address, so the field must outlive its entry. A value that does not convert
// leaves it unchanged.
template <class T>
void BindField(std::string name, T& field) {
  T* p = &field;
  Statics::Register({std::move(name), [p] { return StaticValue{*p}; }, [p](const StaticValue& v) {
                       if (auto c = Convert<T>(v)) *p = *c;
                     }});
}
}  // namespace

void Statics::Register(StaticEntry entry) {
  auto& r = registry();
  auto it = std::find_if(r.begin(), r.end(), [&](const StaticEntry& e) { return e.name == entry.name; });
  if (it != r.end())
    *it = std::move(entry);
  else
    r.push_back(std::move(entry));
}

void Statics::Bind(std::string name, bool& field) { BindField(std::move(name), field); }
void Statics::Bind(std::string name, int& field) { BindField(std::move(name), field); }
void Statics::Bind(std::string name, float& field) { BindField(std::move(name), field); }
void Statics::Bind(std::string name, std::string& field) { BindField(std::move(name), field); }

const std::vector<StaticEntry>& Statics::all() { return registry(); }

// The pointer lasts only until a Register call makes the vector grow.
const StaticEntry* Statics::Find(std::string_view name) {
  for (const auto& e : registry())
    if (e.name == name) return &e;
  return nullptr;
}

bool Statics::Set(std::string_view name, const StaticValue& value) {
  const StaticEntry* e = Find(name);
  if (!e) return false;
  // Type check against the current value so a string never lands in a number.
  StaticValue current = e->get();
  // For a float field, int 3 passes and the string "3" does not.
  bool ok = std::visit(
      [&](const auto& cur) {
        using T = std::decay_t<decltype(cur)>;
        return Convert<T>(value).has_value();
      },
      current);
  if (!ok) return false;
  e->set(value);
  return true;
}

}  // namespace engine
