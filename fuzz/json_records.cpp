// The JSON reader under every record: Parse, the dictionary reader and a
// record of every member kind the codecs know. Whatever reads must write
// text that reads back to the same text.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/json/Json.h"
#include "engine/json/Record.h"
#include "fuzz/support/FuzzSupport.h"

namespace {

// The one-byte signed base gives the record an enum member narrower than int.
enum class Mood : std::int8_t { calm, angry, asleep };

// A record nested in a record, holding a struct, a list of structs and an optional. Everything
// uses it both as a list element and as the second half of a named pair.
struct Inner {
  eng::Vector2Int cell;
  std::vector<eng::Vector3> path;
  std::optional<eng::Quaternion> turn;
  ANT_RECORD(Inner, cell, path, turn)
};

// Covers bool and four integer widths, signed and unsigned, as inherited members. The range a
// codec must respect differs for each: small ends at 255, while bigger goes past what big can
// hold.
struct Base {
  bool on = false;
  std::uint8_t small = 0;
  std::int16_t medium = 0;
  std::int64_t big = 0;
  std::uint64_t bigger = 0;
  ANT_RECORD(Base, on, small, medium, big, bigger)
};

// The derived macro takes the base type first and then this type's own members, so Base's fields
// are not listed again. A member added here must also be added to the macro list to take part in
// the round trip.
struct Everything : Base {
  int count = 0;
  unsigned flags = 0;
  float speed = 0;
  double clock = 0;
  std::string name;
  Mood mood = Mood::calm;
  eng::Vector2 at;
  eng::Color tint;
  eng::Rect box;
  eng::AnimationCurve curve;
  std::vector<Inner> inner;
  std::vector<std::vector<int>> grid;
  std::map<std::string, float> weights;
  std::vector<std::pair<std::string, Inner>> named;
  ANT_RECORD_DERIVED(Everything, Base, count, flags, speed, clock, name, mood, at, tint, box, curve, inner, grid,
                     weights, named)
};

// Parses, dumps and parses again, once compact and once pretty. A refused text ends the check,
// provided the refusal gives a message.
void CheckDocument(std::string_view text) {
  eng::json::Json doc;
  std::string err;
  if (!eng::json::Parse(text, doc, &err)) {
    if (err.empty()) fuzz::Fail("Parse refused a text without saying why");
    return;
  }
  // The writer's text is always readable, and stable after one pass (a
  // double that is exactly a float is written as the float's text).
  for (bool pretty : {false, true}) {
    const std::string once = eng::json::Dump(doc, pretty);
    eng::json::Json back;
    if (!eng::json::Parse(once, back, &err)) fuzz::Fail("Dump wrote text Parse refuses: " + err);
    const std::string twice = eng::json::Dump(back, pretty);
    eng::json::Json again;
    if (!eng::json::Parse(twice, again, &err)) fuzz::Fail("Dump wrote text Parse refuses: " + err);
    // The reference is the second text, not the first, because the first pass may still shorten a
    // number.
    if (eng::json::Dump(again, pretty) != twice) fuzz::Fail("Dump and Parse do not settle: " + twice);
  }
}

// Reads, writes, reads and writes again, then compares the two texts. The first read passes no
// error string, so a refusal here needs no message, unlike in the other two checks.
void CheckDict(std::string_view text) {
  std::vector<std::pair<std::string, std::string>> dict;
  if (!eng::json::ReadDict(text, dict)) return;
  const std::string written = eng::json::WriteDict(dict);
  std::vector<std::pair<std::string, std::string>> back;
  std::string err;
  if (!eng::json::ReadDict(written, back, &err)) fuzz::Fail("WriteDict wrote text ReadDict refuses: " + err);
  if (eng::json::WriteDict(back) != written) fuzz::Fail("a dictionary does not round-trip: " + written);
}

// Compares written texts instead of members, so Everything and its nested types need no equality
// operator.
void CheckRecord(std::string_view text) {
  Everything r;
  std::string err;
  if (!eng::json::Read(text, r, &err)) {
    if (err.empty()) fuzz::Fail("a record was refused without a reason");
    return;
  }
  const std::string written = eng::json::Write(r);
  Everything back;
  if (!eng::json::Read(written, back, &err)) fuzz::Fail("a written record does not read back: " + err);
  if (eng::json::Write(back) != written) fuzz::Fail("a record does not round-trip: " + written);
}

}  // namespace

// The same bytes go to all three readers, and a refusal by one does not stop the next. The view
// points into data and is used only during this call.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzz::Bytes(data, size);
  CheckDocument(text);
  CheckDict(text);
  CheckRecord(text);
  return 0;
}
