#include <gtest/gtest.h>

#include <charconv>
#include <clocale>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/FloatText.h"

namespace {

TEST(FloatText, ShortestRoundTripText) {
  struct Case {
    float value;
    const char* text;
  };
  const Case cases[] = {
      {0.1f, "0.1"},
      {1.9f, "1.9"},
      {12.0f, "12"},
      {-25.0f, "-25"},
      {0.0f, "0"},
      {-0.0f, "-0"},
      {1.0f / 3.0f, "0.33333334"},
      {100.32f, "100.32"},
      {1000000.0f, "1000000"},
      {16777216.0f, "16777216"},
      {0.0001f, "0.0001"},
      {1e-7f, "1e-07"},
      {3.4028235e38f, "3.4028235e+38"},
      {std::numeric_limits<float>::quiet_NaN(), "NaN"},
      {std::numeric_limits<float>::infinity(), "Infinity"},
      {-std::numeric_limits<float>::infinity(), "-Infinity"},
  };
  for (const Case& c : cases) EXPECT_EQ(eng::FloatToText(c.value), c.text);
  EXPECT_EQ(eng::DoubleToText(0.1), "0.1");
  EXPECT_EQ(eng::DoubleToText(static_cast<double>(0.1f)), "0.10000000149011612");
}

TEST(FloatText, EveryTextReadsBackToTheSameFloat) {
  // A walk over many magnitudes, including values just below powers of ten.
  for (float f = 1e-6f; f < 1e20f; f *= 1.37f) {
    for (float v : {f, std::nextafter(f, 0.0f), -f}) {
      std::string text = eng::FloatToText(v);
      float back = 0;
      auto res = std::from_chars(text.data(), text.data() + text.size(), back);
      ASSERT_EQ(res.ec, std::errc()) << text;
      ASSERT_EQ(back, v) << text;
    }
  }
}

TEST(FloatText, DecimalPointIgnoresTheLocale) {
  const char* previous = std::setlocale(LC_NUMERIC, nullptr);
  std::string saved = previous ? previous : "C";
  bool haveComma = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") || std::setlocale(LC_NUMERIC, "fr_FR.UTF-8");
  EXPECT_EQ(eng::FloatToText(1.5f), "1.5");
  std::setlocale(LC_NUMERIC, saved.c_str());
  if (!haveComma) GTEST_SKIP() << "no locale with a decimal comma installed";
}

}  // namespace
