/*
 * Builds the start-up scenes' settings from built-in defaults, the JSON tuning file and whatever a
 * caller sets. Read parses the file into a scratch object and copies each value that passes its
 * check into a result that began as the defaults, so one bad field costs only itself. Current
 * fills a process-wide slot on first use and hands out a reference to it, and SetCurrent writes
 * the same slot. The default maps derive their text keys and sprite names from WorldName, so
 * changing a name there changes those too.
 */
#include "game/Menu/MenuTuning.h"

#include <cmath>

#include "engine/services/AtomicFile.h"
#include "engine/services/Device.h"
#include "engine/services/Log.h"
#include "game/Common/ProcessWide.h"
#include "game/Utils/Assets.h"

namespace game {

// Runs for each MenuTuning built, as the default of its maps member. The rows follow the campaign
// order, Forest to Tundra, and the strings come from WorldName: Forest gives "Main menu/Forest
// normal", "ForestRewardIcon" and "ForestMapHard".
std::vector<MenuMapTuning> MenuTuning::DefaultMaps() {
  using B = BaseTypes;
  using E = EnemyType;
  struct Kinds {
    World world;
    std::vector<BaseTypes> bases;
    std::vector<EnemyType> enemies;
    std::vector<EnemyType> hardOnly;  // the nests' bosses, met on Hard
  };
  const std::vector<Kinds> kinds{
      {World::Forest, {B::BeeBase, B::LadybugBase}, {E::BeeScout, E::BeeWorker, E::Ladybug, E::DarklingBeetle}, {E::BeeQueen}},
      {World::Tropics, {B::CrabBase, B::HermitCrabBase, B::SpiderBase}, {E::Crab, E::HermitCrabPink, E::Spider, E::Snail},
       {E::HermitCrabYellow}},
      {World::Semidesert, {B::ScorpionBase, B::TermiteBase, B::CamelSpiderBase},
       {E::ScorpionBrown, E::TermiteBrown, E::CamelSpider, E::Scarab}, {E::ScorpionBoss, E::TermitesQueen}},
      {World::Mountains, {B::MantisBase, B::HornetBase, B::FirebugBase, B::RhinobugBase},
       {E::Mantis, E::HornetSoldier, E::Firebug, E::Rhinobug, E::Cockchafer}, {E::HornetQueen}},
      {World::Swamp, {B::MooseFlySkull, B::CockroachNest, B::BrownSpidersStump},
       {E::MooseFly, E::Cockroach, E::BrownSpider, E::Mosquito}, {E::CockroachBoss}},
      {World::Tundra, {B::WeevilBase, B::GoliathBeetleBase, B::Ladybug2Base, B::LadybugBaseSnow},
       {E::Weevil, E::GoliathBeetle, E::Ladybug2, E::LadybugSnow, E::Fly}, {E::GoliathBeetleBoss}},
  };
  std::vector<MenuMapTuning> maps;
  for (const Kinds& k : kinds) {
    const std::string n = WorldName(k.world);
    MenuMapTuning m;
    m.worldName = k.world;
    m.nameLocation = "Main menu/" + n;
    m.discriptionLocationNormal = "Main menu/" + n + " normal";
    m.discriptionLocationHard = "Main menu/" + n + " hard";
    m.baseNormal = m.baseHard = k.bases;
    m.enemyNormal = m.enemyHard = k.enemies;
    // Hard lists the normal creatures first and the bosses after them: Semidesert has four on
    // Normal and six on Hard, while its nests are the same on both.
    m.enemyHard.insert(m.enemyHard.end(), k.hardOnly.begin(), k.hardOnly.end());
    m.locationReward = {n + "RewardIcon", "World map/" + n + " reward", "World map/" + n + " reward text"};
    m.iconSlotNormal = n + "MapNormal";
    m.iconSlotHard = n + "MapHard";
    m.buttonSlotNormal = n + "SlotNormal";
    m.buttonSlotHard = n + "SlotHard";
    maps.push_back(std::move(m));
  }
  return maps;
}

std::string WorldName(World w) {
  switch (w) {
    case World::Default: return "Default";
    case World::Field: return "Field";
    case World::Forest: return "Forest";
    case World::Tropics: return "Tropics";
    case World::Semidesert: return "Semidesert";
    case World::Mountains: return "Mountains";
    case World::Swamp: return "Swamp";
    case World::Tundra: return "Tundra";
    case World::Beach: return "Beach";
    case World::Volcano: return "Volcano";
  }
  // Reached by a value that no case lists, such as a number cast to World; without it the function
  // would end with no value.
  return "Default";
}

std::string DifficultyName(DifficultyLevel d) { return d == DifficultyLevel::Hard ? "Hard" : "Normal"; }

MenuTuning MenuTuning::Read(const std::string& path) {
  MenuTuning out;
  std::string text, why;
  if (!eng::ReadWholeFile(path, text, eng::ReadLimit::kTuning, &why)) {
    eng::Log::Error("menu tuning not read, the defaults stay: cannot open " + path + ": " + why);
    return out;
  }
  // Parsed apart from out, so a parse that fails partway leaves the returned defaults untouched.
  MenuTuning read;
  if (!eng::json::Read(text, read, &why)) {
    eng::Log::Error("menu tuning not read, the defaults stay: " + path + ": " + why);
    return out;
  }
  const MenuTuning defaults;
  auto refuse = [&](const std::string& field, const std::string& what) {
    eng::Log::Error(path + ": " + field + " " + what + "; the default stays");
  };
  // Reaches half a unit past 0 and 1, so fields that need a narrower range add their own bound:
  // -0.1 passes here but is refused for procentDeltaScrall and scrallPadding.
  auto unit = [](float v) { return std::isfinite(v) && v >= -0.5f && v <= 1.5f; };
  // The finite check matters here because infinity is above 0.
  auto positive = [](float v) { return std::isfinite(v) && v > 0; };
  // The comma operator logs the refusal first, then yields the default as the value to assign; 0
  // is accepted.
  out.targetVersion = read.targetVersion >= 0 ? read.targetVersion : (refuse("targetVersion", "is negative"), defaults.targetVersion);
  bool scrollOk = read.ScrallRectLocationWinValue.size() >= 8;
  for (float v : read.ScrallRectLocationWinValue) scrollOk = scrollOk && unit(v);
  if (scrollOk)
    out.ScrallRectLocationWinValue = read.ScrallRectLocationWinValue;
  else
    refuse("ScrallRectLocationWinValue", "needs at least eight strip positions between -0.5 and 1.5");
  if (unit(read.procentDeltaScrall) && read.procentDeltaScrall > 0) out.procentDeltaScrall = read.procentDeltaScrall;
  else refuse("procentDeltaScrall", "is not a step between 0 and 1.5");
  if (positive(read.scrollSpeed)) out.scrollSpeed = read.scrollSpeed;
  else refuse("scrollSpeed", "is not above 0");
  if (positive(read.scrallStopDistance)) out.scrallStopDistance = read.scrallStopDistance;
  else refuse("scrallStopDistance", "is not above 0");
  if (unit(read.scrallPadding) && read.scrallPadding >= 0) out.scrallPadding = read.scrallPadding;
  else refuse("scrallPadding", "is not between 0 and 1.5");
  if (positive(read.timeScrollToOpened)) out.timeScrollToOpened = read.timeScrollToOpened;
  else refuse("timeScrollToOpened", "is not above 0");
  {
    const auto& k = read.nextLevelScrollMovementCurveAndDelay.keys();
    bool curveOk = !k.empty();
    // The 0 to 1 range applies to the keys' values; their times need only be finite.
    for (const auto& key : k) curveOk = curveOk && std::isfinite(key.time) && std::isfinite(key.value) && key.value >= 0 && key.value <= 1;
    if (curveOk) out.nextLevelScrollMovementCurveAndDelay = read.nextLevelScrollMovementCurveAndDelay;
    else refuse("nextLevelScrollMovementCurveAndDelay", "needs keys with values from 0 to 1");
  }
  if (!read.starOnSprite.empty()) out.starOnSprite = read.starOnSprite;
  else refuse("starOnSprite", "is empty");
  if (!read.starOffSprite.empty()) out.starOffSprite = read.starOffSprite;
  else refuse("starOffSprite", "is empty");
  // One bad map refuses the whole list: the strip needs all six, in order.
  std::string mapsWhy = read.maps.size() == 6 ? "" : "needs the six campaign maps";
  // mapsWhy doubles as the stop signal: a wrong count skips the loop and the first fault ends it,
  // so one log line names one fault. A worldName of 9 in the third map logs "maps [2].worldName is
  // not a campaign map (2 to 7); the default stays".
  for (std::size_t i = 0; i < read.maps.size() && mapsWhy.empty(); ++i) {
    const MenuMapTuning& m = read.maps[i];
    const std::string at = "[" + std::to_string(i) + "].";
    // Kinds run from 1 to last inclusive, so 0 is refused; an empty list passes.
    auto kindsIn = [](const auto& list, int32_t last) {
      for (auto kind : list)
        if (static_cast<int32_t>(kind) < 1 || static_cast<int32_t>(kind) > last) return false;
      return true;
    };
    if (static_cast<int>(m.worldName) < static_cast<int>(World::Forest) ||
        static_cast<int>(m.worldName) > static_cast<int>(World::Tundra))
      mapsWhy = at + "worldName is not a campaign map (2 to 7)";
    else if (!kindsIn(m.baseNormal, kBaseTypesLast) || !kindsIn(m.baseHard, kBaseTypesLast))
      mapsWhy = at + "baseNormal/baseHard hold a nest kind outside 1 to " + std::to_string(kBaseTypesLast);
    else if (!kindsIn(m.enemyNormal, kEnemyTypeLast) || !kindsIn(m.enemyHard, kEnemyTypeLast))
      mapsWhy = at + "enemyNormal/enemyHard hold a creature kind outside 1 to " + std::to_string(kEnemyTypeLast);
    else if (m.nameLocation.find('/') == std::string::npos || m.locationReward.title.find('/') == std::string::npos ||
             m.locationReward.description.find('/') == std::string::npos)
      mapsWhy = at + "nameLocation and locationReward's title and description need \"Table/Entry\" keys";
  }
  if (mapsWhy.empty()) out.maps = read.maps;
  else refuse("maps", mapsWhy);
  if (!read.sceneName.empty()) out.sceneName = read.sceneName;
  else refuse("sceneName", "is empty");
  // Exactly four here, unlike the strip's minimum of eight, since each factor belongs to one
  // graphics level.
  bool grassOk = read.grassCountKoff.size() == 4;
  for (float v : read.grassCountKoff) grassOk = grassOk && std::isfinite(v) && v >= 0 && v <= 4;
  if (grassOk) out.grassCountKoff = read.grassCountKoff;
  else refuse("grassCountKoff", "needs one factor from 0 to 4 per graphics level (four)");
  // An empty answer means the address is accepted; otherwise the text is the reason and goes into
  // the log line.
  const std::string pageFault = eng::Device::WebAddressFault(read.teamPageURL);
  if (pageFault.empty()) out.teamPageURL = read.teamPageURL;
  else refuse("teamPageURL", "is not a web page to open: " + pageFault);
  return out;
}

std::string MenuTuning::Path() { return AssetPath("tuning/menu.json"); }

// The first call reads the file and later calls reuse the result, even when that read fell back to
// the defaults. A SetCurrent before the first call keeps the file from being read here at all.
const MenuTuning& MenuTuning::Current() {
  std::optional<MenuTuning>& current = process::tuningInUse<MenuTuning>;
  if (!current) current = Read(Path());
  return *current;
}

// Assigning to a filled optional writes into the value it holds, so references taken earlier from
// Current stay valid and show the new settings, while pointers into its lists may not survive.
void MenuTuning::SetCurrent(const MenuTuning& t) { process::tuningInUse<MenuTuning> = t; }

}  // namespace game
