#pragma once
// Records: plain structs whose fields are listed once and then written to and
// read from JSON by name, in the order listed, a base record's fields first.
//
//   struct Placed {
//     eng::Vector3 pos;
//     float rotZ = 0;
//     ANT_RECORD(Placed, pos, rotZ)
//   };
//   struct Door : Placed {
//     int state = 0;
//     bool locked = false;
//     ANT_RECORD_DERIVED(Door, Placed, state, locked)
//   };
//
//   std::string text = eng::json::Write(door);          // pretty, keys pos, rotZ, state, locked
//   Door back;
//   if (!eng::json::Read(text, back, &error)) ...        // error names the member or the text position
//
// Reading starts from a fresh record, so members missing from the text keep
// their declared defaults (older files stay readable when a field is added);
// unknown members are ignored and a null member counts as missing. A member
// of the wrong JSON type is an error naming its path ("doors[3].pos.x: ...").
// A NaN or infinite float, which JSON cannot hold, is written as null and so
// reads back as the member's default. A record may be a local struct too.
//
// Member types: bool, every integer type, float, double, std::string, enums
// (as their integer value), eng::Vector2/Vector3/Vector2Int/Quaternion/Color,
// eng::Rect, eng::AnimationCurve, nested records, std::vector, std::optional
// (null when empty), std::map<std::string, T> and std::vector<std::pair<
// std::string, T>> (both as objects). Other types: specialise Codec<T>.
#include <cmath>
#include <cstdint>
#include <exception>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Math.h"
#include "engine/core/Rect.h"
#include "engine/json/Json.h"

