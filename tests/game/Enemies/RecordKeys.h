#pragma once
// The top-level keys of a record's JSON text in file order, and one member's text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/json/Json.h"

namespace enemyrecords {

inline std::vector<std::string> Keys(const std::string& text) {
  std::vector<std::string> keys;
  eng::json::Json j;
  EXPECT_TRUE(eng::json::Parse(text, j));
  for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
  return keys;
}

inline std::string Member(const std::string& text, const char* key) {
  eng::json::Json j;
  EXPECT_TRUE(eng::json::Parse(text, j));
  return eng::json::Dump(j.at(key));
}

}  // namespace enemyrecords
