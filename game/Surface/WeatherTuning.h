#pragma once
// The weather's values set in the scene: the rain's timers, curves and peaks,
// and the tundra blizzard's routes, speed, periods and snow refill. Authored
// in assets/tuning/weather.json, read once on first use and checked: a bad
// value is refused with an error line naming the file and the field, and the
// defaults stay.
#include <string>
#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Math.h"
#include "engine/json/Record.h"

namespace game {

struct RainTuning {
  eng::Vector2Int rainTimerReload{90, 180};  // [x, y) whole seconds between rain starts
  int fillTimer = 30;                        // seconds one rain lasts
  float eatSpawnKoff = 2;                    // the spawners' interval divisor while it rains
  eng::AnimationCurve alphaColor{{0, 0}, {0.15f, 1}, {0.85f, 1}, {1, 0}};
  eng::AnimationCurve soundVolume{{0, 0}, {0.2f, 1}, {0.8f, 1}, {1, 0}};
  eng::AnimationCurve rait{{0, 0}, {0.2f, 1}, {0.8f, 1}, {1, 0}};
  eng::AnimationCurve particlSpeed{{0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
  int maxAlpha = 110;  // in steps of 1/255
  int maxRait = 300;
  eng::Vector2 maxSpeed{6, 9};
  ANT_RECORD(RainTuning, rainTimerReload, fillTimer, eatSpawnKoff, alphaColor, soundVolume, rait, particlSpeed, maxAlpha,
             maxRait, maxSpeed)
};

// One authored route of the blizzard: its points in order.
struct BlizzardRoute {
  std::vector<eng::Vector2> points;
  ANT_RECORD(BlizzardRoute, points)
};

// The routes of one tundra map (normal, hard).
struct BlizzardMap {
  std::vector<BlizzardRoute> routes{{{{-12, 8}, {-4, 3}, {4, -2}, {12, -8}}}, {{{12, 9}, {3, 2}, {-5, -3}, {-12, -9}}}};
  ANT_RECORD(BlizzardMap, routes)
};

struct BlizzardTuning {
  std::vector<BlizzardMap> maps{BlizzardMap{}, BlizzardMap{}};
  float baseSpeed = 0.1f;  // per unit of distance to the next point: a leg takes about 1 / baseSpeed seconds
  float accuracy = 1;
  eng::Vector2Int blizzardTime{40, 80};     // [x, y) whole seconds of an active period
  eng::Vector2Int notBlizzardTime{60, 120};  // [x, y) whole seconds of a quiet period
  eng::Vector2 tickTimeReload{2, 4};        // seconds between two refills
  float distanceWhichSweepsSnowdrifts = 3;
  int countHealseAddedInTick = 5;
  ANT_RECORD(BlizzardTuning, maps, baseSpeed, accuracy, blizzardTime, notBlizzardTime, tickTimeReload,
             distanceWhichSweepsSnowdrifts, countHealseAddedInTick)
};

struct WeatherTuning {
  RainTuning rain;
  BlizzardTuning blizzard;
  ANT_RECORD(WeatherTuning, rain, blizzard)

  bool Validate(std::string& err) const;

  static std::string DefaultPath();
  static const WeatherTuning& Current();
  static void SetCurrent(const WeatherTuning& tuning);
  static void Reset();
};

}  // namespace game
