#pragma once
// The surface decoration's values set in the scene: the grass tables per
// ground tile kind, the grass factor per graphics quality, the grass markers
// of each map and the semidesert's tumbleweeds. Authored in
// assets/tuning/decoration.json, read once on first use and checked: a bad
// value is refused with an error line naming the file and the field, and the
// defaults stay.
#include <map>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/json/Record.h"

namespace game {

// The grass of one ground kind: the ground tile sprites of that kind and the
// grass sprites planted on them for graphics quality 0 (low) to 3 (ultra).
struct GrassTable {
  std::vector<std::string> sprite;
  std::vector<std::string> grassLow, grassNormal, grassHard, grassUltra;
  ANT_RECORD(GrassTable, sprite, grassLow, grassNormal, grassHard, grassUltra)
};

// A scene marker that grass grows round.
struct GrassMarker {
  eng::Vector2 position;
  int pointRadius = 3;
  int grassCount = 40;
  ANT_RECORD(GrassMarker, position, pointRadius, grassCount)
};

struct TumbleweedTuning {
  int maxPosAbs = 30;
  eng::Vector2Int generateZoneXAbs{26, 29};  // [x, y)
  eng::Vector2Int generateZoneY{-12, 12};    // [x, y)
  eng::Vector2 speedXRange{1.0f, 2.5f};
  eng::Vector2 speedYRange{-0.3f, 0.3f};
  ANT_RECORD(TumbleweedTuning, maxPosAbs, generateZoneXAbs, generateZoneY, speedXRange, speedYRange)
};

struct DecorationTuning {
  std::vector<GrassTable> tables;
  // The grass factor of graphics quality 0 to 3.
  std::vector<float> qualityFactors{0.3f, 0.55f, 0.8f, 1.0f};
  // The markers of each campaign world, by its name ("Forest" .. "Tundra").
  std::map<std::string, std::vector<GrassMarker>> markers;
  TumbleweedTuning tumbleweed;
  std::string tumbleweedSprite = "surface/tumbleweed";
  // Tumbleweeds of each world, by its name; only the semidesert has any.
  std::map<std::string, int> tumbleweedCount{{"Semidesert", 6}};
  ANT_RECORD(DecorationTuning, tables, qualityFactors, markers, tumbleweed, tumbleweedSprite, tumbleweedCount)

  bool Validate(std::string& err) const;
  // The factor of the quality; quality 1 (normal) for one outside the table.
  float QualityFactor(int quality) const;

  static std::string DefaultPath();
  static const DecorationTuning& Current();
  static void SetCurrent(const DecorationTuning& tuning);
  static void Reset();
};

}  // namespace game
