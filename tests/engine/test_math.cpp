/*
 * Pins down the numeric helpers the engine relies on: float-to-text conversion, rounding and
 * interpolation, vectors, rectangles and keyframe curves. Most tests walk a table of inputs with
 * expected results, chosen around ties, range limits, NaN and infinity. Exact comparison is used
 * where the result must match to the bit, and EXPECT_FLOAT_EQ where a few units of rounding are
 * acceptable. The tests share no state apart from the process-wide C locale, which one of them
 * changes and puts back.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <climits>
#include <clocale>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/AnimationCurve.h"
#include "engine/core/FloatText.h"
#include "engine/core/Math.h"
#include "engine/core/Mathf.h"
#include "engine/core/Rect.h"
#include "engine/json/Record.h"

namespace {

TEST(FloatText, ShortestRoundTripText) {
  struct Case {
    float value;
    const char* text;
  };
  // Each text is the shortest that still identifies the float: a third needs eight digits, 0.1f
  // only one. Negative zero keeps its sign, and very small or large values switch to an exponent.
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
  // Widening 0.1f keeps the float's rounding error, and a double needs all these digits to express
  // it.
  EXPECT_EQ(eng::DoubleToText(static_cast<double>(0.1f)), "0.10000000149011612");
}

TEST(FloatText, EveryTextReadsBackToTheSameFloat) {
  // A walk over many magnitudes, including values just below powers of ten.
  for (float f = 1e-6f; f < 1e20f; f *= 1.37f) {
    // nextafter gives the adjacent float towards zero, so two neighbours must not share a text.
    for (float v : {f, std::nextafter(f, 0.0f), -f}) {
      std::string text = eng::FloatToText(v);
      float back = 0;
      // from_chars ignores the C locale, so the check reads the text the same way on every
      // machine.
      auto res = std::from_chars(text.data(), text.data() + text.size(), back);
      ASSERT_EQ(res.ec, std::errc()) << text;
      ASSERT_EQ(back, v) << text;
    }
  }
}

TEST(FloatText, DecimalPointIgnoresTheLocale) {
  const char* previous = std::setlocale(LC_NUMERIC, nullptr);
  // Copied because a later setlocale call may overwrite the string behind the returned pointer.
  std::string saved = previous ? previous : "C";
  bool haveComma = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") || std::setlocale(LC_NUMERIC, "fr_FR.UTF-8");
  EXPECT_EQ(eng::FloatToText(1.5f), "1.5");
  // Restored before the skip below, which returns from the test; otherwise later tests would run
  // under the changed locale.
  std::setlocale(LC_NUMERIC, saved.c_str());
  if (!haveComma) GTEST_SKIP() << "no locale with a decimal comma installed";
}

namespace Mathf = eng::Mathf;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

TEST(Mathf, RoundsHalfToEven) {
  struct Case {
    float in, out;
  };
  // Ties go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. 0.49999997 is the float just below
  // one half, where adding 0.5 and flooring would wrongly give 1. From 8388608 upwards floats have
  // no fraction, so 8388609 must come back unchanged.
  const Case cases[] = {
      {2.5f, 2},  {3.5f, 4},   {-2.5f, -2}, {-3.5f, -4},        {0.5f, 0},
      {1.5f, 2},  {-0.5f, -0}, {2.4f, 2},   {2.6f, 3},          {-2.6f, -3},
      {0.49999997f, 0},        {8388607.5f, 8388608},           {8388609.0f, 8388609},
      {1e10f, 1e10f},          {-1e10f, -1e10f},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Mathf::Round(c.in), c.out) << c.in;
    // 1e10 does not fit an int, so the expected value is saturated as well.
    EXPECT_EQ(Mathf::RoundToInt(c.in), Mathf::ToIntSaturated(c.out)) << c.in;
  }
  // NaN never equals itself, so it can't be a row in the table.
  EXPECT_TRUE(std::isnan(Mathf::Round(kNaN)));
}

TEST(Mathf, WholeNumberConversions) {
  struct Case {
    float in;
    int floor, ceil, trunc, round;
  };
  // Casting an out-of-range float to int is undefined in C++, so these conversions clamp instead.
  // 2147483648 is one above INT_MAX and clamps, while -2147483648 is exactly INT_MIN. NaN becomes
  // 0.
  const Case cases[] = {
      {2.7f, 2, 3, 2, 3},
      {-2.7f, -3, -2, -2, -3},
      {-0.2f, -1, 0, 0, 0},
      {5.0f, 5, 5, 5, 5},
      {1e20f, INT_MAX, INT_MAX, INT_MAX, INT_MAX},
      {-1e20f, INT_MIN, INT_MIN, INT_MIN, INT_MIN},
      {2147483648.0f, INT_MAX, INT_MAX, INT_MAX, INT_MAX},
      {-2147483648.0f, INT_MIN, INT_MIN, INT_MIN, INT_MIN},
      {kNaN, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Mathf::FloorToInt(c.in), c.floor) << c.in;
    EXPECT_EQ(Mathf::CeilToInt(c.in), c.ceil) << c.in;
    EXPECT_EQ(Mathf::TruncToInt(c.in), c.trunc) << c.in;
    EXPECT_EQ(Mathf::RoundToInt(c.in), c.round) << c.in;
  }
  EXPECT_EQ(Mathf::Trunc(-2.7f), -2.0f);
  // The true result, 2147483648, does not fit an int, so it saturates.
  EXPECT_EQ(Mathf::Abs(INT_MIN), INT_MAX);
  EXPECT_EQ(Mathf::Abs(-3), 3);
}

TEST(Mathf, ClampLerpAndSteps) {
  EXPECT_EQ(Mathf::Clamp(5.0f, 0.0f, 3.0f), 3.0f);
  EXPECT_EQ(Mathf::Clamp(-1, 0, 3), 0);
  EXPECT_EQ(Mathf::Clamp01(1.5f), 1.0f);
  EXPECT_EQ(Mathf::Lerp(10, 20, 0.25f), 12.5f);
  EXPECT_EQ(Mathf::Lerp(10, 20, 2.0f), 20.0f);
  EXPECT_EQ(Mathf::Lerp(10, 20, -1.0f), 10.0f);
  // Without clamping, 10 + 10 * 2 runs past the end to 30.
  EXPECT_EQ(Mathf::LerpUnclamped(10, 20, 2.0f), 30.0f);
  EXPECT_EQ(Mathf::InverseLerp(10, 20, 12.5f), 0.25f);
  EXPECT_EQ(Mathf::InverseLerp(10, 20, 30.0f), 1.0f);
  EXPECT_EQ(Mathf::InverseLerp(5, 5, 7.0f), 0.0f) << "an empty span divides by nothing";
  EXPECT_EQ(Mathf::MoveTowards(0, 10, 3), 3.0f);
  // The step is given as a positive size; the direction comes from the target.
  EXPECT_EQ(Mathf::MoveTowards(0, -10, 3), -3.0f);
  EXPECT_EQ(Mathf::MoveTowards(9, 10, 3), 10.0f) << "never past the target";
  EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
  EXPECT_EQ(Mathf::Sign(-0.1f), -1.0f);
  EXPECT_EQ(Mathf::Min({3.0f, -1.0f, 2.0f}), -1.0f);
  EXPECT_EQ(Mathf::Max({3, 7, 2}), 7);
  EXPECT_EQ(Mathf::Max(std::initializer_list<int>{}), 0);
  EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 5e-7f));
  EXPECT_FALSE(Mathf::Approximately(1.0f, 1.00001f));
  // Near zero a purely relative tolerance would shrink to almost nothing, so a small absolute one
  // must apply too.
  EXPECT_TRUE(Mathf::Approximately(0.0f, Mathf::Epsilon));
}

TEST(Mathf, WrappingAndAngles) {
  EXPECT_FLOAT_EQ(Mathf::Repeat(7.5f, 3), 1.5f);
  // Wraps upwards into [0, 3), as -0.5 + 3 = 2.5, where fmod would return -0.5.
  EXPECT_FLOAT_EQ(Mathf::Repeat(-0.5f, 3), 2.5f);
  EXPECT_FLOAT_EQ(Mathf::PingPong(4, 3), 2.0f);
  // One full swing is 6 long, so 7 is the same as 1.
  EXPECT_FLOAT_EQ(Mathf::PingPong(7, 3), 1.0f);
  // Takes the short way through 360, 20 degrees forward rather than 340 back; an exact half turn
  // stays positive.
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350, 10), 20.0f);
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10, 350), -20.0f);
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(0, 180), 180.0f);
  EXPECT_FLOAT_EQ(90 * Mathf::Deg2Rad, Mathf::PI / 2);
  EXPECT_FLOAT_EQ(Mathf::PI * Mathf::Rad2Deg, 180.0f);
}

TEST(Vectors, NormaliseToZeroWhenTooShortAndCompareBySquaredDistance) {
  EXPECT_EQ(eng::Vector2(3, 4).normalized().x, 0.6f);
  // Too short to give a reliable direction, so the result is zero; the 2e-5 vector below is long
  // enough.
  EXPECT_EQ(eng::Vector2(5e-6f, 0).normalized().x, 0.0f);
  EXPECT_EQ(eng::Vector3(0, 2e-5f, 0).normalized().y, 1.0f);
  EXPECT_EQ(eng::Vector3(0, 5e-6f, 0).normalized().y, 0.0f);
  EXPECT_TRUE(eng::Vector2(1, 1) == eng::Vector2(1 + 5e-6f, 1));   // squared distance 2.5e-11
  EXPECT_FALSE(eng::Vector2(1, 1) == eng::Vector2(1 + 2e-5f, 1));  // 4e-10
  EXPECT_TRUE(eng::Vector3(1, 2, 3) != eng::Vector3(1, 2, 3.001f));
}

TEST(Rect, EdgesCentreAndOverlap) {
  // Position then size: the rectangle spans x from 1 to 5 and y from 2 to 4.
  eng::Rect r{1, 2, 4, 2};
  EXPECT_EQ(r.center(), eng::Vector2(3, 3));
  EXPECT_EQ(r.max(), eng::Vector2(5, 4));
  EXPECT_EQ(eng::Rect::MinMaxRect(1, 2, 5, 4), r);
  EXPECT_TRUE(r.Contains({1, 2})) << "lower-left edges belong to the rectangle";
  EXPECT_FALSE(r.Contains({5, 3})) << "the right edge does not";
  EXPECT_FALSE(r.Contains({3, 4})) << "nor the top edge";
  EXPECT_TRUE(r.Contains({4.99f, 3.99f}));
  EXPECT_TRUE(r.Overlaps({4, 3, 10, 10}));
  EXPECT_FALSE(r.Overlaps({5, 2, 1, 1})) << "touching is not overlapping";
  EXPECT_TRUE(r.Overlaps({2, 2.5f, 1, 1})) << "one inside the other";
}

TEST(AnimationCurve, HoldsItsEndValuesAndInterpolatesBetweenKeys) {
  // Flat tangents: a smooth step from 0 to 1 over [0, 1], then down to 0.5 at 2.
  eng::AnimationCurve curve{{0, 0}, {1, 1}, {2, 0.5f}};
  struct Case {
    float t, value;
  };
  // At 0.25 the smooth step gives 3 * 0.0625 - 2 * 0.015625 = 0.15625. Times before the first key
  // or after the last take that key's value.
  const Case cases[] = {
      {-10, 0}, {0, 0}, {0.25f, 0.15625f}, {0.5f, 0.5f}, {1, 1}, {1.5f, 0.75f}, {2, 0.5f}, {50, 0.5f},
  };
  for (const Case& c : cases) EXPECT_FLOAT_EQ(curve.Evaluate(c.t), c.value) << c.t;
  EXPECT_EQ(curve.Evaluate(kNaN), 0.0f);

  EXPECT_EQ(eng::AnimationCurve{}.Evaluate(3), 0.0f);
  EXPECT_EQ((eng::AnimationCurve{{2, 7}}).Evaluate(-1), 7.0f);
  EXPECT_EQ((eng::AnimationCurve{{2, 7}}).Evaluate(9), 7.0f);
}

TEST(AnimationCurve, TangentsShapeTheSegment) {
  eng::AnimationCurve linear = eng::AnimationCurve::Linear(0, 10, 4, 30);
  for (float t : {0.0f, 1.0f, 2.0f, 3.3f, 4.0f}) EXPECT_FLOAT_EQ(linear.Evaluate(t), 10 + 5 * t) << t;
  // The slope of 5 is not carried on outside the keys, which would give 5 here.
  EXPECT_EQ(linear.Evaluate(-1), 10.0f);
  EXPECT_EQ(linear.Evaluate(5), 30.0f);

  // A steep leaving slope overshoots above the straight line early on.
  eng::AnimationCurve steep{{0, 0, 0, 4}, {1, 1, 0, 0}};
  // The leaving slope of 4 adds 4 * 0.140625 to the smooth step's 0.15625, about 0.72 in total.
  EXPECT_GT(steep.Evaluate(0.25f), 0.5f);

  // An infinite tangent holds the earlier key's value: a step.
  const float inf = std::numeric_limits<float>::infinity();
  eng::AnimationCurve step{{0, 1, 0, inf}, {1, 3, 0, 0}};
  EXPECT_EQ(step.Evaluate(0.99f), 1.0f);
  EXPECT_EQ(step.Evaluate(1.0f), 3.0f);
}

TEST(AnimationCurve, KeysStaySortedAndUnique) {
  // The key with a NaN time can't be ordered and is dropped; the rest are sorted to 0, 1, 2.
  eng::AnimationCurve curve(std::vector<eng::Keyframe>{{2, 20}, {0, 0}, {kNaN, 5}, {1, 10}});
  ASSERT_EQ(curve.length(), 3);
  EXPECT_EQ(curve[0].time, 0.0f);
  EXPECT_EQ(curve[2].time, 2.0f);
  // A time already taken is refused with -1 and the existing key keeps its value.
  EXPECT_EQ(curve.AddKey(1, 99), -1);
  EXPECT_EQ(curve.AddKey(1.5f, 15), 2);
  EXPECT_EQ(curve.AddKey(kNaN, 1), -1);
  EXPECT_EQ(curve[2].value, 15.0f);
  curve.RemoveKey(0);
  // An index out of range is ignored, so only the key at time 0 has gone.
  curve.RemoveKey(7);
  EXPECT_EQ(curve.length(), 3);
  // The first key is now at time 1 and still holds 10, so the refused 99 never replaced it.
  EXPECT_EQ(curve.Evaluate(0), 10.0f);
}

TEST(AnimationCurve, ReadsFromAuthoredJson) {
  eng::AnimationCurve curve;
  std::string error;
  ASSERT_TRUE(eng::json::Read(R"({"keys": [{"time": 1, "value": 2}, {"time": 0, "value": 0.5, "outTangent": 1}]})",
                              curve, &error))
      << error;
  ASSERT_EQ(curve.length(), 2);
  // The keys were given in reverse and come out sorted; the tangent left out reads as 0.
  EXPECT_EQ(curve[0], (eng::Keyframe{0, 0.5f, 0, 1}));
  EXPECT_EQ(curve.Evaluate(5), 2.0f);
  eng::AnimationCurve back;
  ASSERT_TRUE(eng::json::Read(eng::json::Write(curve), back, &error)) << error;
  EXPECT_EQ(back, curve);
  EXPECT_FALSE(eng::json::Read(R"({"keys": [{"time": "soon"}]})", curve, &error));
  // The error names the path to the bad value, so authored data can be corrected.
  EXPECT_EQ(error, "keys[0].time: expected a number, got string");
}

}  // namespace