namespace eng::json {

// How one type becomes JSON and back. Read may assume `out` holds the value's
// defaults and sets what the JSON holds; on a mismatch it returns false and,
// when `err` is given, says why.
//   template <> struct eng::json::Codec<MyType> {
//     static Json Write(const MyType&);
//     static bool Read(const Json&, MyType&, std::string* err);
//   };
template <class T>
struct Codec;

// Field lists for types that cannot hold ANT_RECORD themselves; see ANT_RECORD_OF.
template <class T>
struct RecordFields;

namespace detail {

// Errors travel up through nested codecs with a path in front of them; this
// mark tells a path-carrying error from a plain message so the segments join
// as "a.b[2].c: message". It is removed before an error reaches the caller.
inline constexpr char kPathMark = '\x1f';

bool Fail(std::string* err, std::string message);
bool Mismatch(std::string* err, const char* expected, const Json& got);
std::string JoinPath(std::string_view segment, const std::string& inner);
std::string Public(std::string err);
bool ReadNumber(const Json& j, double& out, std::string* err);
// Whole numbers; out of range is reported against `typeName`, the caller's type.
bool ReadInt64(const Json& j, std::int64_t& out, std::string* err, const char* typeName);
bool ReadUInt64(const Json& j, std::uint64_t& out, std::string* err, const char* typeName);
std::string OutOfRange(const Json& j, const char* type);

template <class T>
constexpr const char* IntegerName() {
  constexpr bool s = std::is_signed_v<T>;
  switch (sizeof(T)) {
    case 1: return s ? "an 8-bit signed integer" : "an 8-bit unsigned integer";
    case 2: return s ? "a 16-bit signed integer" : "a 16-bit unsigned integer";
    case 4: return s ? "a 32-bit signed integer" : "a 32-bit unsigned integer";
    default: return s ? "a 64-bit signed integer" : "a 64-bit unsigned integer";
  }
}

// The tag names the class that declared the field list; a derived record
// without its own list would inherit its base's and silently drop fields.
template <class T>
concept InClassRecord = requires { T::AntRecordType(); };

template <class T>
concept OutOfClassRecord = requires { RecordFields<T>::kDeclared; };

template <class S, class V>
bool VisitFields(S& self, V& visit) {
  using T = std::remove_const_t<S>;
  if constexpr (InClassRecord<T>) {
    static_assert(std::is_same_v<decltype(T::AntRecordType()), T*>,
                  "a record derived from another record needs its own ANT_RECORD_DERIVED");
    return T::AntRecordFields(self, visit);
  } else {
    return RecordFields<T>::Visit(self, visit);
  }
}

struct FieldWriter {
  Json* object;
  template <class F>
  bool operator()(const char* name, const F& field) {
    (*object)[name] = Codec<F>::Write(field);
    return true;
  }
};

struct FieldReader {
  const Json* object;
  std::string* err;
  template <class F>
  bool operator()(const char* name, F& field) {
    auto it = object->find(name);
    if (it == object->end() || it->is_null()) return true;
    std::string sub;
    if (Codec<F>::Read(*it, field, &sub)) return true;
    return Fail(err, JoinPath(name, sub));
  }
};

// Reads one element that starts from its type's defaults (a null stays there).
template <class T>
bool ReadElement(const Json& j, T& out, std::string_view segment, std::string* err) {
  if (j.is_null()) return true;
  std::string sub;
  if (Codec<T>::Read(j, out, &sub)) return true;
  return Fail(err, JoinPath(segment, sub));
}

std::string IndexSegment(std::size_t i);
std::string KeySegment(const std::string& key);

}  // namespace detail

// ---- records ----------------------------------------------------------------

template <class T>
  requires detail::InClassRecord<T> || detail::OutOfClassRecord<T>
struct Codec<T> {
  static Json Write(const T& value) {
    Json object = Json::object();
    detail::FieldWriter writer{&object};
    detail::VisitFields(value, writer);
    return object;
  }
  static bool Read(const Json& j, T& out, std::string* err) {
    if (!j.is_object()) return detail::Mismatch(err, "an object", j);
    detail::FieldReader reader{&j, err};
    return detail::VisitFields(out, reader);
  }
};

// ---- scalars ----------------------------------------------------------------

template <>
struct Codec<bool> {
  static Json Write(bool v) { return v; }
  static bool Read(const Json& j, bool& out, std::string* err) {
    if (!j.is_boolean()) return detail::Mismatch(err, "a boolean", j);
    out = j.get<bool>();
    return true;
  }
};

template <class T>
  requires(std::is_integral_v<T> && !std::is_same_v<T, bool>)
struct Codec<T> {
  static Json Write(T v) {
    if constexpr (std::is_signed_v<T>)
      return static_cast<std::int64_t>(v);
    else
      return static_cast<std::uint64_t>(v);
  }
  static bool Read(const Json& j, T& out, std::string* err) {
    if constexpr (std::is_signed_v<T>) {
      std::int64_t v;
      if (!detail::ReadInt64(j, v, err, detail::IntegerName<T>())) return false;
      if (!std::in_range<T>(v)) return detail::Fail(err, detail::OutOfRange(j, detail::IntegerName<T>()));
      out = static_cast<T>(v);
    } else {
      std::uint64_t v;
      if (!detail::ReadUInt64(j, v, err, detail::IntegerName<T>())) return false;
      if (!std::in_range<T>(v)) return detail::Fail(err, detail::OutOfRange(j, detail::IntegerName<T>()));
      out = static_cast<T>(v);
    }
    return true;
  }
};

template <class T>
  requires std::is_enum_v<T>
struct Codec<T> {
  using U = std::underlying_type_t<T>;
  static Json Write(T v) { return Codec<U>::Write(static_cast<U>(v)); }
  static bool Read(const Json& j, T& out, std::string* err) {
    U v{};
    if (!Codec<U>::Read(j, v, err)) return false;
    out = static_cast<T>(v);
    return true;
  }
};

template <>
struct Codec<double> {
  static Json Write(double v) { return v; }
  static bool Read(const Json& j, double& out, std::string* err) { return detail::ReadNumber(j, out, err); }
};

template <>
struct Codec<float> {
  static Json Write(float v) { return static_cast<double>(v); }
  static bool Read(const Json& j, float& out, std::string* err) {
    double v;
    if (!detail::ReadNumber(j, v, err)) return false;
    if (std::fabs(v) > std::numeric_limits<float>::max()) return detail::Fail(err, detail::OutOfRange(j, "a float"));
    out = static_cast<float>(v);
    return true;
  }
};

template <>
struct Codec<std::string> {
  static Json Write(const std::string& v) { return v; }
  static bool Read(const Json& j, std::string& out, std::string* err) {
    if (!j.is_string()) return detail::Mismatch(err, "a string", j);
    out = j.get<std::string>();
    return true;
  }
};

// ---- containers -------------------------------------------------------------

template <class T, class A>
struct Codec<std::vector<T, A>> {
  static Json Write(const std::vector<T, A>& v) {
    Json array = Json::array();
    for (const auto& e : v) array.push_back(Codec<T>::Write(e));
    return array;
  }
  static bool Read(const Json& j, std::vector<T, A>& out, std::string* err) {
    if (!j.is_array()) return detail::Mismatch(err, "an array", j);
    std::vector<T, A> items;
    items.reserve(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
      T e{};
      if (!detail::ReadElement(j[i], e, detail::IndexSegment(i), err)) return false;
      items.push_back(std::move(e));
    }
    out = std::move(items);
    return true;
  }
};

// An ordered dictionary: a JSON object whose members keep the list's order.
template <class T, class A>
struct Codec<std::vector<std::pair<std::string, T>, A>> {
  using List = std::vector<std::pair<std::string, T>, A>;
  static Json Write(const List& v) {
    Json object = Json::object();
    for (const auto& [k, e] : v) object[k] = Codec<T>::Write(e);
    return object;
  }
  static bool Read(const Json& j, List& out, std::string* err) {
    if (!j.is_object()) return detail::Mismatch(err, "an object", j);
    List items;
    items.reserve(j.size());
    for (auto it = j.begin(); it != j.end(); ++it) {
      T e{};
      if (!detail::ReadElement(it.value(), e, detail::KeySegment(it.key()), err)) return false;
      items.emplace_back(it.key(), std::move(e));
    }
    out = std::move(items);
    return true;
  }
};

template <class T, class C, class A>
struct Codec<std::map<std::string, T, C, A>> {
  using Map = std::map<std::string, T, C, A>;
  static Json Write(const Map& v) {
    Json object = Json::object();
    for (const auto& [k, e] : v) object[k] = Codec<T>::Write(e);
    return object;
  }
  static bool Read(const Json& j, Map& out, std::string* err) {
    if (!j.is_object()) return detail::Mismatch(err, "an object", j);
    Map items;
    for (auto it = j.begin(); it != j.end(); ++it) {
      T e{};
      if (!detail::ReadElement(it.value(), e, detail::KeySegment(it.key()), err)) return false;
      items.insert_or_assign(it.key(), std::move(e));
    }
    out = std::move(items);
    return true;
  }
};

template <class T>
struct Codec<std::optional<T>> {
  static Json Write(const std::optional<T>& v) { return v ? Codec<T>::Write(*v) : Json(nullptr); }
  static bool Read(const Json& j, std::optional<T>& out, std::string* err) {
    if (j.is_null()) {
      out.reset();
      return true;
    }
    T e{};
    if (!Codec<T>::Read(j, e, err)) return false;
    out = std::move(e);
    return true;
  }
};

template <>
struct Codec<AnimationCurve> {
  static Json Write(const AnimationCurve& curve);
  static bool Read(const Json& j, AnimationCurve& out, std::string* err);
};

// ---- the four calls ---------------------------------------------------------

template <class T>
Json ToJson(const T& value) {
  return Codec<T>::Write(value);
}

// Reads into a fresh T{}; on success `out` becomes that value, on failure it
// is left as it was and `error` (when given) says what was wrong and where.
template <class T>
bool FromJson(const Json& j, T& out, std::string* error = nullptr) {
  T fresh{};
  std::string err;
  bool ok;
  try {
    ok = Codec<T>::Read(j, fresh, &err);
  } catch (const std::exception& e) {
    ok = false;
    err = e.what();
  }
  if (!ok) {
    if (error) *error = detail::Public(std::move(err));
    return false;
  }
  out = std::move(fresh);
  return true;
}

template <class T>
std::string Write(const T& value, bool pretty = true) {
  return Dump(ToJson(value), pretty);
}

// Never throws; `out` is changed only when the whole text reads.
template <class T>
bool Read(std::string_view text, T& out, std::string* error = nullptr) {
  Json j;
  if (!Parse(text, j, error)) return false;
  return FromJson(j, out, error);
}

}  // namespace eng::json

