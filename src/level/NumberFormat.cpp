#include "level/NumberFormat.h"

#include <cmath>
#include <cstdio>

namespace level {

std::string GeneralNumber(float value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  if (value == 0.0f) return "0";  // no "-0" for a health that just reached zero from above
  // %G with 7 digits: the float's shortest faithful width, trailing zeros dropped, E+dd exponent
  // from 10^7 up and below 10^-4, as the general format does.
  char buffer[32];
  const int n = std::snprintf(buffer, sizeof buffer, "%.7G", double(value));
  return std::string(buffer, n > 0 ? std::size_t(n) : 0);
}

}  // namespace level
