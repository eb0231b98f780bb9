#pragma once
// Numbers as text the way the game shows and saves them: the shortest text that
// reads back to the same value, with a "." decimal point whatever the locale.
#include <string>

namespace eng {

// 0.1f -> "0.1", 1.9f -> "1.9", 12.0f -> "12", -25.0f -> "-25". Plain decimals
// for magnitudes from 1e-5 up to 1e15, exponent form ("1e-07", "3.4028235e+38")
// outside that; "NaN", "Infinity" and "-Infinity" for the non-finite values.
std::string FloatToText(float value);
// The same rule for a double, with the double's own shortest digits.
std::string DoubleToText(double value);

}  // namespace eng
