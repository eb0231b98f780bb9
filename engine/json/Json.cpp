/*
 * Writes JSON documents as text, parses them back, and supplies the non-template part of the
 * record codecs. Dump walks a document recursively and appends to a single string. Parse checks
 * the nesting first, then lets nlohmann's event parser drive a DocumentBuilder, and hands the
 * document over only on success. The record readers report failure by returning false with a
 * message, which gains a path segment at each enclosing level.
 */
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <unordered_map>

#include "engine/core/FloatText.h"
#include "engine/json/Json.h"
#include "engine/json/Record.h"

namespace eng::json {
namespace {

using Value = Json::value_t;

void EmitString(const std::string& s, std::string& out) {
  // Keys and most values are plain printable ASCII and go out as they are.
  bool plain = true;
  // Read as unsigned, so bytes from 0x80 up do not turn negative and pass for control characters.
  for (unsigned char c : s) {
    if (c < 0x20 || c >= 0x80 || c == '"' || c == '\\') {
      plain = false;
      break;
    }
  }
  if (plain) {
    out += '"';
    out += s;
    out += '"';
    return;
  }
  // Otherwise nlohmann's own escaping, with broken UTF-8 replaced instead of thrown on.
  out += Json(s).dump(-1, ' ', false, Json::error_handler_t::replace);
}

template <class I>
void EmitInteger(I v, std::string& out) {
  // The longest 64-bit values take 20 characters, sign included, so to_chars cannot run out of
  // room and its error code needs no test.
  char buf[32];
  auto res = std::to_chars(buf, buf + sizeof buf, v);
  out.append(buf, res.ptr);
}

void EmitNumber(double d, std::string& out) {
  if (!std::isfinite(d)) {
    out += "null";
    return;
  }
  // Most numbers in a record started life as floats; their float text is the
  // short one the game expects ("0.1", not "0.10000000149011612").
  if (std::fabs(d) <= std::numeric_limits<float>::max()) {
    // The range test comes first because converting a double beyond float's range is undefined.
    // The trip back to double then decides: a value stored from 0.1f survives it and prints as
    // 0.1, while the double 0.1 does not and goes to DoubleToText.
    float f = static_cast<float>(d);
    if (static_cast<double>(f) == d) {
      out += FloatToText(f);
      return;
    }
  }
  out += DoubleToText(d);
}

void NewLine(int depth, std::string& out) {
  out += '\n';
  out.append(static_cast<std::size_t>(depth) * 2, ' ');
}

// `depth` is the level of the value's own brackets: members are indented one level further and the
// closing bracket returns to it. The recursion goes as deep as the document, and nothing here
// limits one built in code.
void Emit(const Json& j, bool pretty, int depth, std::string& out) {
  switch (j.type()) {
    case Value::null:
    case Value::discarded:
      out += "null";
      return;
    case Value::boolean:
      out += j.get<bool>() ? "true" : "false";
      return;
    case Value::number_integer:
      EmitInteger(j.get<std::int64_t>(), out);
      return;
    // Kept apart from the signed case so that values above the int64 maximum are written
    // correctly.
    case Value::number_unsigned:
      EmitInteger(j.get<std::uint64_t>(), out);
      return;
    case Value::number_float:
      EmitNumber(j.get<double>(), out);
      return;
    case Value::string:
      EmitString(j.get_ref<const std::string&>(), out);
      return;
    case Value::object: {
      if (j.empty()) {
        out += "{}";
        return;
      }
      out += '{';
      bool first = true;
      for (auto it = j.begin(); it != j.end(); ++it) {
        if (!first) out += ',';
        first = false;
        if (pretty) NewLine(depth + 1, out);
        EmitString(it.key(), out);
        out += pretty ? ": " : ":";
        Emit(it.value(), pretty, depth + 1, out);
      }
      if (pretty) NewLine(depth, out);
      out += '}';
      return;
    }
    case Value::array: {
      if (j.empty()) {
        out += "[]";
        return;
      }
      out += '[';
      bool first = true;
      for (const auto& e : j) {
        if (!first) out += ',';
        first = false;
        if (pretty) NewLine(depth + 1, out);
        Emit(e, pretty, depth + 1, out);
      }
      if (pretty) NewLine(depth, out);
      out += ']';
      return;
    }
    // JSON has no binary type, so the library's own form is used, compact even in pretty output.
    case Value::binary:
      out += j.dump();
      return;
  }
}

// Finds nesting deeper than kMaxDepth before the parser builds it, with the
// position of the first bracket too many. Brackets inside strings do not count.
bool CheckDepth(std::string_view text, std::string* error) {
  // With the limit at 512, the 513th open bracket is refused. Columns count bytes from 1.
  int depth = 0;
  std::size_t line = 1, column = 0;
  bool inString = false, escaped = false;
  for (char c : text) {
    ++column;
    if (c == '\n') {
      ++line;
      column = 0;
    }
    if (inString) {
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > kMaxDepth) {
        if (error)
          *error = "parse error at line " + std::to_string(line) + ", column " + std::to_string(column) +
                   ": nesting deeper than " + std::to_string(kMaxDepth) + " levels";
        return false;
      }
    } else if (c == ']' || c == '}') {
      // A stray closing bracket can take depth below zero, but the parser stops with an error at
      // that bracket, before it opens anything further on.
      --depth;
    }
  }
  return true;
}

// Builds the document from the parser's events. nlohmann's own builder looks
// every key up in the ordered object before adding it, which makes an object
// of n members cost n^2 (a world save holds tens of thousands of entries);
// this one appends, and keeps a key index once an object grows large. A key
// given twice keeps its first place and takes the last value, as before.
class DocumentBuilder {
 public:
  explicit DocumentBuilder(Json& root) : root_(root) {}

