/*
 * Checks that the game's reset undoes a change to each registered static: it records the values
 * after one reset, overwrites them all through the registry, resets again and compares.
 */
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "platform/core/Statics.h"
#include "scenes/GameStatics.h"

namespace {

using engine::StaticValue;

// A value of the same type that differs from `v`, so a forgotten field cannot pass unseen.
StaticValue Other(const StaticValue& v) {
  struct {
    StaticValue operator()(bool b) const { return !b; }
    // Negation alone would leave 0 unchanged, so 0 becomes 37, while 5 becomes -5.
    StaticValue operator()(int i) const { return i == 0 ? 37 : -i; }
    StaticValue operator()(float f) const { return f == 0.0f ? 2.5f : -f * 3.0f; }
    StaticValue operator()(const std::string& s) const { return s + " changed"; }
  } other;
  return std::visit(other, v);
}

TEST(GameStatics, ResetRestoresEveryRegisteredStatic) {
  // Resetting first makes the recorded values the reset's own results, not leftovers from earlier
  // tests.
  scenes::ResetGameStatics();
  scenes::RegisterGameStatics();
  const auto& entries = engine::Statics::all();
  ASSERT_FALSE(entries.empty());
  std::vector<StaticValue> start;
  for (const auto& e : entries) start.push_back(e.get());

  for (const auto& e : entries) {
    e.set(Other(e.get()));
    // The entry's offset in the registry picks its recorded value, so both must keep the same
    // order.
    EXPECT_NE(e.get(), start[&e - entries.data()]) << e.name << " could not be changed";
  }
  scenes::ResetGameStatics();
  for (std::size_t i = 0; i < entries.size(); ++i)
    EXPECT_EQ(entries[i].get(), start[i]) << entries[i].name << " is not put back by its class's reset";
}

}  // namespace
