#pragma once
// Dates as the menu files keep them: the round-trip text form with seven
// fractional second digits, "2024-05-01T12:00:00.0000000Z", read back
// adjusted to universal time. A new record holds the smallest date, year 1,
// written without a zone: "0001-01-01T00:00:00.0000000".
#include <chrono>
#include <cstdint>
#include <optional>
#include <ratio>
#include <string>
#include <string_view>

namespace game {

// Time in ticks of 100 ns, the resolution of the text form.
using DateTicks = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;
using UtcDate = std::chrono::time_point<std::chrono::system_clock, DateTicks>;

inline constexpr char kZeroDate[] = "0001-01-01T00:00:00.0000000";

// 0001-01-01T00:00:00 UTC.
UtcDate MinDate();

// Universal time in the round-trip form, ending in "Z". Years outside 1 to
// 9999 are clamped to the ends of that range.
std::string FormatRoundTripDate(UtcDate date);

// Reads the round-trip form: "yyyy-MM-ddTHH:mm:ss", an optional fraction of
// up to seven digits, then "Z", an offset "+hh:mm" / "-hh:mm" (converted to
// universal time) or nothing (taken as universal time). Nothing for any
// other text or an impossible date.
std::optional<UtcDate> ParseRoundTripDate(std::string_view text);

}  // namespace game
