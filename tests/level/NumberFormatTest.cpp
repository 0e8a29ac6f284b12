/*
 * Checks the text GeneralNumber gives for floats, from plain decimals through exponent form to the
 * words for infinities and NaN.
 */
#include "level/NumberFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(NumberFormat, GeneralFormatOfSinglePrecision) {
  // Neighbouring rows pin the switch to an exponent: 0.0001 stays plain but 0.00001 does not, and
  // eight-digit 12345678 rounds to 1.234568E+07. Negative zero loses its sign.
  const std::pair<float, const char*> cases[] = {
      {100.0f, "100"},
      {99.2f, "99.2"},      // 99.19999695 in single precision
      {98.4f, "98.4"},
      {-0.3f, "-0.3"},
      {0.0f, "0"},
      {-0.0f, "0"},
      {100.0f - 0.8f * 3, "97.6"},
      {1.0f / 3.0f, "0.3333333"},   // seven significant digits
      {123456.7f, "123456.7"},
      {1234567.0f, "1234567"},
      {12345678.0f, "1.234568E+07"},
      {0.0001f, "0.0001"},
      {0.00001f, "1E-05"},
      {-1.5f, "-1.5"},
      {std::numeric_limits<float>::infinity(), "Infinity"},
      {-std::numeric_limits<float>::infinity(), "-Infinity"},
      {std::nanf(""), "NaN"},
  };
  for (auto [value, text] : cases) EXPECT_EQ(level::GeneralNumber(value), text) << text;
}

}  // namespace
