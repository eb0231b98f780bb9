#include "engine/core/FloatText.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace eng {
namespace {

// Decimal exponent of the shortest digits, read from the exponent form so that
// values just below a power of ten are not misjudged as a logarithm would.
template <class T>
int DecimalExponent(T value) {
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
  *res.ptr = '\0';
  for (char* p = buf; p != res.ptr; ++p)
    if (*p == 'e') return std::atoi(p + 1);
  return 0;
}

template <class T>
std::string ShortestText(T value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  char buf[512];  // a fixed-form double can need several hundred digits; we never ask for those
  std::to_chars_result res;
  int exp = value == 0 ? 0 : DecimalExponent(value);
  if (exp >= -5 && exp < 15)
    res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
  else
    res = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, res.ptr);
}

}  // namespace

std::string FloatToText(float value) { return ShortestText(value); }
std::string DoubleToText(double value) { return ShortestText(value); }

}  // namespace eng