  // Returning false from one of these callbacks would stop the parser. Put always gives the
  // address of the stored value, so plain values let parsing go on.
  bool null() { return Put(Json(nullptr)) != nullptr; }
  bool boolean(bool v) { return Put(Json(v)) != nullptr; }
  bool number_integer(Json::number_integer_t v) { return Put(Json(v)) != nullptr; }
  bool number_unsigned(Json::number_unsigned_t v) { return Put(Json(v)) != nullptr; }
  bool number_float(Json::number_float_t v, const std::string&) { return Put(Json(v)) != nullptr; }
  bool string(std::string& v) { return Put(Json(std::move(v))) != nullptr; }
  bool binary(Json::binary_t& v) { return Put(Json::binary(std::move(v))) != nullptr; }
  bool start_object(std::size_t) { return Open(Json::object()); }
  bool start_array(std::size_t) { return Open(Json::array()); }
  // The key waits in the innermost frame until the next value event uses it. A container opened as
  // that value gets a frame with its own key, so the two do not mix.
  bool key(std::string& k) {
    frames_.back().key = std::move(k);
    return true;
  }
  bool end_object() {
    frames_.pop_back();
    return true;
  }
  bool end_array() {
    frames_.pop_back();
    return true;
  }
  // The message is kept for Parse to tidy, and false ends the parse.
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
    error_ = e.what();
    return false;
  }
  const std::string& error() const { return error_; }

 private:
  // Objects up to this size are searched directly; larger ones get an index.
  static constexpr std::size_t kIndexFrom = 32;

  // One container that is still open; the innermost is last in frames_.
  struct Frame {
    // Points into the parent container or at the root. It stays valid because the parent gains no
    // member while this child is open; adding one could move the child.
    Json* value;
    std::string key;
    // Holds positions rather than pointers, since the object's storage moves as it grows. Empty
    // until the object reaches kIndexFrom members.
    std::unordered_map<std::string, std::size_t> index;
  };

  bool Open(Json container) {
    // The container must be stored in its parent before its own frame goes on top, or Put would
    // try to place it inside itself.
    Json* at = Put(std::move(container));
    frames_.push_back(Frame{at, {}, {}});
    return true;
  }

