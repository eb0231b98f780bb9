#pragma once
// Reading a record from JSON text that came from outside (a state file, a
// record of the world save): the record serialiser, then the record's own
// range checks, if it has any.
#include <concepts>
#include <string>
#include <string_view>
#include <utility>

#include "engine/json/Record.h"

namespace game::DataBank {

// A record that can refuse values read from a file (an enumeration out of
// range, a slot number no slot has) offers this.
template <class T>
concept ValidatedRecord = requires(const T& r, std::string& err) {
  { r.Validate(err) } -> std::same_as<bool>;
};

// A fresh record with its defaults and the members the text holds; members
// it does not know are ignored. `out` changes only when the whole text reads
// and passes the checks; otherwise `error` (when given) says why.
template <class T>
bool ReadRecord(std::string_view text, T& out, std::string* error = nullptr) {
  T fresh{};
  if (!eng::json::Read(text, fresh, error)) return false;
  if constexpr (ValidatedRecord<T>) {
    std::string why;
    if (!fresh.Validate(why)) {
      if (error) *error = why;
      return false;
    }
  }
  out = std::move(fresh);
  return true;
}

}  // namespace game::DataBank
