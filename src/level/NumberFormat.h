// Numbers as the HUD prints them.
#pragma once

#include <string>

namespace level {

// The general format of a single-precision float: up to 7 significant digits, no trailing zeros,
// scientific notation only for very large or small magnitudes (99.2, -0.3, 100, 1E+07, 1E-05).
// Not-a-number prints "NaN", infinities "Infinity" / "-Infinity", and negative zero "0".
std::string GeneralNumber(float value);

}  // namespace level