  Json* Put(Json v) {
    // With no container open, the value is the document itself.
    if (frames_.empty()) {
      root_ = std::move(v);
      return &root_;
    }
    Frame& f = frames_.back();
    if (f.value->is_array()) {
      auto& array = f.value->get_ref<Json::array_t&>();
      array.push_back(std::move(v));
      return &array.back();
    }
    // The ordered object is a vector underneath; use it as one.
    auto& object = static_cast<Json::object_t::Container&>(f.value->get_ref<Json::object_t&>());
    if (object.size() < kIndexFrom) {
      for (auto& member : object)
        if (member.first == f.key) return &(member.second = std::move(v));
    } else {
      // Built once, when a member arrives with 32 already present. An empty index means it has not
      // been built, and from then on each new key is entered below.
      if (f.index.empty())
        for (std::size_t i = 0; i < object.size(); ++i) f.index.emplace(object[i].first, i);
      // One call both searches and registers. With 40 members a new key is entered at 40, the
      // position emplace_back then gives it; a known key leaves the index alone and yields its old
      // position.
      auto [it, added] = f.index.emplace(f.key, object.size());
      if (!added) return &(object[it->second].second = std::move(v));
    }
    // The key is moved out only now, because both searches above still need it.
    object.emplace_back(std::move(f.key), std::move(v));
    return &object.back().second;
  }

  Json& root_;
  std::vector<Frame> frames_;
  std::string error_;
};

}  // namespace

std::string Dump(const Json& value, bool pretty) {
  std::string out;
  Emit(value, pretty, 0, out);
  return out;
}

bool Parse(std::string_view text, Json& out, std::string* error) {
  if (!CheckDepth(text, error)) return false;
  try {
    Json doc;
    DocumentBuilder builder(doc);
    // By default the library also refuses anything but whitespace after the first document.
    if (Json::sax_parse(text.data(), text.data() + text.size(), &builder)) {
      out = std::move(doc);
      return true;
    }
    // Drop the library's "[json.exception.parse_error.101] " tag; keep the
    // "parse error at line L, column C: ..." that follows.
    const std::string& what = builder.error();
    auto tag = what.find("] ");
    if (error) *error = tag == std::string::npos ? "parse error: " + what : what.substr(tag + 2);
  } catch (const std::exception& e) {
    // Other exceptions, such as a failed allocation, become an ordinary failure as well.
    if (error) *error = std::string("parse error: ") + e.what();
  }
  return false;
}

// Written straight from the list without a document in between, so a key listed twice appears
// twice. ReadDict would return it once, at its first place with its last value.
std::string WriteDict(const std::vector<std::pair<std::string, std::string>>& dict) {
  std::string out = "{";
  bool first = true;
  for (const auto& [key, value] : dict) {
    if (!first) out += ',';
    first = false;
    EmitString(key, out);
    out += ':';
    EmitString(value, out);
  }
  out += '}';
  return out;
}

bool ReadDict(std::string_view text, std::vector<std::pair<std::string, std::string>>& out, std::string* error) {
  Json j;
  if (!Parse(text, j, error)) return false;
  if (!j.is_object()) {
    if (error) *error = std::string("expected an object, got ") + j.type_name();
    return false;
  }
  std::vector<std::pair<std::string, std::string>> entries;
  entries.reserve(j.size());
  for (auto& [key, value] : j.get_ref<Json::object_t&>()) {
    if (!value.is_string()) {
      if (error) *error = "\"" + key + "\": expected a string, got " + value.type_name();
      return false;
    }
    // The values can be moved out because j is discarded on return.
    entries.emplace_back(key, std::move(value.get_ref<std::string&>()));
  }
  out = std::move(entries);
  return true;
}

// ---- record support -----------------------------------------------------------

