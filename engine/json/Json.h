#pragma once
// JSON documents: the engine's text form (key order kept, floats in their
// shortest round-trip form) and a parser that never throws and says where the
// text went wrong. Records built on top of this live in Record.h.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace eng::json {

using Json = nlohmann::ordered_json;

// Deepest nesting Parse accepts; deeper text is refused rather than risking
// the stack in the recursive walks over the document.
inline constexpr int kMaxDepth = 512;

// Writes the document. Pretty: two-space indent, one member or element a line,
// "key": value. Compact: no whitespace at all. A number stored as a double is
// written as the shortest float text when it is exactly a float (0.1f -> 0.1,
// 12.0f -> 12), else as the shortest double text; integers stay integers; a
// NaN or infinity, which JSON cannot hold, is written as null.
std::string Dump(const Json& value, bool pretty = true);

// Parses one JSON document (a UTF-8 byte-order mark is skipped). On failure
// returns false, leaves `out` unchanged and, when `error` is given, sets it to
// a line such as "parse error at line 3, column 7: syntax error ...".
bool Parse(std::string_view text, Json& out, std::string* error = nullptr);

// A string-to-string dictionary as a compact JSON object, keys in the order given.
std::string WriteDict(const std::vector<std::pair<std::string, std::string>>& dict);
// Reads such a dictionary, entries in text order. Every value must be a string.
// On failure returns false and leaves `out` unchanged.
bool ReadDict(std::string_view text, std::vector<std::pair<std::string, std::string>>& out,
              std::string* error = nullptr);

}  // namespace eng::json
