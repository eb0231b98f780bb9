/*
 * Tests the conversion between UtcDate and its text form with seven fraction digits, in both
 * directions, and the texts the parser must turn down. The last test sends a date through the shop
 * file, where it is stored as a string.
 */
#include "game/DataBank/RoundTripDate.h"

#include <chrono>
#include <string>

#include <gtest/gtest.h>

#include "game/DataBank/DataClases/DonateShopDB.h"
#include "tests/game/DataBank/FileFixture.h"

namespace game {
namespace {

using namespace std::chrono;

// Builds the expected dates from calendar parts without going through the parser. One tick is 100
// nanoseconds, so ticks run from 0 to 9'999'999 within a second. The day is not validated, so
// callers must pass a real one.
UtcDate At(int y, unsigned m, unsigned d, int h = 0, int mi = 0, int s = 0, int64_t ticks = 0) {
  return UtcDate(sys_days(year_month_day(year(y), month(m), day(d))).time_since_epoch()) + hours(h) + minutes(mi) +
         seconds(s) + DateTicks(ticks);
}

TEST(RoundTripDateTest, FormatsSevenFractionDigitsInUniversalTime) {
  struct Case {
    UtcDate date;
    const char* text;
  };
  // The 1969 case lies before the epoch, at -9'999'999 ticks; rounding towards zero instead of
  // down would give a wrong second and fraction. Years 1 and 9999 would overflow a 64-bit count of
  // nanoseconds, but not one of ticks.
  const Case cases[] = {
      {At(2025, 3, 4, 12), "2025-03-04T12:00:00.0000000Z"},
      {At(2024, 2, 29, 23, 59, 59, 9'999'999), "2024-02-29T23:59:59.9999999Z"},
      {At(1, 1, 1), "0001-01-01T00:00:00.0000000Z"},
      {At(1969, 12, 31, 23, 59, 59, 1), "1969-12-31T23:59:59.0000001Z"},
      {At(9999, 12, 31, 23, 59, 59, 9'999'999), "9999-12-31T23:59:59.9999999Z"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatRoundTripDate(c.date), c.text);
    auto back = ParseRoundTripDate(c.text);
    ASSERT_TRUE(back.has_value()) << c.text;
    EXPECT_EQ(*back, c.date) << c.text;
  }
}

// The constant has no Z, while formatting the same date adds one, so the two texts differ although
// they parse to the same value.
TEST(RoundTripDateTest, ZeroDateIsTheSmallestDate) {
  EXPECT_STREQ(kZeroDate, "0001-01-01T00:00:00.0000000");
  EXPECT_EQ(ParseRoundTripDate(kZeroDate), MinDate());
  EXPECT_EQ(MinDate(), At(1, 1, 1));
}

TEST(RoundTripDateTest, OffsetsAreAdjustedToUniversalTime) {
  // The offset is subtracted: 01:30 minus two hours falls on the previous day, 29 February in a
  // leap year.
  EXPECT_EQ(ParseRoundTripDate("2024-03-01T01:30:00.0000000+02:00"), At(2024, 2, 29, 23, 30));
  // A negative offset adds time, here across the year's end, and .5 becomes 5'000'000 ticks.
  EXPECT_EQ(ParseRoundTripDate("2024-12-31T22:00:00.5000000-03:30"), At(2025, 1, 1, 1, 30, 0, 5'000'000));
  EXPECT_EQ(ParseRoundTripDate("2024-05-06T07:08:09"), At(2024, 5, 6, 7, 8, 9));
  EXPECT_EQ(ParseRoundTripDate("2024-05-06T07:08:09.12Z"), At(2024, 5, 6, 7, 8, 9, 1'200'000));
}

TEST(RoundTripDateTest, OtherTextIsNoDate) {
  // Near misses, each with one flaw, such as eight fraction digits, a dot with no digits or a
  // one-digit offset hour. The last is well formed, but its offset would move it an hour before
  // the smallest date.
  for (const char* text : {"", "yesterday", "2023-02-29T00:00:00.0000000Z", "2024-13-01T00:00:00.0000000Z",
                           "2024-01-01 00:00:00.0000000Z", "2024-01-01T24:00:00.0000000Z",
                           "2024-01-01T00:00:00.00000001Z", "2024-01-01T00:00:00.Z", "2024-01-01T00:00:00.0000000Q",
                           "2024-01-01T00:00:00.0000000+2:00", "0000-12-31T00:00:00.0000000Z",
                           "0001-01-01T00:00:00.0000000+01:00"})
    EXPECT_FALSE(ParseRoundTripDate(text).has_value()) << text;
}

class ShopDateFileTest : public DataBank::testing::FileTest {};

TEST_F(ShopDateFileTest, DateFieldRoundTripsThroughTheShopFile) {
  std::filesystem::create_directory(root / "[menu]");
  const UtcDate refresh = At(2025, 3, 4, 12, 0, 0, 1234567);
  Menu::DonateShopDB shop;
  shop.lastRefresh = FormatRoundTripDate(refresh);
  shop.Save();
  auto back = Menu::DonateShopDB::Load();
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->lastRefresh, "2025-03-04T12:00:00.1234567Z");
  EXPECT_EQ(ParseRoundTripDate(back->lastRefresh), refresh);
  // A date that was never set comes back as the same text, still without a Z, so saving does not
  // reformat it.
  EXPECT_EQ(back->lastRefresh24, kZeroDate);
}

}  // namespace
}  // namespace game