namespace detail {

// Always returns false, so a reader can report and leave in one statement.
bool Fail(std::string* err, std::string message) {
  if (err) *err = std::move(message);
  return false;
}

bool Mismatch(std::string* err, const char* expected, const Json& got) {
  return Fail(err, std::string("expected ") + expected + ", got " + got.type_name());
}

std::string OutOfRange(const Json& j, const char* type) { return Dump(j, false) + " is out of range for " + type; }

// Puts one segment in front of an error. "expected a number, got string" under "x" becomes "x:
// expected a number, got string"; under "[3]" it becomes "[3].x: ..." with a dot; under "doors" it
// becomes "doors[3].x: ..." without one, since the inner path starts with a bracket.
std::string JoinPath(std::string_view segment, const std::string& inner) {
  std::string out(1, kPathMark);
  out += segment;
  if (!inner.empty() && inner[0] == kPathMark) {
    if (inner.size() > 1 && inner[1] != '[') out += '.';
    // Copies from position 1 to leave out the inner mark, so that only the one at the very front
    // remains.
    out.append(inner, 1);
  } else {
    out += ": ";
    out += inner;
  }
  return out;
}

// An error raised at the top level has no path and so no mark, and passes through unchanged.
std::string Public(std::string err) {
  if (!err.empty() && err[0] == kPathMark) err.erase(0, 1);
  return err;
}

std::string IndexSegment(std::size_t i) { return "[" + std::to_string(i) + "]"; }

std::string KeySegment(const std::string& key) { return "[\"" + key + "\"]"; }

// Integers are accepted too and converted to double. `out` is written only once the value has
// passed.
bool ReadNumber(const Json& j, double& out, std::string* err) {
  if (!j.is_number()) return Mismatch(err, "a number", j);
  double v = j.get<double>();
  if (!std::isfinite(v)) return Fail(err, OutOfRange(j, "a number"));
  out = v;
  return true;
}

namespace {
// 2^63 and 2^64, exactly representable, as bounds for whole-valued doubles.
constexpr double kTwo63 = 9223372036854775808.0;
constexpr double kTwo64 = 18446744073709551616.0;

// Lets 3.0 and 1e3 through as integers and refuses 3.5.
bool WholeDouble(const Json& j, double& d, std::string* err) {
  d = j.get<double>();
  if (!std::isfinite(d) || d != std::trunc(d)) return Fail(err, "expected an integer, got " + Dump(j, false));
  return true;
}
}  // namespace

// Checks the 64-bit range only; typeName just words the message. For an 8-bit field 300 passes
// here, and the codec that called refuses it when narrowing.
bool ReadInt64(const Json& j, std::int64_t& out, std::string* err, const char* typeName) {
  // Must come before the is_number_integer test, which is true for unsigned values as well; 2^64 -
  // 1 would otherwise be read as -1.
  if (j.is_number_unsigned()) {
    auto u = j.get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
      return Fail(err, OutOfRange(j, typeName));
    out = static_cast<std::int64_t>(u);
    return true;
  }
  if (j.is_number_integer()) {
    out = j.get<std::int64_t>();
    return true;
  }
  if (j.is_number_float()) {
    double d;
    if (!WholeDouble(j, d, err)) return false;
    // The lower bound is included and the upper one is not: -2^63 fits and 2^63 does not. The test
    // precedes the cast because converting a double outside the range is undefined.
    if (d < -kTwo63 || d >= kTwo63) return Fail(err, OutOfRange(j, typeName));
    out = static_cast<std::int64_t>(d);
    return true;
  }
  return Mismatch(err, "an integer", j);
}

bool ReadUInt64(const Json& j, std::uint64_t& out, std::string* err, const char* typeName) {
  if (j.is_number_unsigned()) {
    out = j.get<std::uint64_t>();
    return true;
  }
  if (j.is_number_integer()) {
    auto s = j.get<std::int64_t>();
    // Codecs write signed fields as signed numbers even when positive, so a 5 can arrive here and
    // only negatives are refused.
    if (s < 0) return Fail(err, OutOfRange(j, typeName));
    out = static_cast<std::uint64_t>(s);
    return true;
  }
  if (j.is_number_float()) {
    double d;
    if (!WholeDouble(j, d, err)) return false;
    if (d < 0 || d >= kTwo64) return Fail(err, OutOfRange(j, typeName));
    out = static_cast<std::uint64_t>(d);
    return true;
  }
  return Mismatch(err, "an integer", j);
}

}  // namespace detail

Json Codec<AnimationCurve>::Write(const AnimationCurve& curve) {
  Json j = Json::object();
  j["keys"] = Codec<std::vector<Keyframe>>::Write(curve.keys());
  return j;
}

bool Codec<AnimationCurve>::Read(const Json& j, AnimationCurve& out, std::string* err) {
  if (!j.is_object()) return detail::Mismatch(err, "an object", j);
  // Starts from the keys the curve already has, so a missing or null "keys" member leaves them in
  // place.
  std::vector<Keyframe> keys = out.keys();
  auto it = j.find("keys");
  if (it != j.end() && !it->is_null()) {
    std::string sub;
    // A bad key is reported with its place, such as "keys[2].time: ...", and the curve is left
    // untouched.
    if (!Codec<std::vector<Keyframe>>::Read(*it, keys, &sub)) return detail::Fail(err, detail::JoinPath("keys", sub));
  }
  out.SetKeys(std::move(keys));
  return true;
}

}  // namespace eng::json