// ---- the field-list macros ----------------------------------------------------

// Applies macro(field) to every argument, up to 342 of them.
#define ANT_JSON_PARENS ()
#define ANT_JSON_EXPAND(...) ANT_JSON_EXPAND4(ANT_JSON_EXPAND4(ANT_JSON_EXPAND4(ANT_JSON_EXPAND4(__VA_ARGS__))))
#define ANT_JSON_EXPAND4(...) ANT_JSON_EXPAND3(ANT_JSON_EXPAND3(ANT_JSON_EXPAND3(ANT_JSON_EXPAND3(__VA_ARGS__))))
#define ANT_JSON_EXPAND3(...) ANT_JSON_EXPAND2(ANT_JSON_EXPAND2(ANT_JSON_EXPAND2(ANT_JSON_EXPAND2(__VA_ARGS__))))
#define ANT_JSON_EXPAND2(...) ANT_JSON_EXPAND1(ANT_JSON_EXPAND1(ANT_JSON_EXPAND1(ANT_JSON_EXPAND1(__VA_ARGS__))))
#define ANT_JSON_EXPAND1(...) __VA_ARGS__
#define ANT_JSON_FOR_EACH(macro, ...) __VA_OPT__(ANT_JSON_EXPAND(ANT_JSON_FOR_EACH_STEP(macro, __VA_ARGS__)))
#define ANT_JSON_FOR_EACH_STEP(macro, first, ...) \
  macro(first) __VA_OPT__(ANT_JSON_FOR_EACH_AGAIN ANT_JSON_PARENS(macro, __VA_ARGS__))
