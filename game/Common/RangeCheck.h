#pragma once
// Range checks for values read from state files. Files are outside input: a
// value no enumeration or table has is refused where it is read, with a line
// that names the field, instead of travelling on into a switch or an index.
#include <cstdint>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

namespace game::DataBank {

// True when lo <= value <= hi; otherwise false with err naming the field.
template <class E>
bool CheckRange(const std::string& field, E value, int64_t lo, int64_t hi, std::string& err) {
  int64_t v;
  if constexpr (std::is_enum_v<E>)
    v = static_cast<int64_t>(static_cast<std::underlying_type_t<E>>(value));
  else
    v = static_cast<int64_t>(value);
  if (v >= lo && v <= hi) return true;
  err = field + " is " + std::to_string(v) + ", outside " + std::to_string(lo) + ".." + std::to_string(hi);
  return false;
}

// True when the value is one of the listed ones (sparse enumerations).
template <class E>
bool CheckOneOf(const std::string& field, E value, std::span<const int64_t> allowed, std::string& err) {
  const auto v = static_cast<int64_t>(static_cast<std::underlying_type_t<E>>(value));
  for (int64_t a : allowed)
    if (a == v) return true;
  err = field + " is " + std::to_string(v) + ", which is no known value";
  return false;
}

// Every element of a list, named "field[i]" in the error.
template <class E>
bool CheckEachInRange(const std::string& field, const std::vector<E>& values, int64_t lo, int64_t hi,
                      std::string& err) {
  for (std::size_t i = 0; i < values.size(); ++i)
    if (!CheckRange(field + "[" + std::to_string(i) + "]", values[i], lo, hi, err)) return false;
  return true;
}

// A nested record's own checks, its field names prefixed with "field.".
template <class R>
bool CheckNested(const std::string& field, const R& record, std::string& err) {
  if (record.Validate(err)) return true;
  err = field + "." + err;
  return false;
}

template <class R>
bool CheckEachNested(const std::string& field, const std::vector<R>& records, std::string& err) {
  for (std::size_t i = 0; i < records.size(); ++i)
    if (!CheckNested(field + "[" + std::to_string(i) + "]", records[i], err)) return false;
  return true;
}

}  // namespace game::DataBank
