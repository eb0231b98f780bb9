#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/FloatText.h"
#include "engine/json/Json.h"
#include "engine/json/Record.h"

namespace eng::json {
namespace {

using Value = Json::value_t;

void EmitString(const std::string& s, std::string& out) {
  // nlohmann's own escaping, with broken UTF-8 replaced instead of thrown on.
  out += Json(s).dump(-1, ' ', false, Json::error_handler_t::replace);
}

template <class I>
void EmitInteger(I v, std::string& out) {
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
    case Value::binary:
      out += j.dump();
      return;
  }
}

// Finds nesting deeper than kMaxDepth before the parser builds it, with the
// position of the first bracket too many. Brackets inside strings do not count.
bool CheckDepth(std::string_view text, std::string* error) {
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
      --depth;
    }
  }
  return true;
}

}  // namespace

std::string Dump(const Json& value, bool pretty) {
  std::string out;
  Emit(value, pretty, 0, out);
  return out;
}

bool Parse(std::string_view text, Json& out, std::string* error) {
  if (!CheckDepth(text, error)) return false;
  try {
    out = Json::parse(text.data(), text.data() + text.size());
    return true;
  } catch (const Json::parse_error& e) {
    // Drop the library's "[json.exception.parse_error.101] " tag; keep the
    // "parse error at line L, column C: ..." that follows.
    std::string what = e.what();
    auto tag = what.find("] ");
    if (error) *error = tag == std::string::npos ? what : what.substr(tag + 2);
  } catch (const std::exception& e) {
    if (error) *error = std::string("parse error: ") + e.what();
  }
  return false;
}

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
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (!it.value().is_string()) {
      if (error) *error = "\"" + it.key() + "\": expected a string, got " + it.value().type_name();
      return false;
    }
    entries.emplace_back(it.key(), it.value().get<std::string>());
  }
  out = std::move(entries);
  return true;
}

// ---- record support -----------------------------------------------------------

namespace detail {

bool Fail(std::string* err, std::string message) {
  if (err) *err = std::move(message);
  return false;
}

bool Mismatch(std::string* err, const char* expected, const Json& got) {
  return Fail(err, std::string("expected ") + expected + ", got " + got.type_name());
}

std::string OutOfRange(const Json& j, const char* type) { return Dump(j, false) + " is out of range for " + type; }

std::string JoinPath(std::string_view segment, const std::string& inner) {
  std::string out(1, kPathMark);
  out += segment;
  if (!inner.empty() && inner[0] == kPathMark) {
    if (inner.size() > 1 && inner[1] != '[') out += '.';
    out.append(inner, 1);
  } else {
    out += ": ";
    out += inner;
  }
  return out;
}

std::string Public(std::string err) {
  if (!err.empty() && err[0] == kPathMark) err.erase(0, 1);
  return err;
}

std::string IndexSegment(std::size_t i) { return "[" + std::to_string(i) + "]"; }

std::string KeySegment(const std::string& key) { return "[\"" + key + "\"]"; }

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

bool WholeDouble(const Json& j, double& d, std::string* err) {
  d = j.get<double>();
  if (!std::isfinite(d) || d != std::trunc(d)) return Fail(err, "expected an integer, got " + Dump(j, false));
  return true;
}
}  // namespace

bool ReadInt64(const Json& j, std::int64_t& out, std::string* err, const char* typeName) {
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
  std::vector<Keyframe> keys = out.keys();
  auto it = j.find("keys");
  if (it != j.end() && !it->is_null()) {
    std::string sub;
    if (!Codec<std::vector<Keyframe>>::Read(*it, keys, &sub)) return detail::Fail(err, detail::JoinPath("keys", sub));
  }
  out.SetKeys(std::move(keys));
  return true;
}

}  // namespace eng::json
