#pragma once
// Reading a record from JSON text that came from outside (a state file, a
// record of the world save): the record serialiser, then the record's own
// range checks, if it has any.
#include <concepts>
#include <stdexcept>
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

// A record of the world save refused by the component it belongs to; the
// world load names the record's key and stops there.
struct RecordRefused : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A record of the world save: every field it has must be in the text, since
// the level's own save writes them all. A record of another kind under the
// key (the camera's under "ShopManager") is refused with the first field it
// lacks, instead of being read as a record of defaults. A field of the wrong
// type or out of range is named first: it says more than a missing one.
template <class T>
bool ReadSavedRecord(std::string_view text, T& out, std::string* error = nullptr) {
  eng::json::Json j;
  if (!eng::json::Parse(text, j, error)) return false;
  T fresh{};
  if (!eng::json::FromJson(j, fresh, error)) return false;
  if constexpr (ValidatedRecord<T>) {
    std::string why;
    if (!fresh.Validate(why)) {
      if (error) *error = why;
      return false;
    }
  }
  if (j.is_object()) {
    static const eng::json::Json fields = eng::json::ToJson(T{});
    if (fields.is_object())
      for (const auto& [name, value] : fields.items())
        if (!j.contains(name)) {
          if (error) *error = name + ": the field is missing";
          return false;
        }
  }
  out = std::move(fresh);
  return true;
}

// The same, throwing RecordRefused with the reason.
template <class T>
T ReadSavedRecord(std::string_view text) {
  T r{};
  std::string why;
  if (!ReadSavedRecord(text, r, &why)) throw RecordRefused(why);
  return r;
}

}  // namespace game::DataBank
