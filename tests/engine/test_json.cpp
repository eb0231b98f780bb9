/*
 * Checks that records turn into JSON text and back without loss, and that bad input is refused
 * with a message that says where. A record lists its fields in a macro, and that list drives both
 * directions: Write and ToJson emit the fields in that order, Read fills a new record and hands it
 * over only on success. The tests go from whole records down to the Json layer below them, with
 * its number format, escapes, parse positions and depth limit, and end with dictionaries whose
 * values are strings holding JSON of their own.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/json/Record.h"

namespace {

using eng::json::Json;

// The values skip 3, so Entrance is written as 4 and not as its position in the list, which would
// be 3.
enum class Kind { Soil = 0, Open = 1, Stone = 2, Entrance = 4 };

struct ObjectDB {
  eng::Vector3 posBD;
  float rotZ = 0;
  // The macro's field order is the order of the written members, so swapping names here changes
  // the text.
  ANT_RECORD(ObjectDB, posBD, rotZ)
};

struct CellDB : ObjectDB {
  eng::Vector3 pos;
  int condition = 0;
  bool connect = false;
  Kind prescribed = Kind::Soil;
  eng::Vector2Int NumberInTheMatrix;
  float distanceToEntrance = 0;
  std::vector<eng::Vector2Int> indexPathToCell;
  // Names the base as well, whose fields are written ahead of these. A field left out of the list
  // would be neither written nor read.
  ANT_RECORD_DERIVED(CellDB, ObjectDB, pos, condition, connect, prescribed, NumberInTheMatrix, distanceToEntrance,
                     indexPathToCell)
};

struct EggsDB {
  float timer = 0;
  int Index = 0;
  ANT_RECORD(EggsDB, timer, Index)
};

// A record whose defaults are not all zero, as records "created with" lists are.
struct RoomDB {
  // Two elements by default, which lets the tests tell "member missing, default kept" (size 2)
  // from "array read" (size as in the text).
  std::vector<EggsDB> eggsDB = std::vector<EggsDB>(2);
  std::string name = "room";
  int quantity = 5;
  eng::Color tint;
  eng::Quaternion rotation;
  std::optional<int> owner;
  std::map<std::string, int> counts;
  ANT_RECORD(RoomDB, eggsDB, name, quantity, tint, rotation, owner, counts)
};

// Adds no fields of its own, so its JSON has just the members of ObjectDB.
struct AntFightingBD : ObjectDB {
  ANT_RECORD_DERIVED(AntFightingBD, ObjectDB)
};

struct EmptyDB {
  ANT_RECORD(EmptyDB)
};

// Returns the keys in iteration order, so comparing the result checks the order of members and not
// just their presence.
std::vector<std::string> Keys(const Json& j) {
  std::vector<std::string> keys;
  for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
  return keys;
}

CellDB SampleCell() {
  CellDB c;
  c.posBD = {100.32f, -24.72f, -50};
  c.rotZ = 0.5f;
  c.pos = {1.9f, 0.1f, -50};
  c.condition = 1;
  c.connect = true;
  c.prescribed = Kind::Entrance;
  c.NumberInTheMatrix = {3, 7};
  c.distanceToEntrance = 12;
  c.indexPathToCell = {{0, 0}, {3, 0}, {3, 7}};
  return c;
}

TEST(Record, WritesBaseFieldsFirstThenOwnInDeclarationOrder) {
  Json j = eng::json::ToJson(SampleCell());
  EXPECT_EQ(Keys(j), (std::vector<std::string>{"posBD", "rotZ", "pos", "condition", "connect", "prescribed",
                                               "NumberInTheMatrix", "distanceToEntrance", "indexPathToCell"}));
  EXPECT_EQ(Keys(j["posBD"]), (std::vector<std::string>{"x", "y", "z"}));
  EXPECT_EQ(Keys(eng::json::ToJson(RoomDB{})["rotation"]), (std::vector<std::string>{"x", "y", "z", "w"}));
  EXPECT_EQ(Keys(eng::json::ToJson(RoomDB{})["tint"]), (std::vector<std::string>{"r", "g", "b", "a"}));
}

// 0.1f appears as 0.1 and 12 without a fraction. The second argument of Write turns off line
// breaks and indentation without changing the content.
TEST(Record, PrettyTextHasTheGameFormat) {
  ObjectDB o;
  o.posBD = {0.1f, 12, -25};
  o.rotZ = 1.9f;
  EXPECT_EQ(eng::json::Write(o),
            "{\n"
            "  \"posBD\": {\n"
            "    \"x\": 0.1,\n"
            "    \"y\": 12,\n"
            "    \"z\": -25\n"
            "  },\n"
            "  \"rotZ\": 1.9\n"
            "}");
  EXPECT_EQ(eng::json::Write(o, false), R"({"posBD":{"x":0.1,"y":12,"z":-25},"rotZ":1.9})");
}

TEST(Record, EnumsAndCellIndicesAreIntegers) {
  std::string text = eng::json::Write(SampleCell(), false);
  EXPECT_NE(text.find(R"("prescribed":4)"), std::string::npos) << text;
  EXPECT_NE(text.find(R"("NumberInTheMatrix":{"x":3,"y":7})"), std::string::npos) << text;
  EXPECT_NE(text.find(R"("indexPathToCell":[{"x":0,"y":0},{"x":3,"y":0},{"x":3,"y":7}])"), std::string::npos)
      << text;
}

TEST(Record, RoundTripKeepsEveryValue) {
  CellDB in = SampleCell();
  CellDB out;
  std::string error;
  ASSERT_TRUE(eng::json::Read(eng::json::Write(in), out, &error)) << error;
  EXPECT_EQ(out.posBD, in.posBD);
  EXPECT_EQ(out.rotZ, in.rotZ);
  // Exact comparison is right here: the written digits are enough to give back the very same
  // float.
  EXPECT_EQ(out.pos.x, 1.9f);
  EXPECT_EQ(out.pos.y, 0.1f);
  EXPECT_EQ(out.condition, 1);
  EXPECT_TRUE(out.connect);
  EXPECT_EQ(out.prescribed, Kind::Entrance);
  EXPECT_EQ(out.NumberInTheMatrix, (eng::Vector2Int{3, 7}));
  EXPECT_EQ(out.distanceToEntrance, 12.0f);
  EXPECT_EQ(out.indexPathToCell, in.indexPathToCell);

  RoomDB room;
  // One element against the default of two: the array read must replace the default list, not add
  // to it.
  room.eggsDB = {{1.5f, 3}};
  // The quotes and the line break have to be escaped on writing and restored on reading.
  room.name = "queen \"room\"\n";
  room.tint = {0.25f, 0.5f, 0.75f, 0};
  room.rotation = eng::Quaternion::AngleZ(90);
  room.owner = 7;
  room.counts = {{"a", 1}, {"b", 2}};
  RoomDB back;
  ASSERT_TRUE(eng::json::Read(eng::json::Write(room), back, &error)) << error;
  ASSERT_EQ(back.eggsDB.size(), 1u);
  EXPECT_EQ(back.eggsDB[0].timer, 1.5f);
  EXPECT_EQ(back.eggsDB[0].Index, 3);
  EXPECT_EQ(back.name, room.name);
  EXPECT_EQ(back.tint, room.tint);
  EXPECT_EQ(back.rotation.z, room.rotation.z);
  EXPECT_EQ(back.rotation.w, room.rotation.w);
  EXPECT_EQ(back.owner, 7);
  EXPECT_EQ(back.counts, room.counts);
}

TEST(Record, MissingMembersKeepDefaultsAndUnknownOnesAreIgnored) {
  RoomDB out;
  out.quantity = 99;  // whatever the caller held is replaced by a fresh record
  out.owner = 3;
  std::string error;
  // null counts as missing, so name keeps "room", and the unknown futureField is skipped whatever
  // its value contains.
  ASSERT_TRUE(eng::json::Read(R"({"quantity": 2, "futureField": [1, 2, {"x": 1}], "name": null})", out, &error))
      << error;
  EXPECT_EQ(out.quantity, 2);
  EXPECT_EQ(out.name, "room");
  EXPECT_EQ(out.eggsDB.size(), 2u);
  EXPECT_EQ(out.tint, eng::Color::white());
  EXPECT_EQ(out.rotation.w, 1.0f);
  // The caller's 3 is gone, because reading starts from a new record in which owner is empty.
  EXPECT_FALSE(out.owner.has_value());

  // A nested record missing members keeps that record's own defaults.
  CellDB cell;
  // A null inside an array still takes its place as a default element, so the list has two
  // entries, (1,0) and (0,0).
  ASSERT_TRUE(eng::json::Read(R"({"posBD": {"y": 2}, "indexPathToCell": [{"x": 1}, null]})", cell, &error)) << error;
  EXPECT_EQ(cell.posBD, (eng::Vector3{0, 2, 0}));
  EXPECT_EQ(cell.indexPathToCell, (std::vector<eng::Vector2Int>{{1, 0}, {0, 0}}));
}

// JSON has no NaN or infinity. They are written as null, and null reads as the default, so
// back.rotZ becomes 0 and keeps neither NaN nor the 5 set before.
TEST(Record, NonFiniteFloatsTravelAsNullAndReadAsTheDefault) {
  ObjectDB o;
  o.rotZ = std::numeric_limits<float>::quiet_NaN();
  o.posBD.x = std::numeric_limits<float>::infinity();
  std::string text = eng::json::Write(o, false);
  EXPECT_EQ(text, R"({"posBD":{"x":null,"y":0,"z":0},"rotZ":null})");
  ObjectDB back;
  back.rotZ = 5;
  ASSERT_TRUE(eng::json::Read(text, back));
  EXPECT_EQ(back.rotZ, 0.0f);
  EXPECT_EQ(back.posBD.x, 0.0f);
}

TEST(Record, RecordsWithoutOwnFields) {
  EXPECT_EQ(eng::json::Write(EmptyDB{}), "{}");
  EmptyDB e;
  EXPECT_TRUE(eng::json::Read("{\"x\": 1}", e));
  EXPECT_EQ(Keys(eng::json::ToJson(AntFightingBD{})), (std::vector<std::string>{"posBD", "rotZ"}));
}

// The message gives the full path to the bad value: a dot for a member, [1] for an array index
// counted from 0, and no path when the outermost value is at fault. A 32-bit signed integer ends
// at 2147483647, so 3000000000 is refused rather than wrapped.
TEST(Record, WrongMemberTypesAreErrorsNamingTheMember) {
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {R"({"rotZ": "fast"})", "rotZ: expected a number, got string"},
      {R"({"condition": 1.5})", "condition: expected an integer, got 1.5"},
      {R"({"condition": 3000000000})", "condition: 3000000000 is out of range for a 32-bit signed integer"},
      {R"({"connect": 1})", "connect: expected a boolean, got number"},
      {R"({"pos": [1, 2, 3]})", "pos: expected an object, got array"},
      {R"({"pos": {"x": true}})", "pos.x: expected a number, got boolean"},
      {R"({"NumberInTheMatrix": {"x": 0.5}})", "NumberInTheMatrix.x: expected an integer, got 0.5"},
      {R"({"indexPathToCell": {"x": 1}})", "indexPathToCell: expected an array, got object"},
      {R"({"indexPathToCell": [{"x": 1}, {"y": "2"}]})", "indexPathToCell[1].y: expected an integer, got string"},
      {R"({"distanceToEntrance": 1e300})", "distanceToEntrance: 1e+300 is out of range for a float"},
      {R"([1, 2])", "expected an object, got array"},
  };
  for (const Case& c : cases) {
    // Starts from a filled record whose condition is 1, not the default 0, so the last check would
    // notice a partial or reset result.
    CellDB out = SampleCell();
    std::string error;
    EXPECT_FALSE(eng::json::Read(c.text, out, &error)) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
    EXPECT_EQ(out.condition, 1) << "a failed read leaves the caller's record alone: " << c.text;
  }
  RoomDB room;
  std::string error;
  EXPECT_FALSE(eng::json::Read(R"({"eggsDB": [{"timer": 1}, {"Index": []}]})", room, &error));
  EXPECT_EQ(error, "eggsDB[1].Index: expected an integer, got array");
  // Map keys are quoted inside the brackets, which tells them apart from array indexes.
  EXPECT_FALSE(eng::json::Read(R"({"counts": {"ok": 1, "bad": "x"}})", room, &error));
  EXPECT_EQ(error, "counts[\"bad\"]: expected an integer, got string");
}

// What counts is the value, not the spelling: 2.0 is whole and fits an int, while 1.5 in the cases
// above is refused.
TEST(Record, WholeNumbersWrittenAsFloatsReadIntoIntegers) {
  CellDB out;
  ASSERT_TRUE(eng::json::Read(R"({"condition": 2.0, "distanceToEntrance": 7})", out));
  EXPECT_EQ(out.condition, 2);
  EXPECT_EQ(out.distanceToEntrance, 7.0f);
}

TEST(Record, LocalStructsAndWideIntegersAndOrderedDictionaries) {
  // A class local to a function may not have member templates, so this compiles only while the
  // macro adds none.
  struct Counters {
    std::int64_t big = 0;
    unsigned count = 0;
    std::uint8_t level = 0;
    double exact = 0;
    // A vector of pairs is written as an object, like a map, but keeps its own order: Worker,
    // Attacker, Bodyguard would come out sorted from a std::map.
    std::vector<std::pair<std::string, int>> perKind;
    ANT_RECORD(Counters, big, count, level, exact, perKind)
  };
  Counters in;
  // The magnitude is 2^53 + 1, and a detour through double would turn it into -9007199254740992.
  in.big = -9007199254740993;  // not a double: must stay an integer all the way
  in.count = 4000000000u;
  in.level = 255;
  in.exact = 0.1;
  in.perKind = {{"Worker", 3}, {"Attacker", 1}, {"Bodyguard", 2}};
  std::string text = eng::json::Write(in, false);
  EXPECT_EQ(text,
            R"({"big":-9007199254740993,"count":4000000000,"level":255,"exact":0.1,)"
            R"("perKind":{"Worker":3,"Attacker":1,"Bodyguard":2}})");
  Counters out;
  std::string error;
  ASSERT_TRUE(eng::json::Read(text, out, &error)) << error;
  EXPECT_EQ(out.big, in.big);
  EXPECT_EQ(out.count, in.count);
  EXPECT_EQ(out.level, in.level);
  EXPECT_EQ(out.exact, 0.1);
  EXPECT_EQ(out.perKind, in.perKind);

  // Limits follow the width and sign of the field: -1 does not wrap to a large unsigned value, and
  // 256 is one more than a uint8_t holds.
  EXPECT_FALSE(eng::json::Read(R"({"count": -1})", out, &error));
  EXPECT_EQ(error, "count: -1 is out of range for a 32-bit unsigned integer");
  EXPECT_FALSE(eng::json::Read(R"({"level": 256})", out, &error));
  EXPECT_EQ(error, "level: 256 is out of range for an 8-bit unsigned integer");
  EXPECT_FALSE(eng::json::Read(R"({"perKind": [1]})", out, &error));
  EXPECT_EQ(error, "perKind: expected an object, got array");
}

// A double that equals some float gets the shortest digits that identify that float. 0.1f widened
// is about 0.10000000149, yet it is written as 0.1.
TEST(Json, DumpWritesFloatsInTheirShortestForm) {
  struct Case {
    Json value;
    const char* text;
  };
  const Case cases[] = {
      {Json(double(0.1f)), "0.1"},
      {Json(double(1.9f)), "1.9"},
      {Json(double(12.0f)), "12"},
      {Json(double(-25.0f)), "-25"},
      {Json(double(100000.0f)), "100000"},
      {Json(double(3.14159274f)), "3.1415927"},
      {Json(0.1), "0.1"},                    // a double that is no float keeps its own shortest digits
      {Json(0.30000000000000004), "0.30000000000000004"},
      {Json(double(1e-7f)), "1e-07"},
      {Json(std::int64_t{-7}), "-7"},
      {Json(std::uint64_t{18446744073709551615ull}), "18446744073709551615"},
      {Json(std::numeric_limits<double>::quiet_NaN()), "null"},
      {Json(std::numeric_limits<double>::infinity()), "null"},
  };
  for (const Case& c : cases) EXPECT_EQ(eng::json::Dump(c.value), c.text);
}

TEST(Json, DumpedTextParsesBackToTheSameFloats) {
  // Includes the ends of the normal float range, a third, which needs many digits, and 16777216,
  // from where on floats can no longer hold every whole number.
  for (float f : {0.1f, 1.9f, 1.0f / 3.0f, 16777216.0f, 1e-30f, 3.4028235e38f, -0.0f, 1.17549435e-38f}) {
    Json j;
    ASSERT_TRUE(eng::json::Parse(eng::json::Dump(Json(double(f))), j));
    // get<double>() takes the number whether or not its text had a fraction, as 16777216 is
    // written without one.
    EXPECT_EQ(static_cast<float>(j.get<double>()), f) << eng::json::Dump(Json(double(f)));
  }
}

TEST(Json, StringsAreEscapedAndBrokenUtf8IsReplaced) {
  EXPECT_EQ(eng::json::Dump(Json("a\"b\\c\n\t\x01")), R"("a\"b\\c\n\t\u0001")");
  EXPECT_EQ(eng::json::Dump(Json("caf\xc3\xa9")), "\"caf\xc3\xa9\"");
  EXPECT_EQ(eng::json::Dump(Json("bad\xff")), "\"bad\xef\xbf\xbd\"");
}

TEST(Json, ParseErrorsGiveThePosition) {
  struct Case {
    const char* text;
    const char* where;
  };
  // Lines and columns count from 1 and point at the character that could not be accepted. In the
  // second-to-last kind of text, "trailing" starts at column 10 and "tr" still fits "true", so the
  // error is at the "a" in column 12.
  const Case cases[] = {
      {"{\n  \"a\": 1,\n  \"b\": }", "line 3, column 8"},
      {"", "line 1, column 1"},
      {"{\"a\": 1} trailing", "line 1, column 12"},
      {"{\"a\": tru}", "line 1, column 10"},
  };
  for (const Case& c : cases) {
    // The member set beforehand shows that a failed parse leaves the caller's value alone.
    Json out = Json::object();
    out["kept"] = true;
    std::string error;
    EXPECT_FALSE(eng::json::Parse(c.text, out, &error)) << c.text;
    EXPECT_NE(error.find(c.where), std::string::npos) << error;
    EXPECT_EQ(error.rfind("parse error", 0), 0u) << error;
    EXPECT_TRUE(out.contains("kept"));
  }
  ObjectDB o;
  std::string error;
  EXPECT_FALSE(eng::json::Read("{\"rotZ\": 1,,}", o, &error));
  EXPECT_NE(error.find("line 1, column 12"), std::string::npos) << error;
}

TEST(Json, RepeatedKeyKeepsItsFirstPlaceAndTakesTheLastValue) {
  // Small objects and large ones (which the parser indexes) behave alike.
  for (int members : {3, 100}) {
    std::string text = "{";
    for (int i = 0; i < members; ++i) text += "\"k" + std::to_string(i) + "\": " + std::to_string(i) + ", ";
    // Repeats k1 with a value of another type. The k1 inside "last" belongs to a different object
    // and must not be mixed up with it.
    text += "\"k1\": {\"again\": true}, \"last\": [1, {\"k1\": 2}]}";
    Json j;
    std::string error;
    ASSERT_TRUE(eng::json::Parse(text, j, &error)) << error;
    // With 3 numbered members the text names five, but the repeated k1 takes no new place, which
    // leaves 3 + 1 for "last".
    ASSERT_EQ(j.size(), static_cast<std::size_t>(members) + 1);
    std::vector<std::string> keys = Keys(j);
    EXPECT_EQ(keys[1], "k1");
    EXPECT_EQ(keys.back(), "last");
    EXPECT_EQ(j["k1"], Json({{"again", true}}));
    EXPECT_EQ(j["k0"], 0);
    EXPECT_EQ(j["last"][1]["k1"], 2);
  }
}

TEST(Json, RefusesNestingTooDeepForTheWalks) {
  // One bracket more than allowed. The error column equals kMaxDepth + 1, so parsing stops at the
  // first bracket that is too deep and not at the end of the text.
  std::string deep(eng::json::kMaxDepth + 1, '[');
  std::string error;
  Json out;
  EXPECT_FALSE(eng::json::Parse(deep, out, &error));
  EXPECT_NE(error.find("column " + std::to_string(eng::json::kMaxDepth + 1)), std::string::npos) << error;

  // Exactly kMaxDepth levels are still accepted.
  std::string ok = std::string(eng::json::kMaxDepth, '[') + std::string(eng::json::kMaxDepth, ']');
  EXPECT_TRUE(eng::json::Parse(ok, out, &error)) << error;
  // Brackets inside strings are text, not nesting.
  EXPECT_TRUE(eng::json::Parse("[\"" + deep + "\\\"\"]", out, &error)) << error;
}

TEST(Dict, CompactFormRoundTripsInInsertionOrder) {
  // The keys are deliberately not in alphabetical order, so a sorting container on either side
  // would make the comparison fail.
  std::vector<std::pair<std::string, std::string>> dict = {
      {"Stat", eng::json::Write(ObjectDB{})},
      {"Cell(3, 5)", eng::json::Write(SampleCell())},
      {"Camera", ""},
      {"A", "x"},
  };
  std::string text = eng::json::WriteDict(dict);
  // Each value is itself JSON text with line breaks. As a string inside the outer object these
  // become a backslash and an n, so the whole dictionary is one line.
  EXPECT_EQ(text.find('\n'), std::string::npos) << "line breaks of the records travel escaped";
  EXPECT_EQ(text.rfind(R"({"Stat":"{\n  \"posBD\": {\n)", 0), 0u) << text;
  std::vector<std::pair<std::string, std::string>> back;
  std::string error;
  ASSERT_TRUE(eng::json::ReadDict(text, back, &error)) << error;
  EXPECT_EQ(back, dict);
  EXPECT_EQ(eng::json::WriteDict({}), "{}");
}

TEST(Dict, RefusesValuesThatAreNotStrings) {
  std::vector<std::pair<std::string, std::string>> out = {{"kept", "1"}};
  std::string error;
  // "a" is valid and comes first, but it does not reach out either: the dictionary is taken over
  // whole or not at all.
  EXPECT_FALSE(eng::json::ReadDict(R"({"a": "1", "Food3": {"hp": 1}})", out, &error));
  EXPECT_EQ(error, R"("Food3": expected a string, got object)");
  EXPECT_FALSE(eng::json::ReadDict("[]", out, &error));
  EXPECT_FALSE(eng::json::ReadDict("{\"a\": ", out, &error));
  EXPECT_NE(error.find("line 1"), std::string::npos);
  // Holds after all three failures: a wrong value type, an array in place of the object, and text
  // that breaks off.
  EXPECT_EQ(out.size(), 1u);
}

}  // namespace
