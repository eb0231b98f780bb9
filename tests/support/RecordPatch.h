#pragma once
// A record written whole, with only some of its fields given. The level's
// load refuses a record that lacks a field its kind has, so a test that
// damages one field still hands over every other field, at its default or as
// a component saved it.
#include <exception>
#include <string>

#include "engine/json/Json.h"
#include "engine/json/Record.h"

namespace testsupport {

// `whole` with the members of `changes` put over it.
inline std::string Patched(const std::string& whole, const std::string& changes) {
  eng::json::Json j = eng::json::Json::parse(whole);
  j.merge_patch(eng::json::Json::parse(changes));
  return j.dump();
}

// A record of kind R: its defaults, with `changes` put over them.
template <class R>
std::string Whole(const std::string& changes) {
  return Patched(eng::json::Write(R{}), changes);
}

}  // namespace testsupport

namespace testsupport {

// What a load refused with: the message of the exception `load` threw, or
// empty when it threw none.
template <class F>
std::string Refusal(F&& load) {
  try {
    load();
  } catch (const std::exception& e) {
    return e.what();
  }
  return {};
}

}  // namespace testsupport
