#pragma once
// "/[menu]/Settings.json": the settings panel's state. A new record is all
// off; Create fills in the defaults a first start shows.
#include <cstdint>

#include "engine/json/Record.h"
#include "game/DataBank/DataClases/MenuFile.h"

namespace game::Menu {

struct Settings : MenuFile<Settings> {
  static constexpr char kFile[] = "/[menu]/Settings.json";

  bool spendUI = false;
  bool attackUI = false;
  bool biteUI = false;
  bool earnUI = false;
  bool audioSourceUI = false;
  bool audioSourceMusic = false;
  bool audioSourceEnviroment = false;
  int32_t graphicsSettings = 0;
  int32_t languageIndex = 0;

  // Every flag on, graphics level 2, language 0; returns the same record.
  static Settings& Create(Settings& data);

  ANT_RECORD(Settings, spendUI, attackUI, biteUI, earnUI, audioSourceUI, audioSourceMusic, audioSourceEnviroment,
             graphicsSettings, languageIndex)
};

inline Settings& Settings::Create(Settings& data) {
  data.spendUI = data.attackUI = data.biteUI = data.earnUI = true;
  data.audioSourceUI = data.audioSourceMusic = data.audioSourceEnviroment = true;
  data.graphicsSettings = 2;
  data.languageIndex = 0;
  return data;
}

}  // namespace game::Menu
