// Two vectors the same within a tolerance, both printed in full when they are not.
#pragma once

#include <gtest/gtest.h>

#include "platform/core/Math.h"

namespace testsupport {

inline ::testing::AssertionResult Near(engine::Vector3 actual, engine::Vector3 expected, float tolerance = 1e-4f) {
  if (engine::Vector3::Distance(actual, expected) <= tolerance) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not ("
                                       << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

}  // namespace testsupport