#define ANT_JSON_FOR_EACH_AGAIN() ANT_JSON_FOR_EACH_STEP
#define ANT_JSON_VISIT_FIELD(field) \
  if (!visit_(#field, self_.field)) return false;

// Inside a record struct, after its members: the record's own fields in file
// order. Plain functions rather than templates, so a record may also be a
// local struct (inside a function or a test).
#define ANT_RECORD(Type, ...)                                                                   \
  static Type* AntRecordType() { return nullptr; }                                              \
  static bool AntRecordFields(const Type& self_, ::eng::json::detail::FieldWriter& visit_) {    \
    (void)self_;                                                                                \
    (void)visit_;                                                                               \
    ANT_JSON_FOR_EACH(ANT_JSON_VISIT_FIELD, __VA_ARGS__)                                        \
    return true;                                                                                \
  }                                                                                             \
  static bool AntRecordFields(Type& self_, ::eng::json::detail::FieldReader& visit_) {          \
    (void)self_;                                                                                \
    (void)visit_;                                                                               \
    ANT_JSON_FOR_EACH(ANT_JSON_VISIT_FIELD, __VA_ARGS__)                                        \
    return true;                                                                                \
  }

// The same for a record that extends another: the base's fields come first.
#define ANT_RECORD_DERIVED(Type, Base, ...)                                                     \
  static Type* AntRecordType() { return nullptr; }                                              \
  static bool AntRecordFields(const Type& self_, ::eng::json::detail::FieldWriter& visit_) {    \
    static_assert(std::is_same_v<decltype(Base::AntRecordType()), Base*>, "the base is no record"); \
    if (!Base::AntRecordFields(static_cast<const Base&>(self_), visit_)) return false;          \
    ANT_JSON_FOR_EACH(ANT_JSON_VISIT_FIELD, __VA_ARGS__)                                        \
    return true;                                                                                \
  }                                                                                             \
  static bool AntRecordFields(Type& self_, ::eng::json::detail::FieldReader& visit_) {          \
    if (!Base::AntRecordFields(static_cast<Base&>(self_), visit_)) return false;                \
    ANT_JSON_FOR_EACH(ANT_JSON_VISIT_FIELD, __VA_ARGS__)                                        \
    return true;                                                                                \
  }

// At global scope, for a type that cannot hold ANT_RECORD itself.
#define ANT_RECORD_OF(Type, ...)                                        \
  template <>                                                           \
  struct eng::json::RecordFields<Type> {                                \
    static constexpr bool kDeclared = true;                             \
    template <class AntSelf_, class AntVisit_>                          \
    static bool Visit(AntSelf_& self_, AntVisit_& visit_) {             \
      (void)self_;                                                      \
      (void)visit_;                                                     \
      ANT_JSON_FOR_EACH(ANT_JSON_VISIT_FIELD, __VA_ARGS__)              \
      return true;                                                      \
    }                                                                   \
  };

ANT_RECORD_OF(eng::Vector2, x, y)
ANT_RECORD_OF(eng::Vector3, x, y, z)
ANT_RECORD_OF(eng::Vector2Int, x, y)
ANT_RECORD_OF(eng::Quaternion, x, y, z, w)
ANT_RECORD_OF(eng::Color, r, g, b, a)
ANT_RECORD_OF(eng::Rect, x, y, width, height)
ANT_RECORD_OF(eng::Keyframe, time, value, inTangent, outTangent)
